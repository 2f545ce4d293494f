// The message dialog: every notice and question of the program goes through ShowMsg.
#pragma once

#include <QString>
#include <functional>

#include "kit/skinned_dialog.h"

class ImageButton;
class OutlinedLabel;

// The buttons a message offers, one bit each.
enum MsgButton : quint16 {
    mbYes = 1,
    mbNo = 2,
    mbOk = 4,
    mbCancel = 8,
    mbAbort = 16,
};

// The button pressed.
enum MsgResult : int {
    idOk = 1,
    idCancel = 2,
    idAbort = 3,
    idYes = 6,
    idNo = 7,
};

// Shows the message with the given buttons modally and returns the pressed button's result,
// or idCancel when the dialog was closed another way. At most one positive button (Yes, else
// Ok) and one negative button (No, else Cancel, else Abort) are shown.
int ShowMsg(const QString& text, quint16 buttons);

// While set, ShowMsg hands each message to the responder and returns its answer instead of
// showing the dialog (the tests answer messages this way). An empty function restores the
// dialog.
using MsgResponder = std::function<int(const QString& text, quint16 buttons)>;
void SetMsgResponder(MsgResponder responder);

class MessageDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    MessageDialog(const QString& text, quint16 buttons, QWidget* parent);

    void OkBtnClick();
    void CancelBtnClick();
    // The positive and negative buttons shown; null when there is none.
    ImageButton* positiveButton() const { return positive_; }
    ImageButton* negativeButton() const { return negative_; }

  public slots:
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ImageButton* MakeButton(const char* name, int caption, int width, int glyph, int hoverGlyph);

    quint16 buttons_;
    bool two_buttons_;
    OutlinedLabel* MsgLabel;
    ImageButton* positive_ = nullptr;
    ImageButton* negative_ = nullptr;
};
