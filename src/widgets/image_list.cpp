#include "widgets/image_list.h"

namespace {

// `size` counts window pixels; a strip drawn at a higher device pixel ratio has more pixels
// per picture, and its pictures keep the ratio.
QList<QPixmap> CutStrip(const QImage& strip, int size) {
    QList<QPixmap> pictures;
    if (size <= 0) return pictures;
    const int ratio = qMax(1, qRound(strip.devicePixelRatio()));
    const int step = size * ratio;
    for (int x = 0; x + step <= strip.width(); x += step) {
        QPixmap picture = QPixmap::fromImage(strip.copy(x, 0, step, step));
        picture.setDevicePixelRatio(ratio);
        pictures.append(picture);
    }
    return pictures;
}

QPixmap At(const QList<QPixmap>& pictures, int index) {
    return index >= 0 && index < pictures.size() ? pictures.at(index) : QPixmap();
}

}  // namespace

ImageList::ImageList(const QImage& strip, const QImage& disabledStrip, int size)
    : normal_(CutStrip(strip, size)), disabled_(CutStrip(disabledStrip, size)) {}

QPixmap ImageList::pixmap(int index) const {
    return At(normal_, index);
}

QPixmap ImageList::disabledPixmap(int index) const {
    return disabled_.isEmpty() ? pixmap(index) : At(disabled_, index);
}

QIcon ImageList::icon(int index) const {
    QIcon icon;
    icon.addPixmap(pixmap(index), QIcon::Normal);
    icon.addPixmap(disabledPixmap(index), QIcon::Disabled);
    return icon;
}
