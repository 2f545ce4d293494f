// The new password dialog of the current user: a password, or none.
#pragma once

#include "kit/skinned_dialog.h"

class DataLink;
class ImageButton;
class OutlinedLabel;
class PasswordBox;
class QCheckBox;

class NewPasswordDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    NewPasswordDialog(DataLink& users, QWidget* parent);

    static void Execute(DataLink& users, QWidget* parent);

    // With "Want a Password" ticked a password must be typed; it is stored as its hash.
    // Unticked, no password is stored.
    void OkBtnClick();
    void NoPasswordClick(bool checked);

  private:
    DataLink& data_;
    OutlinedLabel* ShowLabel;
    PasswordBox* PasswordEdit;
    QCheckBox* NoPassword;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
