// The pieces of the artwork generator: each writes its files into the resources folder and
// returns false (after saying why on stderr) when one could not be written.
#pragma once

#include <QDir>

bool WriteGlyphs(const QDir& resources);
bool WriteSkins(const QDir& resources);
bool WritePictures(const QDir& resources);
bool WriteBatSound(const QDir& resources);
bool CopyFonts(const QDir& resources);
