// The player sheet: one page a player hands to coaches. The name and, as ticked, the photo,
// the profile (bats and throws, positions, graduation year, school or club, height and
// weight), the hitting line of each ticked season (games, AB, AVG, OBP, SLG, OPS, HR, RBI,
// SB) and the pitching line of each ticked season the player pitched in (IP, ERA, WHIP, K/9,
// BB/9, W-L), each with the career's line, the spray chart of the ticked seasons small, and a
// contact line. Nothing the player did not tick is printed: the career line shows only when
// every season is ticked (it holds them all), and an empty profile line is left out.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/database.h"

class QPagedPaintDevice;
class QPainter;

// What the sheet tells of the player beyond the numbers, filled by the caller.
struct SheetProfile {
    QString name = {};
    QString bats = {};    // "R", "L" or "S"
    QString throws = {};  // "R" or "L"
    QString positions = {};
    QString graduation_year = {};
    QString school = {};
    QString height = {};
    QString weight = {};
    QString contact = {};
};

// What the player ticked.
struct SheetChoice {
    std::vector<int32_t> seasons;  // SeasonNums
    bool photo = true;
    bool profile = true;
    bool hitting = true;
    bool pitching = true;
    bool spray = true;
    bool contact = true;
};

// Every season of the user and every block.
SheetChoice WholeSheet(engine::Database& db, int32_t user_num);

// The sheet's profile of the user named `name`: what the user's stored profile tells, in the
// words the sheet prints (height in feet and inches, weight in pounds); only the name when no
// profile is stored.
SheetProfile ReadSheetProfile(engine::Database& db, int32_t user_num, const QString& name);

// The name a printout or a file of the sheet takes ("Player Sheet - Sam Rivera").
QString PlayerSheetName(const SheetProfile& profile);

// Draws the sheet with the painter, active on the device and on its page.
void PaintPlayerSheet(QPainter& painter, QPagedPaintDevice& device, engine::Database& db,
                      int32_t user_num, const SheetProfile& profile, const SheetChoice& choice);
