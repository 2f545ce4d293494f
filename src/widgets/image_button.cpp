/*
 * Paints a QAbstractButton itself. The glyph sits at the left, centred vertically, with the
 * trimmed caption drawn over it, and both move one pixel down and right while pressed.
 * `captionRect` centres the words in the width left after the leading blanks, but never lets them
 * start over the glyph. `enterEvent` and `leaveEvent` keep `hovered_`, which selects the hover
 * glyph, the white caption with its dark outline, and the focus frame's colour. The disabled state
 * uses the disabled glyph and a dark caption with a light engraved edge.
 */
#include "widgets/image_button.h"

#include <QEnterEvent>
#include <QPainter>

namespace {
constexpr int kGlyphLeft = 2;
// The least room between the glyph and the caption's first letter.
constexpr int kCaptionGap = 2;
// A disabled caption: dark enough for 4.5 : 1 on the darkest wood of the boards, with a light
// edge below and right that marks it as engraved.
const QColor kDisabledCaption(0x2e, 0x24, 0x1a);
const QColor kEngravedEdge(255, 255, 255, 150);
// The white caption under the pointer is drawn over a dark outline, so that it reads on the
// light boards (the button bar's, the wood of the dialogs) as on the dark ones.
const QColor kHoverOutline(0x1a, 0x14, 0x0e);
}  // namespace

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
    if (!isEnabled()) return kDisabledCaption;
    return hovered_ ? QColor(Qt::white) : palette().color(QPalette::WindowText);
}

int ImageButton::glyphRight() const {
    // Without a glyph there is no left limit for the caption.
    return glyph_.isNull() ? 0 : kGlyphLeft + qRound(glyph_.deviceIndependentSize().width());
}

QRect ImageButton::captionRect() const {
    const QString caption = text();
    const QString words = caption.trimmed();
    const QFontMetrics metrics = fontMetrics();
    // This is the width of the leading blanks, meaning the text before the first occurrence of the
    // trimmed words.
    const int blanks = metrics.horizontalAdvance(caption.left(caption.indexOf(words)));
    // The '&' is dropped because it is drawn as an underline rather than as a character.
    const int wordsWidth = metrics.horizontalAdvance(QString(words).remove(u'&'));
    // Example: width 100, blanks 20 and words 40 give (100 - 20 - 40) / 2 + 20 = 40.
    const int centred = (width() - blanks - wordsWidth) / 2 + blanks;
    const int left =
        words.isEmpty() || glyphRight() == 0 ? centred : qMax(centred, glyphRight() + kCaptionGap);
    return {left, 0, wordsWidth, height()};
}

QSize ImageButton::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    const QSize glyph = glyph_.deviceIndependentSize().toSize();
    // The untrimmed caption is measured, blanks included, because it overlaps the glyph rather
    // than sitting beside it.
    return {kGlyphLeft + qMax(glyph.width(), caption.width()),
            qMax(glyph.height(), caption.height())};
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = !isEnabled()                         ? disabled_glyph_
                             : hovered_ && !hover_glyph_.isNull() ? hover_glyph_
                                                                  : glyph_;
    const int shift = isDown() ? 1 : 0;
    const int glyphHeight = qRound(picture.deviceIndependentSize().height());
    painter.drawPixmap(kGlyphLeft + shift, (height() - glyphHeight) / 2 + shift, picture);
    if (caption_shown_) {
        const QRect caption = captionRect().adjusted(0, 0, 1, 0).translated(shift, shift);
        const int flags =
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip;
        const QString words = text().trimmed();
        if (!isEnabled()) {
            painter.setPen(kEngravedEdge);
            // The light edge is drawn first at (1, 1), so the dark caption drawn after it covers
            // all but its lower right.
            painter.drawText(caption.translated(1, 1), flags, words);
        } else if (hovered_) {
            painter.setPen(kHoverOutline);
            // The eight neighbouring offsets give a one-pixel outline all round the white text.
            for (const QPoint step : {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0),
                                      QPoint(1, 0), QPoint(-1, 1), QPoint(0, 1), QPoint(1, 1)})
                painter.drawText(caption.translated(step), flags, words);
        }
        painter.setPen(captionColor());
        painter.drawText(caption, flags, words);
    }
    if (hasFocus()) {
        // The frame takes the caption's colour, so it turns white along with a hovered caption.
        painter.setPen(QPen(captionColor(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    // This is emitted before the base class handles the event.
    emit entered(event->globalPosition().toPoint());
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    emit left();
    QAbstractButton::leaveEvent(event);
}
