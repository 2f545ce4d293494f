#include "widgets/image_button.h"

#include <QEnterEvent>
#include <QPainter>

namespace {
constexpr int kGlyphLeft = 2;
}

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::setGlyphs(const QPixmap& glyph, const QPixmap& disabledGlyph,
                            const QPixmap& hoverGlyph) {
    glyph_ = glyph;
    disabled_glyph_ = disabledGlyph;
    hover_glyph_ = hoverGlyph;
    update();
}

void ImageButton::setCaptionShown(bool shown) {
    caption_shown_ = shown;
    update();
}

QColor ImageButton::captionColor() const {
    if (!isEnabled()) return palette().color(QPalette::Disabled, QPalette::WindowText);
    return hovered_ ? QColor(Qt::white) : palette().color(QPalette::WindowText);
}

QSize ImageButton::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    return {kGlyphLeft + qMax(glyph_.width(), caption.width()),
            qMax(glyph_.height(), caption.height())};
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = !isEnabled()                        ? disabled_glyph_
                             : hovered_ && !hover_glyph_.isNull() ? hover_glyph_
                                                                 : glyph_;
    const int shift = isDown() ? 1 : 0;
    painter.drawPixmap(kGlyphLeft + shift, (height() - picture.height()) / 2 + shift, picture);
    if (caption_shown_) {
        painter.setPen(captionColor());
        painter.drawText(rect().translated(shift, shift), Qt::AlignCenter | Qt::TextShowMnemonic,
                         text());
    }
    if (hasFocus()) {
        painter.setPen(QPen(captionColor(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    emit entered(event->globalPosition().toPoint());
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    emit left();
    QAbstractButton::leaveEvent(event);
}
