// The program's fonts: the bundled free fonts stand in for the classic Windows faces the
// windows are designed with, at the same pixel sizes.
#pragma once

#include <QFont>

// Registers the bundled fonts and maps "Comic Sans MS" to Comic Neue, "Arial" and
// "MS Sans Serif" to Liberation Sans, "Times New Roman" to Liberation Serif and
// "Courier New" to Liberation Mono.
void LoadFonts();

// A font of the given design face, pixel size and weight.
QFont DesignFont(const QString& family, int pixelSize, bool bold);
