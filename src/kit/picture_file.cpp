#include "kit/picture_file.h"

#include <QFileInfo>

bool IsRegularFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QImage ReadPictureFile(const QString& path) {
    if (!IsRegularFile(path)) return {};
    return QImage(path);
}
