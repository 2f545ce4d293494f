// The password prompt shown when a user with a password is opened: three tries.
#pragma once

#include "shell/data_link.h"
#include "kit/skinned_dialog.h"

class ImageButton;
class OutlinedLabel;
class PasswordBox;

class PasswordCheckDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    static constexpr int kTries = 3;

    PasswordCheckDialog(UserRecord user, QWidget* parent);

    // Accepts the matching password; otherwise empties the box, says so, and gives up (the
    // result Cancel) after the third try.
    void OkBtnClick();
    QString TypedPassword() const;

    int attempts_ = 0;

  private:
    UserRecord user_;
    OutlinedLabel* PassLabel;
    PasswordBox* PasswordEdit;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};

// Whether the current user may be opened: a user who wants a password but has none is asked
// for a new one (and let in whatever happens there); a user with a password must type it.
// An older clear password that matched is replaced by its hash.
bool CheckUserPassword(DataLink& users, QWidget* parent);
