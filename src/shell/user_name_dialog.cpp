/*
 * Asks for a user name and checks it against the stored users before accepting it. Execute runs
 * the dialog modally and returns new_name_ only when OkBtnClick accepted. OkBtnClick is reached
 * from the Ok button or from Enter in the line edit. It either accepts, or shows a refusal message
 * and puts focus back in the box.
 */
#include "shell/user_name_dialog.h"

#include <QLineEdit>

#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "shell/data_link.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {
// Applied through setMaxLength, so a longer name cannot be typed or pasted.
constexpr int kMaxNameLength = 30;
}

UserNameDialog::UserNameDialog(const QString& oldName, const DataLink& users, QWidget* parent)
    : SkinnedDialog(kMessageSkinSize, parent, QStringLiteral("MESSAGE")),
      old_name_(oldName),
      new_name_(oldName),
      data_(users),
      NamePromptLabel(new OutlinedLabel(this)),
      UserName(new QLineEdit(this)),
      OkBtn(MakeOkButton(this, {70, 119})),
      CancelBtn(MakeCancelButton(this, {169, 119})) {
    setObjectName("UserNameDialog");
    setWindowTitle(LoadStr(SProductName));

    NamePromptLabel->setObjectName("NamePromptLabel");
    NamePromptLabel->setGeometry(75, 29, 240, 30);
    NamePromptLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NamePromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NamePromptLabel->setText(LoadStr(SEnterYourName));

    UserName->setObjectName("UserName");
    UserName->setGeometry(42, 76, 241, 19);
    UserName->setMaxLength(kMaxNameLength);
    UserName->setText(oldName);
    UserName->setFocus();

    connect(OkBtn, &ImageButton::clicked, this, &UserNameDialog::OkBtnClick);
    connect(UserName, &QLineEdit::returnPressed, this, &UserNameDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
}

QString UserNameDialog::Execute(const QString& oldName, const DataLink& users, QWidget* parent) {
    UserNameDialog form(oldName, users, parent);
    // Cancel returns an empty string. A blank name is never accepted, so an empty result always
    // means the dialog was cancelled.
    return form.exec() == QDialog::Accepted ? form.new_name_ : QString();
}

void UserNameDialog::OkBtnClick() {
    new_name_ = UserName->text();
    int refusal = 0;
    // Only whitespace counts as blank, but the untrimmed text is what is compared and returned.
    if (new_name_.trimmed().isEmpty()) {
        refusal = SNameRequired;
    } else if (new_name_ != old_name_) {
        if (!data_.NameTaken(new_name_)) return accept();
        refusal = SNameExists;
    } else {
        // Reached only when the name was left unchanged. When adding a user the old name is empty,
        // and a blank name was already refused above, so this branch cannot occur.
        refusal = SNothingChanged;
    }
    ShowMsg(LoadStr(refusal), mbOk);
    UserName->setFocus();
}
