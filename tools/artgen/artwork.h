// The pieces of the artwork generator: each writes its files into the resources folder and
// returns false (after saying why on stderr) when one could not be written.
#pragma once

#include <QDir>

bool WriteGlyphs(const QDir& resources);
bool WriteSkins(const QDir& resources);
bool WritePictures(const QDir& resources);
// The program's icon in the hicolor sizes (icons/hicolor/NxN/apps/pennantry.png).
bool WriteIcons(const QDir& resources);
bool WriteBatSound(const QDir& resources);
bool CopyFonts(const QDir& resources);
