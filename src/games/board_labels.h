// The writing on the chalkboard windows (game entry, game results, statistics): headings and
// captions in outlined chalk letters, and values that show one field of the current row.
#pragma once

#include <QColor>
#include <QRect>
#include <vector>

class DbOutlinedLabel;
class OutlinedLabel;
class QWidget;

// A caption or heading from the string table in "Comic Sans MS" bold, yellow unless given.
OutlinedLabel* MakeCaption(QWidget* parent, const char* name, int text, const QRect& geometry,
                           int pixelSize, const QColor& face = Qt::yellow);
// A value in white "Comic Sans MS" bold, right-aligned; bound to its field by the caller.
DbOutlinedLabel* MakeValueLabel(QWidget* parent, const char* name, const QRect& geometry,
                                int pixelSize);

// One figure of the player's line: its caption label and text, its value label and field.
struct BoardLine {
    const char* caption;
    int text;
    const char* value;
    const char* field;
};

// The ten hitting figures in the order the boards show them; the game results and statistics
// boards differ only in the RBI caption.
std::vector<BoardLine> HittingLines(int rbiCaption);
