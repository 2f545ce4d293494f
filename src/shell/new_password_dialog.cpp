/*
 * Lets the current user set or drop a password in a skinned dialog and stores the result through
 * the data link. The tick box starts from the user's want_password flag, unticking it empties the
 * box, and OK stores either the typed password's hash with the flag set or an empty password with
 * the flag cleared.
 */
#include "shell/new_password_dialog.h"

#include <QCheckBox>

#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "shell/data_link.h"
#include "shell/password_box.h"
#include "shell/password_hash.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

NewPasswordDialog::NewPasswordDialog(DataLink& users, QWidget* parent)
    : SkinnedDialog(kMessageSkinSize, parent, QStringLiteral("MESSAGE")),
      data_(users),
      ShowLabel(new OutlinedLabel(this)),
      PasswordEdit(new PasswordBox(this)),
      NoPassword(new QCheckBox(this)),
      OkBtn(MakeOkButton(this, {75, 133})),
      CancelBtn(MakeCancelButton(this, {163, 133})) {
    setObjectName("NewPasswordDialog");
    setWindowTitle(LoadStr(SProductName));

    ShowLabel->setObjectName("ShowLabel");
    ShowLabel->setGeometry(57, 14, 211, 58);
    ShowLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    ShowLabel->setAlignment(Qt::AlignCenter);
    ShowLabel->setWordWrap(true);
    ShowLabel->setText(LoadStr(SEnterNewPassword));

    PasswordEdit->setGeometry(102, 77, 121, 19);
    PasswordEdit->setFocus();

    NoPassword->setObjectName("NoPassword");
    NoPassword->setGeometry(89, 106, 147, 21);
    NoPassword->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 13, false));
    // Light on the dark board of the skin, like the other captions on it.
    NoPassword->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    NoPassword->setText(LoadStr(SWantPassword));
    // Starts from the stored flag, so a user who already wants a password sees it ticked.
    NoPassword->setChecked(data_.CurrentUser().want_password);

    connect(OkBtn, &ImageButton::clicked, this, &NewPasswordDialog::OkBtnClick);
    // Return in the box does the same as OK.
    connect(PasswordEdit, &QLineEdit::returnPressed, this, &NewPasswordDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
    connect(NoPassword, &QCheckBox::clicked, this, &NewPasswordDialog::NoPasswordClick);
}

void NewPasswordDialog::Execute(DataLink& users, QWidget* parent) {
    // Modal and on the stack: the dialog is gone once exec returns.
    NewPasswordDialog form(users, parent);
    form.exec();
}

void NewPasswordDialog::NoPasswordClick(bool checked) {
    // Ticking leaves the box as it is, so a password must be typed before OK accepts.
    if (!checked) PasswordEdit->clear();
}

void NewPasswordDialog::OkBtnClick() {
    const bool want = NoPassword->isChecked();
    const QString typed = PasswordEdit->TypedPassword();
    // Ticked with nothing typed keeps the dialog open and puts the focus back in the box.
    if (want && typed.isEmpty()) {
        ShowMsg(LoadStr(SPasswordRequired), mbOk);
        PasswordEdit->setFocus();
        return;
    }
    const int user_num = data_.CurrentUser().user_num;
    // The hash is salted with the user's UserNum, so it is read from the same record that is being
    // changed.
    data_.StorePassword(want, want ? HashedPassword(typed, user_num) : QString());
    accept();
}
