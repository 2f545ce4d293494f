// A borderless dialog whose face and outline come from a picture (its skin). The user drags
// it by any part of its face that is not a control. Enter clicks its default image button
// while that is shown and enabled, as a dialog's default push button is.
#pragma once

#include <QDialog>
#include <QPoint>

class ShapedImage;

class SkinnedWindow : public QDialog {
    Q_OBJECT
  public:
    // The window keeps exactly the given client size; the face fills it.
    SkinnedWindow(QSize clientSize, QWidget* parent);

    ShapedImage* skinFace() const { return face_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ShapedImage* face_;
    bool dragging_ = false;
    QPoint grab_offset_;
};
