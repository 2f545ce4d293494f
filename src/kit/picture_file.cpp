#include "kit/picture_file.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

namespace {

// The largest picture decoded at full size, in MiB of decoded pixels: a 64-megapixel photo
// at four bytes a pixel. Qt's own default (128 MiB) refuses today's larger camera pictures;
// anything beyond this is refused rather than allowed to exhaust memory.
constexpr int kFullDecodeLimitMiB = 256;

bool TurnsSideways(QImageIOHandler::Transformations turn) {
    return turn.testFlag(QImageIOHandler::TransformationRotate90);
}

}  // namespace

bool IsRegularFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QImage ReadPictureFile(const QString& path) {
    if (!IsRegularFile(path)) return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kFullDecodeLimitMiB);
    return reader.read();
}

FittedPicture ReadPictureFile(const QString& path, QSize frame) {
    if (!IsRegularFile(path)) return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Size and scaling are those of the picture as stored; the turn comes after decoding.
    const QSize stored = reader.size();
    const bool sideways = TurnsSideways(reader.transformation());
    const QSize storedFrame = sideways ? frame.transposed() : frame;
    if (stored.isValid() &&
        (stored.width() > storedFrame.width() || stored.height() > storedFrame.height())) {
        reader.setScaledSize(stored.scaled(storedFrame, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    FittedPicture picture;
    picture.image = reader.read();
    if (picture.image.isNull()) return {};
    if (!stored.isValid()) {
        // A format that tells no size before decoding: decoded whole, scaled here.
        picture.fullSize = picture.image.size();
        if (picture.fullSize.width() > frame.width() ||
            picture.fullSize.height() > frame.height()) {
            picture.image =
                picture.image.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return picture;
    }
    picture.fullSize = sideways ? stored.transposed() : stored;
    return picture;
}
