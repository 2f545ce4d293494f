// A picture painted centred on the widget's area, over its background colour. Switched off,
// it paints the background alone (windows opened over it switch it off while they show).
#pragma once

#include <QImage>
#include <QWidget>

class Wallpaper : public QWidget {
    Q_OBJECT
  public:
    explicit Wallpaper(QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setSwitchedOn(bool on);
    bool switchedOn() const { return on_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
    bool on_ = true;
};
