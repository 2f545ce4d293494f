// The pictures built into the program: skins, glyph lists, the default wallpaper and the
// about picture.
#pragma once

#include <QImage>
#include <QString>

#include "widgets/image_list.h"

class ShapedImage;

// Makes the built-in resources reachable; called once before anything loads them.
void InitResources();

// The 32 x 32 button glyphs of every window.
const ImageList& ButtonGlyphs();
// The 12 x 12 spray chart markers and the result list's radio mark.
const ImageList& BallMarkers();
const ImageList& RadioMarks();

// A built-in picture by name ("ABOUTPIC", "WALLPAPER"); null when there is none.
QImage LoadPicture(const QString& name);

// Gives a skinned window its face and outline from the named skin ("MESSAGE", "CLIPBOARD",
// ...). The names are fixed in the program, so a missing skin is a build defect: it throws
// std::runtime_error.
void LoadFormSkin(const QString& name, ShapedImage* image);
