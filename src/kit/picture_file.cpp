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

// A reader for the file with the program's limits set; reading the header for the size
// decodes no pixels.
void SetUp(QImageReader& reader) {
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kFullDecodeLimitMiB);
}

bool TooLarge(const QSize& stored) {
    return stored.isValid() && qint64(stored.width()) * stored.height() > kMaxPicturePixels;
}

}  // namespace

bool IsRegularFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QImage ReadPictureFile(const QString& path) {
    if (!IsRegularFile(path)) return {};
    QImageReader reader(path);
    SetUp(reader);
    if (TooLarge(reader.size())) return {};
    return reader.read();
}

FittedPicture ReadPictureFile(const QString& path, QSize frame) {
    if (!IsRegularFile(path)) return {};
    QImageReader reader(path);
    SetUp(reader);
    // Size and scaling are those of the picture as stored; the turn comes after decoding.
    const QSize stored = reader.size();
    if (TooLarge(stored)) {
        FittedPicture refused;
        refused.too_large = true;
        return refused;
    }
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
        picture.full_size = picture.image.size();
        if (picture.full_size.width() > frame.width() ||
            picture.full_size.height() > frame.height()) {
            picture.image =
                picture.image.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return picture;
    }
    picture.full_size = sideways ? stored.transposed() : stored;
    return picture;
}
