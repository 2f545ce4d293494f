// The user name dialog: the name of a new user, or the new name of the open user.
#pragma once

#include "kit/skinned_dialog.h"

class DataLink;
class ImageButton;
class OutlinedLabel;
class QLineEdit;

class UserNameDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    // `oldName` is empty when a user is being added.
    UserNameDialog(const QString& oldName, const DataLink& users, QWidget* parent);

    // Runs the dialog; the accepted name, or empty when it was cancelled.
    static QString Execute(const QString& oldName, const DataLink& users, QWidget* parent);

    // Accepts a name that is not blank and not taken (capitals ignored), unless it is the old
    // name unchanged; otherwise says why and stays open.
    void OkBtnClick();

    const QString old_name_;
    QString new_name_;

  private:
    const DataLink& data_;
    OutlinedLabel* NamePromptLabel;
    QLineEdit* UserName;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
