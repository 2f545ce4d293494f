/*
 * Implements a print dialog over the data module's journal table: two radio buttons choose between
 * the entry shown and a date range, and the range's four date controls are enabled only while the
 * range is chosen. OkBtnClick checks the range order, then prints either the current row or,
 * through PrintRange, each following row of the user between the two dates. A scoped
 * ShownEntryKept disables the table's linked controls while printing and then returns to the row
 * that was shown, also when printing throws.
 */
#include "journal/get_print_date_form.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <exception>

#include "data/data_module.h"
#include "journal/date_picker.h"
#include "journal/journal_dates.h"
#include "journal/print_journal_entry.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/msg_form.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// Makes one of the yellow, bold 13-point captions beside a date field, with its text loaded by
// string resource id.
QLabel* DateLabel(QWidget* parent, const char* name, int text, QRect place) {
    auto* label = new QLabel(LoadStr(text), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
    label->setStyleSheet(QStringLiteral("color: yellow;"));
    return label;
}

// Puts the journal back on the entry it showed and lets its windows follow it again, also
// when printing fails.
class ShownEntryKept {
  public:
    // Records the current row's bookmark and disables the table's controls, so windows bound to
    // the journal do not follow the rows that printing walks through.
    explicit ShownEntryKept(data::TEngineTable& journal)
        : journal_(journal), shown_(journal.Bookmark()) {
        journal_.DisableControls();
    }
    ~ShownEntryKept() {
        // An empty bookmark means there is nothing to go back to, so the return is skipped;
        // controls are re-enabled in every case.
        if (!shown_.empty()) journal_.GotoBookmark(shown_);
        journal_.EnableControls();
    }
    // The class cannot be copied, so the return and the re-enabling happen exactly once.
    ShownEntryKept(const ShownEntryKept&) = delete;
    ShownEntryKept& operator=(const ShownEntryKept&) = delete;

  private:
    data::TEngineTable& journal_;
    std::string shown_;
};

}  // namespace

TGetPrintDateForm::TGetPrintDateForm(data::TDataModule1& module, WindowHost& host)
    : SkinnedWindow(QSize(326, 181), &host.HostWindow()),
      module_(module),
      host_(host),
      fcLabel1(new OutlinedLabel(this)),
      JustThisEntry(new QRadioButton(LoadStr(SPrintJustThis), this)),
      RangeOfEntries(new QRadioButton(LoadStr(SPrintRange), this)),
      FromLabel(DateLabel(this, "FromLabel", SFromLabel, QRect(45, 99, 52, 30))),
      FromDateEdit(MakeDatePicker(this, "FromDateEdit")),
      ToLabel(DateLabel(this, "ToLabel", SToLabel, QRect(176, 99, 29, 30))),
      ToDateEdit(MakeDatePicker(this, "ToDateEdit")),
      OkBtn(MakeOkButton(this, QPoint(67, 134))),
      CancelBtn(MakeCancelButton(this, QPoint(171, 134))) {
    setObjectName("GetPrintDateForm");
    setWindowTitle(LoadStr(SJournalCaption));
    LoadFormSkin(QStringLiteral("MESSAGE"), fcImageForm1());
    const QWidget& over = host.HostWindow();
    // Centres the dialog on the host window: the host's centre in screen coordinates minus the
    // dialog's own centre.
    move(over.mapToGlobal(over.rect().center()) - rect().center());

    fcLabel1->setObjectName("fcLabel1");
    fcLabel1->setGeometry(18, 8, 291, 40);
    fcLabel1->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    fcLabel1->setAlignment(Qt::AlignCenter);
    fcLabel1->setExtrudeDepth(1);
    fcLabel1->setText(LoadStr(SPrintWhat));

    const QFont pickerFont = DesignFont(QStringLiteral("Arial"), 13, true);
    auto* picker = new QButtonGroup(this);
    picker->setObjectName("JournalPicker");
    JustThisEntry->setObjectName("JustThisEntry");
    RangeOfEntries->setObjectName("RangeOfEntries");
    // Both choices share one exclusive group, and each toggle of either one re-runs
    // JournalPickerClick.
    for (QRadioButton* choice : {JustThisEntry, RangeOfEntries}) {
        choice->setFont(pickerFont);
        choice->setStyleSheet(QStringLiteral("color: white;"));
        picker->addButton(choice);
        connect(choice, &QRadioButton::toggled, this, &TGetPrintDateForm::JournalPickerClick);
    }
    JustThisEntry->setGeometry(73, 48, 180, 22);
    RangeOfEntries->setGeometry(73, 70, 180, 22);
    // The single entry is the default choice, and the explicit call below sets the date controls'
    // enabled state to match it.
    JustThisEntry->setChecked(true);
    FromDateEdit->setGeometry(94, 102, 76, 22);
    ToDateEdit->setGeometry(204, 102, 76, 22);
    JournalPickerClick();

    connect(OkBtn, &ImageButton::clicked, this, &TGetPrintDateForm::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &TGetPrintDateForm::reject);
}

