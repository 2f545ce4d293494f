// The face of a skinned window: paints its picture and cuts the window's outline to the
// picture's opaque pixels. Mouse events pass through to the window, so the face can be
// used to drag it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class ShapedImage : public QWidget {
    Q_OBJECT
  public:
    explicit ShapedImage(QWidget* parent);

    // Takes a copy of the picture and rebuilds the window's shape from its alpha channel;
    // a picture without transparent pixels leaves the window rectangular.
    void setPicture(const QImage& picture);
    const QPixmap& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};
