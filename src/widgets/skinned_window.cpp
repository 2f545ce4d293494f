/*
 * Builds a frameless, fixed-size dialog with a ShapedImage covering it behind the other children.
 * Enter or Return without modifiers (keypad allowed) clicks the first visible, enabled default
 * ImageButton among its descendants. A left press starts a system move when the platform accepts
 * one; otherwise press, move and release drag the window by the offset recorded at the press.
 */
#include "widgets/skinned_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "widgets/image_button.h"
#include "widgets/shaped_image.h"

SkinnedWindow::SkinnedWindow(QSize clientSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), face_(new ShapedImage(this)) {
    face_->setObjectName("SkinFace");
    setFixedSize(clientSize);
    face_->setGeometry(rect());
    // Lowering the face puts it at the bottom of its siblings, so controls are drawn over it.
    face_->lower();
}

void SkinnedWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Masking out `KeypadModifier` lets the keypad's Enter count, while Enter with Shift or Ctrl
    // goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // `findChildren` searches every descendant, not only direct children.
        for (ImageButton* button : findChildren<ImageButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    // The desktop moves the window where it can (Wayland allows nothing else); otherwise
    // the window follows the pointer itself.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    // Keeping the pointer's offset from the window corner keeps the same point of the face under
    // the pointer as it moves.
    grab_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QDialog::mouseMoveEvent(event);
    move(event->globalPosition().toPoint() - grab_offset_);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}
