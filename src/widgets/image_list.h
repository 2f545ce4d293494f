// A list of equally sized pictures addressed by index, each with a disabled form.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>

class ImageList {
  public:
    ImageList() = default;
    // Cuts a horizontal strip into square pictures of `size` pixels. The disabled strip, when
    // given, must have the same layout; without it the disabled form is the picture itself.
    ImageList(const QImage& strip, const QImage& disabledStrip, int size);

    int count() const { return static_cast<int>(normal_.size()); }
    // An index outside the list gives a null pixmap, so a missing glyph draws nothing.
    QPixmap pixmap(int index) const;
    QPixmap disabledPixmap(int index) const;
    // The picture as an icon whose disabled mode shows the disabled form.
    QIcon icon(int index) const;

  private:
    QList<QPixmap> normal_;
    QList<QPixmap> disabled_;
};
