// Pictures the user names by path (backgrounds, photos).
#pragma once

#include <QImage>
#include <QString>

// Whether the path names a regular file (or a link to one).
bool IsRegularFile(const QString& path);

// The picture in the file; a null image when the path names no regular file (a folder, a
// FIFO or a device, which could block the program or never end) or the file does not decode.
QImage ReadPictureFile(const QString& path);
