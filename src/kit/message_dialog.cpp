/*
 * Shows each notice or question in a skinned dialog, or passes it to the test responder when one
 * is set. The constructor makes all five buttons hidden and wired, then shows at most one positive
 * and one negative button chosen from the bits. The click handlers map the same bits back to a
 * result.
 */
#include "kit/message_dialog.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// The label starts at 13 and is 118 high (132 - 14), so it ends just above this button row.
constexpr int kButtonTop = 132;
constexpr int kPositiveLeft = 68;
constexpr int kNegativeLeft = 168;
constexpr int kSingleLeft = 136;
constexpr int kSmallestMessagePixels = 10;

// An empty responder, the initial state, means the dialog is shown.
MsgResponder& Responder() {
    static MsgResponder responder;
    return responder;
}

bool Holds(quint16 buttons, quint16 button) {
    return (buttons & button) != 0;
}

}  // namespace

void SetMsgResponder(MsgResponder responder) {
    Responder() = std::move(responder);
}

int ShowMsg(const QString& text, quint16 buttons) {
    if (Responder()) return Responder()(text, buttons);
    MessageDialog form(text, buttons, nullptr);
    return form.exec();
}

MessageDialog::MessageDialog(const QString& text, quint16 buttons, QWidget* parent)
    : SkinnedDialog(kMessageSkinSize, parent, QStringLiteral("MESSAGE")),
      buttons_(buttons),
      two_buttons_((Holds(buttons, mbYes) || Holds(buttons, mbOk)) &&
                   (Holds(buttons, mbNo) || Holds(buttons, mbCancel) || Holds(buttons, mbAbort))),
      MsgLabel(new OutlinedLabel(this)) {
    setObjectName("MessageDialog");
    setWindowTitle(LoadStr(SProductName));

    MsgLabel->setObjectName("MsgLabel");
    // Ends above the buttons.
    MsgLabel->setGeometry(13, 13, 300, kButtonTop - 14);
    MsgLabel->setFont(DesignFont(QStringLiteral("Arial"), 16, true));
    MsgLabel->setAlignment(Qt::AlignCenter);
    MsgLabel->setWordWrap(true);
    MsgLabel->setText(text);
    // A long message takes a smaller font rather than lose its end (a question, often).
    MsgLabel->fitText(kSmallestMessagePixels);

    ImageButton* ok = MakeButton("OkBtn", SOkBtn, 62, 4, 33);
    ImageButton* cancel = MakeButton("CancelBtn", SCancelBtn, 88, 3, 32);
    ImageButton* yes = MakeButton("YesBtn", SYesBtn, 67, 4, 33);
    ImageButton* no = MakeButton("NoBtn", SNoBtn, 61, 3, 32);
    ImageButton* abort = MakeButton("AbortBtn", SAbortBtn, 86, 3, 32);
    for (ImageButton* button : {ok, yes}) {
        connect(button, &ImageButton::clicked, this, &MessageDialog::OkBtnClick);
    }
    for (ImageButton* button : {cancel, no, abort}) {
        connect(button, &ImageButton::clicked, this, &MessageDialog::CancelBtnClick);
    }

    // Yes wins over Ok, and No over Cancel over Abort; for example, mbOk | mbCancel | mbAbort
    // shows Ok at 68 and Cancel at 168, while Abort stays hidden.
    positive_ = Holds(buttons, mbYes) ? yes : Holds(buttons, mbOk) ? ok : nullptr;
    negative_ = Holds(buttons, mbNo)       ? no
                : Holds(buttons, mbCancel) ? cancel
                : Holds(buttons, mbAbort)  ? abort
                                           : nullptr;
    if (positive_ != nullptr) {
        positive_->move(two_buttons_ ? kPositiveLeft : kSingleLeft, kButtonTop);
        positive_->show();
    }
    if (negative_ != nullptr) {
        negative_->move(two_buttons_ ? kNegativeLeft : kSingleLeft, kButtonTop);
        negative_->show();
    }
    // Focus goes to the positive button, or to the negative one when it stands alone.
    if (ImageButton* first = positive_ != nullptr ? positive_ : negative_) first->setFocus();
}

ImageButton* MessageDialog::MakeButton(const char* name, int caption, int width, int glyph,
                                       int hoverGlyph) {
    ImageButton* button = MakeDialogButton(this, name, caption, width, glyph, hoverGlyph);
    button->hide();
    return button;
}

void MessageDialog::OkBtnClick() {
    // Follows the same preference as the shown button, so mbYes | mbOk answers idYes.
    done(Holds(buttons_, mbYes) ? idYes : idOk);
}

void MessageDialog::CancelBtnClick() {
    done(Holds(buttons_, mbNo) ? idNo : Holds(buttons_, mbCancel) ? idCancel : idAbort);
}

// Any other way of closing answers idCancel, even for a message without a Cancel button.
void MessageDialog::reject() {
    done(idCancel);
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    const auto press = [](ImageButton* button) {
        if (button != nullptr) button->click();
    };
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return, Enter and Escape always stop here: with no matching button shown the key
            // does nothing and never reaches the base dialog.
            return press(positive_);
        case Qt::Key_Escape:
            return press(negative_);
        default:
            break;
    }
    // A shown button's underlined letter presses it, with or without Alt.
    for (ImageButton* button : {positive_, negative_}) {
        if (button == nullptr) continue;
        // For "    &Ok" the mnemonic is Alt+O; comparing only its key with the pressed key, which
        // carries no modifiers, matches O with or without Alt.
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) return press(button);
    }
    SkinnedDialog::keyPressEvent(event);
}
