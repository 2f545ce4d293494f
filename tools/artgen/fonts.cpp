// Copies the free fonts that stand in for the classic faces, with their licences, from the
// system's font packages into the resources, so the program carries them itself.
#include <QFile>
#include <cstdio>

#include "artwork.h"

namespace {

bool CopyOver(const QString& from, const QString& to) {
    // QFile::copy will not overwrite an existing file, so any earlier copy is removed first. When
    // there is nothing to remove, the failed remove is ignored.
    QFile::remove(to);
    if (QFile::copy(from, to)) return true;
    std::fprintf(stderr, "artgen: cannot copy %s (is its font package installed?)\n",
                 qPrintable(from));
    return false;
}

}  // namespace

// Stops at the first file that cannot be copied and returns false; the files copied before it stay
// in place. The fonts folder under resources must already exist, because QFile::copy does not
// create folders.
bool CopyFonts(const QDir& resources) {
    const QString comic = QStringLiteral("/usr/share/fonts/opentype/comic-neue/");
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
    const QStringList comicFiles = {QStringLiteral("ComicNeue-Regular.otf"),
                                    QStringLiteral("ComicNeue-Bold.otf")};
    const QStringList liberationFiles = {
        QStringLiteral("LiberationSans-Regular.ttf"),  QStringLiteral("LiberationSans-Bold.ttf"),
        QStringLiteral("LiberationSerif-Regular.ttf"), QStringLiteral("LiberationSerif-Bold.ttf"),
        QStringLiteral("LiberationMono-Regular.ttf"),  QStringLiteral("LiberationMono-Bold.ttf")};
    for (const QString& file : comicFiles) {
        if (!CopyOver(comic + file, resources.filePath(QStringLiteral("fonts/") + file)))
            return false;
    }
    for (const QString& file : liberationFiles) {
        if (!CopyOver(liberation + file, resources.filePath(QStringLiteral("fonts/") + file)))
            return false;
    }
    // The licences are copied last, each renamed after its font family. The && skips the second
    // licence when the first copy fails.
    return CopyOver(QStringLiteral("/usr/share/doc/fonts-comic-neue/copyright"),
                    resources.filePath(QStringLiteral("fonts/COPYING.ComicNeue"))) &&
           CopyOver(QStringLiteral("/usr/share/doc/fonts-liberation2/copyright"),
                    resources.filePath(QStringLiteral("fonts/COPYING.Liberation")));
}
