#include "kit/fonts.h"

#include <QDir>
#include <QFontDatabase>

void LoadFonts() {
    const QDir bundled(QStringLiteral(":/fonts"));
    for (const QString& file :
         bundled.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(bundled.filePath(file));
    }
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QFont DesignFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Comic Neue's blank is narrower than Comic Sans MS's; captions lean on leading blanks
    // to clear their glyph, so each blank gets the difference back.
    if (family == QStringLiteral("Comic Sans MS")) font.setWordSpacing(pixelSize / 4.0);
    return font;
}
