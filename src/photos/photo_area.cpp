/*
 * Shows one photo file in a scroll area. PhotoArea holds the path, the fitted picture and two
 * flags (scaled down, zoomed). showFile decodes a copy sized to the area and hands it to the view
 * through fit(), or sets a notice when nothing decodes. toggleZoom decodes the file again at full
 * size and makes the view that large so the scroll bars pan it; going back to fit gives the view
 * the fitted copy again. PhotoView draws whichever of picture or notice was set last, because each
 * setter clears the other.
 */
#include "photos/photo_area.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "kit/picture_file.h"
#include "kit/string_res.h"

namespace {

constexpr int kNoticeMargin = 16;

// The notice naming the file of a photo that is not shown.
StringId NoticeOf(PhotoArea::Shown shown) {
    // Only non-picture results reach this from showFile, so the default case stands for
    // kUnreadable.
    switch (shown) {
        case PhotoArea::Shown::kMissing:
            return SPhotoMissing;
        case PhotoArea::Shown::kTooLarge:
            return SPhotoTooLarge;
        default:
            return SPhotoUnreadable;
    }
}

}  // namespace

PhotoView::PhotoView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every exposed rectangle with the window colour before drawing, so Qt need
    // not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PhotoView::setPicture(const QImage& picture) {
    picture_ = picture;
    notice_.clear();
    update();
}

void PhotoView::setNotice(const QString& notice) {
    picture_ = QImage();
    notice_ = notice;
    update();
}

void PhotoView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!picture_.isNull()) {
        // Centres the picture in the view. Zoomed, the view is the picture's size, so the place
        // starts at (0,0). Fitted in an 800×600 view, a 400×300 picture starts at (200,150).
        const QRect place(
            QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2),
            picture_.size());
        // Only the exposed part: a zoomed camera picture is far larger than the area.
        const QRect exposed = place.intersected(event->rect());
        // The source is the same rectangle moved into picture coordinates, so the picture is
        // copied at its own size, never scaled here.
        painter.drawImage(exposed, picture_, exposed.translated(-place.topLeft()));
    } else if (!notice_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        // Wrapping anywhere lets a long path with no spaces break inside the margins.
        painter.drawText(
            rect().adjusted(kNoticeMargin, kNoticeMargin, -kNoticeMargin, -kNoticeMargin),
            Qt::AlignCenter | Qt::TextWrapAnywhere, notice_);
    }
}

void PhotoView::mousePressEvent(QMouseEvent* event) {
    emit clicked();
    QWidget::mousePressEvent(event);
}

PhotoArea::PhotoArea(QWidget* parent) : QScrollArea(parent), view_(new PhotoView(this)) {
    setFrameShape(QFrame::NoFrame);
    // The view's size is set by fit() and toggleZoom(). A resizable widget would be stretched to
    // the viewport instead, and zooming would not scroll.
    setWidgetResizable(false);
    // A zoomed picture narrower or lower than the area sits in its middle.
    setAlignment(Qt::AlignCenter);
    setWidget(view_);
}

PhotoArea::Shown PhotoArea::showFile(const QString& path) {
    path_ = path;
    zoomed_ = false;
    const FittedPicture picture = ReadPictureFile(path, maximumViewportSize());
    fitted_ = picture.image;
    // Only a decoded picture can count as scaled down, so a notice never offers zoom.
    scaled_down_ = !picture.IsNull() && picture.ScaledDown();
    // fit() clears any notice through setPicture, so the notice below must come after it, or it
    // would be wiped.
    fit();
    Shown shown = Shown::kPicture;
    if (picture.IsNull()) {
        // A too-large picture is reported first. A file that exists but yields nothing is
        // unreadable, and anything else is missing.
        shown = picture.too_large      ? Shown::kTooLarge
                : IsRegularFile(path) ? Shown::kUnreadable
                                      : Shown::kMissing;
        view_->setNotice(FmtLoadStr(NoticeOf(shown), {QDir::toNativeSeparators(path)}));
    }
    scrollToStart();
    return shown;
}

void PhotoArea::clear() {
    path_.clear();
    fitted_ = QImage();
    scaled_down_ = false;
    zoomed_ = false;
    // With fitted_ null, fit() leaves the view with neither picture nor notice, so it paints only
    // its background.
    fit();
}

bool PhotoArea::hasPicture() const {
    return !fitted_.isNull();
}

bool PhotoArea::scaledDown() const {
    return scaled_down_;
}

bool PhotoArea::toggleZoom() {
    // Zoom is refused for a picture already at its own size, which stays fitted. Leaving zoom
    // hands the view fitted_, so the full picture is no longer held.
    if (zoomed_ || !scaled_down_) {
        zoomed_ = false;
        fit();
        return true;
    }
    // The file is read again with no frame, for the picture at full size.
    const QImage full = ReadPictureFile(path_);
    // zoomed_ stays false and the view keeps the fitted picture.
    if (full.isNull()) return false;
    zoomed_ = true;
    setScrollBars(Qt::ScrollBarAsNeeded);
    view_->setPicture(full);
    // With the view as large as the picture, the scroll bars cover it. In a direction where it is
    // smaller, the area's centre alignment places it.
    view_->resize(full.size());
    scrollToStart();
    return true;
}

void PhotoArea::fit() {
    setScrollBars(Qt::ScrollBarAlwaysOff);
    // The same size was given to ReadPictureFile in showFile, so the fitted picture is never
    // larger than the view.
    view_->resize(maximumViewportSize());
    view_->setPicture(fitted_);
}

void PhotoArea::setScrollBars(Qt::ScrollBarPolicy policy) {
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void PhotoArea::scrollToStart() {
    // Both showFile and zooming start from the top-left corner, not from the previous photo's
    // scroll position.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}
