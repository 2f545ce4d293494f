/*
 * Reads a game's batting line into quotas, tallies plotted balls against them, and does the
 * single-row reads and writes on the SprayCharts table. Inserts and edits go through PostOrDrop,
 * so a failure cancels the pending row before the exception leaves. FindBall, MoveBall and
 * DeleteBall locate by EventID within whatever range RangeSprayChartsToView or
 * RangeSprayChartsToGame last set on the table.
 */
#include "data/plotted_balls.h"

#include "data/record_book.h"

namespace data {

using engine::Value;

namespace {

// Reads the named field of the table's current row, so the caller must have positioned the row
// first.
int32_t Integer(const EngineTable& table, const char* field) {
    return table.FieldByName(field).AsInteger();
}

// The current Seasons row's SeasonNum, the leading key of every SprayCharts range set here.
Value SeasonKey(RecordBook& book) {
    return Value(Integer(book.SeasonsTable(), "SeasonNum"));
}

// Runs `write`, which starts the table's insert or edit and sets the fields, then posts; a
// failure drops the pending row, so the shared table never stays in insert or edit, and
// passes on.
template <typename Write>
void PostOrDrop(EngineTable& table, Write write) {
    try {
        write();
        table.Post();
    } catch (...) {
        if (table.InEditOrInsert()) table.Cancel();
        throw;
    }
}

}  // namespace

BallQuotas BallQuotas::OfGame(const EngineTable& games) {
    BallQuotas quotas;
    quotas.hits = {Integer(games, "Hits"), Integer(games, "Doubles"), Integer(games, "Triples"),
                   Integer(games, "HR")};
    // Computed in 64 bits so subtracting the int32 fields cannot overflow. For example, AtBats 30,
    // hits 5+2+1+1 = 9 and Strikeouts 6 give 15 outs. The result can be negative, which Total and
    // Room treat as no room for outs.
    quotas.outs =
        int64_t{Integer(games, "AtBats")} - quotas.HitQuota() - Integer(games, "Strikeouts");
    return quotas;
}

void BallCounts::Count(int32_t code, int delta) {
    if (IsHit(code)) {
        // code - kSingle maps the hit codes 1..4 to indexes 0..3, so kTriple (3) counts at index
        // 2. Only hits reach this line, so the index stays inside the array.
        hits[static_cast<size_t>(code - kSingle)] += delta;
        hits_plotted += delta;
    } else if (IsOut(code)) {
        outs_plotted += delta;
    }
}

// Any code that is not a hit, including one outside 1 to 7, is judged by the outs quota.
bool BallCounts::Full(int32_t code, const BallQuotas& quotas) const {
    if (IsHit(code)) {
        const auto kind = static_cast<size_t>(code - kSingle);
        return hits[kind] >= quotas.hits[kind];
    }
    return outs_plotted >= quotas.outs;
}

void RangeSprayChartsToView(RecordBook& book) {
    // In game view, the season range would hold the balls of every game, so this defers to the
    // game range.
    if (book.SprayByGame()) {
        RangeSprayChartsToGame(book);
        return;
    }
    const std::vector<Value> season = {SeasonKey(book)};
    // The same key is both the low and the high bound, so every row whose leading key is this
    // season stays in range.
    book.SprayChartsTable().SetRange(season, season);
}

void RangeSprayChartsToGame(RecordBook& book) {
    // Season, then GameID, as both bounds, so only the current game's balls stay in range.
    const std::vector<Value> game = {SeasonKey(book),
                                     Value(Integer(book.GamesTable(), "GameID"))};
    book.SprayChartsTable().SetRange(game, game);
}

std::optional<PlottedBall> FindBall(RecordBook& book, int32_t event_id) {
    EngineTable& balls = book.SprayChartsTable();
    // Locate moves the table onto the found row, and the fields below are read from that row.
    if (!balls.Locate("EventID", Value(event_id))) return std::nullopt;
    return PlottedBall{event_id, Integer(balls, "Event"), Integer(balls, "X"), Integer(balls, "Y")};
}

int32_t PlotBall(RecordBook& book, int32_t code, int32_t x, int32_t y) {
    EngineTable& balls = book.SprayChartsTable();
    PostOrDrop(balls, [&] {
        balls.Insert();
        balls.FieldByName("Event").SetValue(Value(code));
        balls.FieldByName("X").SetValue(Value(x));
        balls.FieldByName("Y").SetValue(Value(y));
    });
    // Read after the post, from the new row the table is left on.
    return Integer(balls, "EventID");
}

bool MoveBall(RecordBook& book, int32_t event_id, int32_t x, int32_t y) {
    EngineTable& balls = book.SprayChartsTable();
    // An EventID outside the current range counts as not found, and nothing is edited.
    if (!balls.Locate("EventID", Value(event_id))) return false;
    PostOrDrop(balls, [&] {
        balls.Edit();
        balls.FieldByName("X").SetValue(Value(x));
        balls.FieldByName("Y").SetValue(Value(y));
    });
    return true;
}

std::optional<int32_t> DeleteBall(RecordBook& book, int32_t event_id) {
    EngineTable& balls = book.SprayChartsTable();
    if (!balls.Locate("EventID", Value(event_id))) return std::nullopt;
    // Read before Delete, while the row is still current.
    const int32_t code = Integer(balls, "Event");
    balls.Delete();
    return code;
}

}  // namespace data
