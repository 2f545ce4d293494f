#include "widgets/image_list.h"

namespace {

QList<QPixmap> CutStrip(const QImage& strip, int size) {
    QList<QPixmap> pictures;
    if (size <= 0) return pictures;
    for (int x = 0; x + size <= strip.width(); x += size) {
        pictures.append(QPixmap::fromImage(strip.copy(x, 0, size, size)));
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
