/*
 * Holds the password prompt and the check that decides whether the current user may be opened.
 * CheckUserPassword reads the current UserRecord once and hands a copy to the dialog, which
 * compares each try with the stored value through PasswordMatches and counts tries in attempts_.
 * After an accepted prompt, an older clear password is stored again as its hash.
 */
#include "shell/password_check_dialog.h"

#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "shell/new_password_dialog.h"
#include "shell/password_box.h"
#include "shell/password_hash.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

PasswordCheckDialog::PasswordCheckDialog(UserRecord user, QWidget* parent)
    : SkinnedDialog(kMessageSkinSize, parent, QStringLiteral("MESSAGE")),
      user_(std::move(user)),
      PassLabel(new OutlinedLabel(this)),
      PasswordEdit(new PasswordBox(this)),
      OkBtn(MakeOkButton(this, {67, 131})),
      CancelBtn(MakeCancelButton(this, {171, 131})) {
    setObjectName("PasswordCheckDialog");
    setWindowTitle(LoadStr(SProductName));

    PassLabel->setObjectName("PassLabel");
    PassLabel->setGeometry(73, 14, 181, 70);
    PassLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    PassLabel->setAlignment(Qt::AlignCenter);
    PassLabel->setWordWrap(true);
    PassLabel->setText(LoadStr(SEnterPassword));

    PasswordEdit->setGeometry(103, 91, 121, 19);
    PasswordEdit->setFocus();

    connect(OkBtn, &ImageButton::clicked, this, &PasswordCheckDialog::OkBtnClick);
    connect(PasswordEdit, &QLineEdit::returnPressed, this, &PasswordCheckDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
}

QString PasswordCheckDialog::TypedPassword() const {
    return PasswordEdit->TypedPassword();
}

void PasswordCheckDialog::OkBtnClick() {
    // Counted before the check, so the third wrong password brings attempts_ to 3, equal to
    // kTries.
    ++attempts_;
    if (PasswordMatches(user_.password, TypedPassword(), user_.user_num)) return accept();
    PasswordEdit->clear();
    PasswordEdit->setFocus();
    ShowMsg(LoadStr(SIncorrectPassword), mbOk);
    // The message comes first; on the third failure the dialog then closes as rejected, and
    // CheckUserPassword returns false.
    if (attempts_ == kTries) reject();
}

bool CheckUserPassword(DataLink& users, QWidget* parent) {
    const UserRecord user = users.CurrentUser();
    if (!user.want_password) return true;
    // Wants a password but has none: the new password dialog is shown, and the user is let in
    // whether it is accepted or cancelled.
    if (user.password.isEmpty()) {
        NewPasswordDialog::Execute(users, parent);
        return true;
    }
    PasswordCheckDialog prompt(user, parent);
    if (prompt.exec() != QDialog::Accepted) return false;
    // user is the copy read before the prompt, so this tests the value that matched; the prompt
    // still exists, so its typed text can be hashed.
    if (!IsHashedPassword(user.password)) {
        users.StorePassword(true, HashedPassword(prompt.TypedPassword(), user.user_num));
    }
    return true;
}
