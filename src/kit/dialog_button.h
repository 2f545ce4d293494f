// The image buttons of the program's windows: a glyph of ButtonGlyphs (another one while
// hovered) with a caption from the string table in "Comic Sans MS" bold, white while hovered.
#pragma once

#include <QPoint>

class ImageButton;
class QWidget;

// A button with the caption at the given pixel size; the caller places it.
ImageButton* MakeGlyphButton(QWidget* parent, const char* name, int caption, int pixelSize,
                             int glyph, int hoverGlyph);

// The small skinned dialogs' buttons (message, user name, passwords, background): 16 pixels,
// 32 high.
ImageButton* MakeDialogButton(QWidget* parent, const char* name, int caption, int width, int glyph,
                              int hoverGlyph);
// The Previous and Next buttons of the windows that step through seasons, entries or photos:
// 32 x 32, no caption, the up arrow of ButtonGlyphs (glyph 55) turned to point left or right.
// The caller sets the hint and places it.
enum class StepDirection { Previous, Next };
ImageButton* MakeStepButton(QWidget* parent, const char* name, StepDirection direction);

// "    &Ok" (glyph 4, hover 33), the default button, and "    &Cancel" (glyph 3, hover 32) at a
// position.
ImageButton* MakeOkButton(QWidget* parent, QPoint at);
ImageButton* MakeCancelButton(QWidget* parent, QPoint at);
