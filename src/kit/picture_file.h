// Pictures the user names by path (backgrounds, photos). Every picture is turned upright by
// the orientation its camera recorded in it.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The most pixels a picture may have, as its file's header states them. A larger one is
// refused before any decoding starts: decoding even a scaled-down view of it (a 40,000 x
// 40,000 PNG is a few megabytes on disk) would hold the program for many seconds each time.
inline constexpr qint64 kMaxPicturePixels = 250'000'000;

// Whether the path names a regular file (or a link to one).
bool IsRegularFile(const QString& path);

// The picture in the file at its full size; a null image when the path names no regular file
// (a folder, a FIFO or a device, which could block the program or never end), the picture
// has more than kMaxPicturePixels or the file does not decode.
QImage ReadPictureFile(const QString& path);

// A picture decoded for a frame: `image` is the picture scaled down, proportions kept, to fit
// into the frame (a picture that fits already keeps its size), and `full_size` the upright size
// of the picture in the file. Large camera pictures are decoded at the smaller size directly,
// which costs a fraction of the full decode in time and memory.
struct FittedPicture {
    QImage image;
    QSize full_size;
    // Refused undecoded: the picture has more than kMaxPicturePixels (the image is null).
    bool too_large = false;

    bool IsNull() const { return image.isNull(); }
    // Whether the image is smaller than the picture in the file.
    bool ScaledDown() const { return image.size() != full_size; }
};

// The picture in the file fitted into `frame`; a null image on the same grounds as above.
FittedPicture ReadPictureFile(const QString& path, QSize frame);