void TGetPrintDateForm::Execute(data::TDataModule1& module, WindowHost& host) {
    // The dialog lives on the stack, so exec runs it modally and it is destroyed when Execute
    // returns.
    TGetPrintDateForm form(module, host);
    form.exec();
}

void TGetPrintDateForm::JournalPickerClick() {
    // The labels and date fields can be used only while the range is chosen.
    const bool range = RangeOfEntries->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(FromLabel), static_cast<QWidget*>(FromDateEdit),
                             static_cast<QWidget*>(ToLabel), static_cast<QWidget*>(ToDateEdit)}) {
        control->setEnabled(range);
    }
}

void TGetPrintDateForm::OkBtnClick() {
    const bool range = RangeOfEntries->isChecked();
    // Equal dates pass because both ends are inclusive. Only an end date before the start is
    // refused, and focus returns to the start field.
    if (range && ToDateEdit->date() < FromDateEdit->date()) {
        ShowMsg(LoadStr(SFromAfterTo), mbOk);
        FromDateEdit->setFocus();
        return;
    }
    data::TEngineTable& journal = module_.JournalTable();
    try {
        // Declared inside the try block, so the row is restored and the controls re-enabled before
        // any failure message appears.
        const ShownEntryKept kept(journal);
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

QString TGetPrintDateForm::UserName() const {
    // Read again on every call from the user table's current row.
    return QString::fromStdString(module_.UserTable().FieldByName("User").AsString());
}

void TGetPrintDateForm::PrintRange(QDate from, QDate to) {
    data::TEngineTable& journal = module_.JournalTable();
    const data::TField& owner = journal.FieldByName("UserNum");
    const data::TField& dateField = journal.FieldByName("Date");
    const int32_t user = module_.UserTable().FieldByName("UserNum").AsInteger();
    // A range of 0 to 0 shows a busy indicator, the empty cancel text means no cancel button, and
    // a minimum duration of 0 shows the dialog immediately.
    QProgressDialog progress(LoadStr(SPrintingProgress), QString(), 0, 0, this);
    progress.setObjectName("PrintProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Positions the table by the key (user, from), then walks forward and stops at the first row
    // of another user, a row with no date, or a row outside the range. For example, with 3 to 5
    // March as the range and rows reached on 4 and 6 March, it prints 4 March and stops at 6
    // March.
    journal.FindNearest({user, ToEngineDate(from)});
    for (; !journal.Eof(); journal.Next()) {
        if (owner.AsInteger() != user || dateField.IsNull()) break;
        const QDate date = ToQDate(dateField.Value().AsDate());
        if (date < from || date > to) break;
        // The label names each entry by its year-month-day date before that entry prints.
        progress.setLabelText(LoadStr(SPrintingProgress) + ' ' + date.toString(Qt::ISODate));
        PrintJournalEntry(journal, UserName(), host_.Env().UserFolder());
    }
}
