/*
 * Implements the new-entry date prompt: a bold date field set to today under a word-wrapped
 * prompt, with OK and Cancel buttons. OK accepts only a valid date that the caller's taken_
 * function reports as free. Execute returns that date after acceptance and nothing otherwise.
 */
#include "journal/journal_date_dialog.h"

#include "journal/date_picker.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/date_field.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

JournalDateDialog::JournalDateDialog(WindowHost& host, std::function<bool(QDate)> taken)
    : SkinnedDialog(kMessageSkinSize, host, QStringLiteral("MESSAGE")),
      taken_(std::move(taken)),
      MsgLabel(new OutlinedLabel(this)),
      DateEdit(MakeDatePicker(this, "DateEdit")),
      OkBtn(MakeOkButton(this, QPoint(66, 128))),
      CancelBtn(MakeCancelButton(this, QPoint(170, 128))) {
    setObjectName("JournalDateDialog");
    setWindowTitle(LoadStr(SJournalCaption));

    MsgLabel->setObjectName("MsgLabel");
    MsgLabel->setGeometry(44, 15, 237, 66);
    MsgLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    MsgLabel->setAlignment(Qt::AlignCenter);
    MsgLabel->setWordWrap(true);
    MsgLabel->setText(LoadStr(SJournalDatePrompt));

    // Wide enough for a whole date, or the order shown in its place, beside the calendar
    // button; centred as the prompt.
    DateEdit->setGeometry(96, 88, 134, 22);
    QFont bold = DateEdit->font();
    bold.setBold(true);
    DateEdit->setFont(bold);

    connect(OkBtn, &ImageButton::clicked, this, &JournalDateDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &JournalDateDialog::reject);
    // Focus starts in the date field so a date can be typed at once.
    DateEdit->setFocus();
}

std::optional<QDate> JournalDateDialog::Execute(WindowHost& host,
                                                  std::function<bool(QDate)> taken) {
    // The date is read from the field before the stack-held dialog is destroyed.
    JournalDateDialog form(host, std::move(taken));
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    return form.DateEdit->date();
}

void JournalDateDialog::OkBtnClick() {
    // Validity is checked first, so taken_ is only ever asked about a valid date. Both refusals
    // keep the dialog open and put focus back in the field.
    if (!DateEdit->date().isValid()) {
        ShowMsg(LoadStr(SPickValidDate), mbOk);
        DateEdit->setFocus();
        return;
    }
    if (taken_(DateEdit->date())) {
        ShowMsg(LoadStr(SJournalDateExists), mbOk);
        DateEdit->setFocus();
        return;
    }
    accept();
}
