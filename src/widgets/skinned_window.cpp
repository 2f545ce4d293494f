#include "widgets/skinned_window.h"

#include <QMouseEvent>
#include <QWindow>

#include "widgets/shaped_image.h"

SkinnedWindow::SkinnedWindow(QSize clientSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), face_(new ShapedImage(this)) {
    face_->setObjectName("SkinFace");
    setFixedSize(clientSize);
    face_->setGeometry(rect());
    face_->lower();
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    // The desktop moves the window where it can (Wayland allows nothing else); otherwise
    // the window follows the pointer itself.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    grabOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QDialog::mouseMoveEvent(event);
    move(event->globalPosition().toPoint() - grabOffset_);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}
