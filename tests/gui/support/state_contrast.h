// How well the states of a window's controls stand out, measured on the rendered pixels:
// the tick of a ticked box and the dot of a chosen radio button against the box around them
// (at least 3 : 1), the captions of tick boxes and radio buttons and an image button's caption
// enabled (with the pointer away and over it) and disabled against the board they lie on, and
// the text of a list's selected row against the selection (at least 4.5 : 1). Each shortfall
// names the control and the contrast found.
#pragma once

#include <QStringList>

class QColor;
class QImage;
class QWidget;

inline constexpr double kTextContrast = 4.5;
inline constexpr double kMarkContrast = 3.0;

// The contrast ratio of two colours as the web's accessibility guidelines define it, from
// 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast of a mark against what lies under it, from two renderings of the same place
// without and with the mark: the strongest contrast of a pixel the mark changed with the
// pixel there before. Where the mark covers a pixel wholly (the core of a stroke rather than
// its smoothed edge) the pixel shows the mark's own colour, and comparing the two renderings
// of the same place leaves out the grain of the board. 1 when nothing changed.
double MarkContrast(const QImage& without, const QImage& with);

// Changes the controls' states for a moment to render them; they are set back afterwards.
QStringList StateContrastFaults(QWidget& window);
