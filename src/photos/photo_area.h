// The picture area of the photo album: a scroll box holding the picture view. In fit mode the
// view fills the area and shows the photo scaled down to fit (proportions kept) or, when it
// fits already, at its own size, centred. Zoomed, the view takes the photo's full size and
// the area's scroll bars pan it. A photo whose file cannot be found or decoded, or whose
// picture is too large to decode, shows a notice naming the file instead.
//
// Only the fitted picture is decoded when a photo is shown; the full picture is decoded when
// the user zooms and dropped again on the way back to fit, so stepping through large camera
// pictures stays fast and small.
#pragma once

#include <QImage>
#include <QScrollArea>

// The view inside the area (PictureView): draws the picture, or the notice, centred.
class PhotoView : public QWidget {
    Q_OBJECT
  public:
    explicit PhotoView(QWidget* parent);

    void setPicture(const QImage& picture);
    void setNotice(const QString& notice);
    const QImage& picture() const { return picture_; }
    const QString& notice() const { return notice_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
    QString notice_;
};

class PhotoArea : public QScrollArea {
    Q_OBJECT
  public:
    // What became of a request to show a picture file.
    enum class Shown { kPicture, kMissing, kUnreadable, kTooLarge };

    explicit PhotoArea(QWidget* parent);

    // Shows the picture in the file in fit mode (a zoomed area returns to fit), with the
    // scroll bars back at the start; a file that is missing, does not decode or holds a
    // picture of more pixels than the program decodes shows its notice.
    Shown showFile(const QString& path);
    // Shows nothing (no file named).
    void clear();

    // A picture is shown (not a notice, not nothing).
    bool hasPicture() const;
    // The picture is larger than the area, so fit mode draws it scaled down.
    bool scaledDown() const;
    bool zoomed() const { return zoomed_; }
    // Switches between fit mode and full size; only a scaled-down picture zooms. False when
    // the full picture could not be decoded (it then stays fitted).
    bool toggleZoom();

    PhotoView* view() const { return view_; }

  private:
    // The view fills the area and shows the fitted picture.
    void fit();
    // Fit mode has no scroll bars; zoomed, they show where the picture is larger.
    void setScrollBars(Qt::ScrollBarPolicy policy);
    void scrollToStart();

    PhotoView* view_;
    QString path_;
    QImage fitted_;
    bool scaled_down_ = false;
    bool zoomed_ = false;
};
