// Tick boxes and radio buttons on the program's dark boards: the caption in a colour of its
// own, the box as usual, white with a black tick or dot. (A style sheet's "color" would paint
// the tick and the dot in the caption's colour too, pale on the white box.)
#pragma once

#include <QColor>

class QAbstractButton;

void SetChoiceCaptionColor(QAbstractButton* choice, const QColor& caption,
                           const QColor& disabledCaption);
