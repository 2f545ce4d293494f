/*
 * Implements the print dialog over the record book's journal table. Two radio buttons choose
 * between the entry shown and a date range, and the range's labels and date fields are enabled
 * only while the range is chosen. OkBtnClick checks that both bounds are valid dates and in order.
 * Then, with a NoticesHeld set to keep the row, it prints the current entry or, through
 * PrintRange, each following entry of the user within the bounds. A runtime failure is reported,
 * and the dialog closes in either case.
 */
#include "journal/journal_print_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <exception>

#include "data/notices_held.h"
#include "data/record_book.h"
#include "journal/date_picker.h"
#include "journal/print_journal_entry.h"
#include "kit/choice_caption.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/date_field.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// Makes one of the yellow, bold 13-point captions beside a date field, with its text loaded by
// resource id.
QLabel* DateLabel(QWidget* parent, const char* name, int text, QRect place) {
    auto* label = new QLabel(LoadStr(text), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
    label->setStyleSheet(QStringLiteral("color: yellow;"));
    return label;
}

}  // namespace

JournalPrintDialog::JournalPrintDialog(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kMessageSkinSize, host, QStringLiteral("MESSAGE")),
      book_(book),
      host_(host),
      PrintWhatLabel(new OutlinedLabel(this)),
      JustThisEntry(new QRadioButton(LoadStr(SPrintJustThis), this)),
      RangeOfEntries(new QRadioButton(LoadStr(SPrintRange), this)),
      FromLabel(DateLabel(this, "FromLabel", SFromLabel, QRect(20, 99, 40, 30))),
      FromDateEdit(MakeDatePicker(this, "FromDateEdit")),
      ToLabel(DateLabel(this, "ToLabel", SToLabel, QRect(178, 99, 26, 30))),
      ToDateEdit(MakeDatePicker(this, "ToDateEdit")),
      OkBtn(MakeOkButton(this, QPoint(67, 134))),
      CancelBtn(MakeCancelButton(this, QPoint(171, 134))) {
    setObjectName("JournalPrintDialog");
    setWindowTitle(LoadStr(SJournalCaption));

    PrintWhatLabel->setObjectName("PrintWhatLabel");
    PrintWhatLabel->setGeometry(18, 8, 291, 40);
    PrintWhatLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    PrintWhatLabel->setAlignment(Qt::AlignCenter);
    PrintWhatLabel->setExtrudeDepth(1);
    PrintWhatLabel->setText(LoadStr(SPrintWhat));

    const QFont pickerFont = DesignFont(QStringLiteral("Arial"), 13, true);
    auto* picker = new QButtonGroup(this);
    picker->setObjectName("JournalPicker");
    JustThisEntry->setObjectName("JustThisEntry");
    RangeOfEntries->setObjectName("RangeOfEntries");
    // Both choices share one exclusive group and re-run JournalPickerClick on each toggle; their
    // caption colours are set through SetChoiceCaptionColor.
    for (QRadioButton* choice : {JustThisEntry, RangeOfEntries}) {
        choice->setFont(pickerFont);
        SetChoiceCaptionColor(choice, Qt::white, Qt::lightGray);
        picker->addButton(choice);
        connect(choice, &QRadioButton::toggled, this, &JournalPrintDialog::JournalPickerClick);
    }
    JustThisEntry->setGeometry(73, 48, 180, 22);
    RangeOfEntries->setGeometry(73, 70, 180, 22);
    // The single entry is the default, and the call below sets the date controls' enabled state to
    // match.
    JustThisEntry->setChecked(true);
    // Wide enough for a whole date, or the order shown in its place, beside the calendar
    // button.
    for (DateField* bound : {FromDateEdit, ToDateEdit}) {
        bound->setFont(DesignFont(QStringLiteral("Arial"), 12, false));
    }
    FromDateEdit->setGeometry(62, 102, 110, 22);
    ToDateEdit->setGeometry(204, 102, 110, 22);
    JournalPickerClick();

    connect(OkBtn, &ImageButton::clicked, this, &JournalPrintDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &JournalPrintDialog::reject);
}

void JournalPrintDialog::Execute(data::RecordBook& book, WindowHost& host) {
    // The dialog is held on the stack, so exec runs it modally and it is gone when Execute
    // returns.
    JournalPrintDialog form(book, host);
    form.exec();
}

void JournalPrintDialog::JournalPickerClick() {
    // The labels and date fields can be used only while the range is chosen.
    const bool range = RangeOfEntries->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(FromLabel), static_cast<QWidget*>(FromDateEdit),
                             static_cast<QWidget*>(ToLabel), static_cast<QWidget*>(ToDateEdit)}) {
        control->setEnabled(range);
    }
}

void JournalPrintDialog::OkBtnClick() {
    const bool range = RangeOfEntries->isChecked();
    // With a range, each bound must hold a whole date. From is checked first, so it gets focus
    // when both bounds are invalid.
    for (DateField* bound : {FromDateEdit, ToDateEdit}) {
        if (range && !bound->date().isValid()) {
            ShowMsg(LoadStr(SPickValidDate), mbOk);
            bound->setFocus();
            return;
        }
    }
    // Equal dates pass because both ends are inclusive. An end before the start is refused, with
    // focus on the start.
    if (range && ToDateEdit->date() < FromDateEdit->date()) {
        ShowMsg(LoadStr(SFromAfterTo), mbOk);
        FromDateEdit->setFocus();
        return;
    }
    data::EngineTable& journal = book_.JournalTable();
    try {
        // Declared inside the try block, so it is released when the block ends, before any failure
        // message appears.
        const data::NoticesHeld kept(journal, data::NoticesHeld::Row::kKeep);
        if (!range) {
            PrintJournalEntry(journal, UserName(), host_.Env().UserFolder());
        } else {
            PrintRange(FromDateEdit->date(), ToDateEdit->date());
        }
    } catch (const std::runtime_error& failure) {
        ShowMsg(FmtLoadStr(SPrintFailed, {QString::fromStdString(failure.what())}), mbOk);
    }
    accept();
}

QString JournalPrintDialog::UserName() const {
    // Read from the user table's current row on every call.
    return QString::fromStdString(book_.UserTable().FieldByName("User").AsString());
}

void JournalPrintDialog::PrintRange(QDate from, QDate to) {
    data::EngineTable& journal = book_.JournalTable();
    const data::Field& owner = journal.FieldByName("UserNum");
    const data::Field& dateField = journal.FieldByName("Date");
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    // A range of 0 to 0 gives a busy indicator, the empty cancel text hides the cancel button, and
    // a minimum duration of 0 shows it immediately. Window modality blocks this dialog while
    // printing runs.
    QProgressDialog progress(LoadStr(SPrintingProgress), QString(), 0, 0, this);
    progress.setObjectName("PrintProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Positions the table by the key (user, from), then walks forward and stops at the first row
    // of another user, a row with no date, or a row outside the bounds. For example, with bounds
    // of 3 to 5 March and rows reached on 4 and 6 March, it prints 4 March and stops at 6 March.
    journal.FindNearest({user, ToEngineDate(from)});
    for (; !journal.Eof(); journal.Next()) {
        if (owner.AsInteger() != user || dateField.IsNull()) break;
        const QDate date = ToQDate(dateField.Value().AsDate());
        if (date < from || date > to) break;
        // Each entry's year-month-day date is shown in the label before its job starts.
        progress.setLabelText(LoadStr(SPrintingProgress) + ' ' + date.toString(Qt::ISODate));
        PrintJournalEntry(journal, UserName(), host_.Env().UserFolder());
    }
}
