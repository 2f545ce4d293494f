// The image buttons of the small skinned dialogs (message, user name, passwords, background):
// a glyph with a caption in "Comic Sans MS" 16 pixels bold, white while hovered.
#pragma once

#include <QPoint>

class ImageButton;
class QWidget;

ImageButton* MakeDialogButton(QWidget* parent, const char* name, int caption, int width,
                              int glyph, int hoverGlyph);
// "    &Ok" (glyph 4, hover 33) and "    &Cancel" (glyph 3, hover 32) at a position.
ImageButton* MakeOkButton(QWidget* parent, QPoint at);
ImageButton* MakeCancelButton(QWidget* parent, QPoint at);
