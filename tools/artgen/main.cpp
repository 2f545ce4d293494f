// Draws the program's artwork into the resources folder given as the only argument.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "artwork.h"
#include "paint_kit.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen RESOURCES_FOLDER\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"skins", "glyphs", "pictures", "sounds", "fonts"}) {
        if (!resources.mkpath(QString::fromLatin1(sub))) {
            std::fprintf(stderr, "artgen: cannot create %s in %s\n", sub, argv[1]);
            return 1;
        }
    }
    // The skins, glyphs and pictures once as the windows count pixels and once at twice
    // that, for the larger window sizes.
    bool written = true;
    for (const int scale : {1, 2}) {
        SetDrawingScale(scale);
        written =
            written && WriteGlyphs(resources) && WriteSkins(resources) && WritePictures(resources);
    }
    SetDrawingScale(1);
    written = written && WriteIcons(resources) && WriteBatSound(resources) && CopyFonts(resources);
    return written ? 0 : 1;
}
