// Camera-sized pictures for the benchmarks that print or show photos.
#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

inline constexpr QSize kCameraPictureSize(4000, 3000);  // 12 megapixels

// A photo-like picture: smooth colour changes with fine noise, so that it compresses the
// way a camera picture does rather than to nothing.
inline void SaveCameraPicture(const std::string& path, int seed, QSize size = kCameraPictureSize) {
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator noise(static_cast<quint32>(seed));
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int grain = static_cast<int>(noise.bounded(24));
            line[x] = qRgb((x / 16 + seed * 40 + grain) & 0xff, (y / 12 + grain) & 0xff,
                           ((x + y) / 28 + grain) & 0xff);
        }
    }
    if (!picture.save(QString::fromStdString(path), "JPEG", 90)) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
        std::exit(1);
    }
}

}  // namespace bench
