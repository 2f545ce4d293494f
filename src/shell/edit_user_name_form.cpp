/*
 * A dialog that asks for a user name. Execute runs it modally and returns the accepted name, or an
 * empty string when cancelled. Both OK and Return run OkBtnClick. OkBtnClick accepts only a
 * non-blank name that differs from the old one and that NameTaken does not report. Otherwise it
 * shows the reason and puts the focus back in the edit, with the dialog still open.
 */
#include "shell/edit_user_name_form.h"

#include <QLineEdit>

#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/msg_form.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "shell/data_link.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {
// setMaxLength stops typing at 30 characters, so longer names never reach NameTaken.
constexpr int kMaxNameLength = 30;
}

TEditUserNameForm::TEditUserNameForm(const QString& oldName, const DataLink& users, QWidget* parent)
    : SkinnedWindow(QSize(326, 181), parent),
      OldName(oldName),
      NewName(oldName),
      data_(users),
      fcLabel1(new OutlinedLabel(this)),
      UserName(new QLineEdit(this)),
      OkBtn(MakeOkButton(this, {70, 119})),
      CancelBtn(MakeCancelButton(this, {169, 119})) {
    setObjectName("EditUserNameForm");
    setWindowTitle(LoadStr(SProductName));
    LoadFormSkin(QStringLiteral("MESSAGE"), fcImageForm1());

    fcLabel1->setObjectName("fcLabel1");
    fcLabel1->setGeometry(75, 29, 240, 30);
    fcLabel1->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    fcLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fcLabel1->setText(LoadStr(SEnterYourName));

    UserName->setObjectName("UserName");
    UserName->setGeometry(42, 76, 241, 19);
    UserName->setMaxLength(kMaxNameLength);
    UserName->setText(oldName);
    UserName->setFocus();

    connect(OkBtn, &ImageButton::clicked, this, &TEditUserNameForm::OkBtnClick);
    connect(UserName, &QLineEdit::returnPressed, this, &TEditUserNameForm::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &QDialog::reject);
}

QString TEditUserNameForm::Execute(const QString& oldName, const DataLink& users, QWidget* parent) {
    TEditUserNameForm form(oldName, users, parent);
    // The form lives on the stack until exec returns, so NewName is read while it is still valid.
    return form.exec() == QDialog::Accepted ? form.NewName : QString();
}

void TEditUserNameForm::OkBtnClick() {
    NewName = UserName->text();
    int refusal = 0;
    // A name of only spaces counts as empty, but an accepted name is kept untrimmed, with its
    // spaces.
    if (NewName.trimmed().isEmpty()) {
        refusal = SNameRequired;
    } else if (NewName != OldName) {
        if (!data_.NameTaken(NewName)) return accept();
        refusal = SNameExists;
    } else {
        refusal = SNothingChanged;
    }
    ShowMsg(LoadStr(refusal), mbOk);
    UserName->setFocus();
}
