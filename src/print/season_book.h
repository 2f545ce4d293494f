// The printed season book: one book for one season of a player, made to keep.
//   1. a cover: the player, the season's year and team, its record, the album's first photo
//      and the program's artwork;
//   2. the season at a glance: the hitting and pitching totals of the season and the career,
//      the More figures, and the batting average and OPS after each game as a chart;
//   3. the game log: every game with its date, opponent, result and score and its hitting
//      line, then the games pitched with their pitching lines, each with the season's totals;
//   4. the spray chart of the season with its heat map, and the count of each result;
//   5. the journal entries dated in the season's year, in date order, each under its date;
//   6. the photo album, two pictures to a page with their descriptions.
// Every page after the cover carries the player and the season at its head, and every page
// its number at the foot. The book is drawn page by page: a page is finished before the next
// is drawn, and pictures are read one at a time.
#pragma once

#include <QString>
#include <cstdint>

#include "engine/database.h"
#include "engine/value.h"

class QPagedPaintDevice;
class QPainter;

struct BookSeason {
    int32_t user_num = 0;
    int32_t season_num = 0;
    QString user;   // the player's name
    QString year;   // the season's year
    QString team;   // the team's name
    QString label;  // the year, with the team when the player has two seasons in that year
};

// The season of the user as the book names it; std::runtime_error when the user has no such
// season.
BookSeason BookSeasonOf(engine::Database& db, int32_t user_num, int32_t season_num);

// The name a printout or a file of the book takes ("Season Book - Sam Rivera - 2026").
QString SeasonBookName(const BookSeason& season);

// Draws the book with the painter, active on the device and on its first page. Games not
// played by `today` count for nothing in the record.
void PaintSeasonBook(QPainter& painter, QPagedPaintDevice& device, engine::Database& db,
                     const BookSeason& season, engine::Date today);
