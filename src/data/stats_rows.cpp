// The statistics operations of the record book: the current game's line read from GamesTable,
// the totals read from and written back to the current Stats and CareerStats rows; the
// arithmetic itself is statistics.cpp's.

#include <string_view>

#include "data/busy_cursor.h"
#include "data/record_book.h"
#include "data/row_walk.h"
#include "data/schema_defs.h"
#include "data/stats_rows.h"

namespace data {

using engine::Decimal;
using engine::Value;

namespace {

// The counted fields must match the Count enum one to one, with PRuns at kPRuns, or indexes into
// counts would read and write the wrong fields.
static_assert(kCountedFields.size() == kCountFieldCount);
static_assert(std::string_view(kCountedFields[kPRuns]) == "PRuns");

int64_t IntegerOrZero(const Value& value) { return value.IsNull() ? 0 : value.Integer(); }
Decimal DecimalOrZero(const Value& value) { return value.IsNull() ? Decimal() : value.AsDecimal(); }
// Only a true boolean counts; null or any non-boolean value reads as false.
bool TrueFlag(const Value& value) { return value.IsBoolean() && value.Boolean(); }

// The game's line as it now stands, or (old) as it stood when its edit began.
GameLine LineOf(const EngineTable& games, bool old) {
    auto read = [&](const char* name) {
        const Field& field = games.FieldByName(name);
        // OldValue gives the field as it stood when the edit began, so the previous line can be
        // taken out before the new one goes in.
        return old ? field.OldValue() : field.Value();
    };
    GameLine line;
    for (size_t i = 0; i < kCountedFields.size(); ++i) line.counts[i] = IntegerOrZero(read(kCountedFields[i]));
    line.outs = OutsOf(DecimalOrZero(read("Innings")));
    line.won = TrueFlag(read("Won"));
    line.lost = TrueFlag(read("Lost"));
    // A null length reads as 0, which has no career bucket.
    line.game_length = IntegerOrZero(read("GameLength"));
    return line;
}

}  // namespace

Totals TotalsOf(const EngineTable& row) {
    auto read = [&](const char* name) { return row.FieldByName(name).Value(); };
    Totals totals;
    for (size_t i = 0; i < kCountedFields.size(); ++i) totals.counts[i] = IntegerOrZero(read(kCountedFields[i]));
    totals.outs = OutsOf(DecimalOrZero(read("Innings")));
    totals.wins = IntegerOrZero(read("Wins"));
    totals.losses = IntegerOrZero(read("Losses"));
    // FindField lets one reader serve rows with and without GameLength; without it game_length
    // stays 0.
    if (const Field* length = row.FindField("GameLength")) {
        totals.game_length = IntegerOrZero(length->Value());
    }
    // The buckets are read only from a row that has PRuns6.
    if (row.FindField(kRunsByLengthFields[0])) {
        for (size_t i = 0; i < kRunsByLengthFields.size(); ++i) {
            totals.runs_by_length[i] = IntegerOrZero(read(kRunsByLengthFields[i]));
        }
    }
    return totals;
}

namespace {

void SetInteger(EngineTable& row, const char* name, int64_t value) {
    // The total is written as a 32-bit integer value.
    row.FieldByName(name).SetValue(Value(static_cast<int32_t>(value)));
}

// PRuns6 to PRuns9, on a CareerStats row.
void WriteRunsByLength(EngineTable& row, const Totals& totals) {
    // A row without PRuns6 gets no buckets written.
    if (!row.FindField(kRunsByLengthFields[0])) return;
    for (size_t i = 0; i < kRunsByLengthFields.size(); ++i) {
        SetInteger(row, kRunsByLengthFields[i], totals.runs_by_length[i]);
    }
}

// Nothing here calls Edit or Post: the row must already be editable and is posted by the caller.
void WriteTotals(EngineTable& row, const Totals& totals, const Figures& figures) {
    for (size_t i = 0; i < kCountedFields.size(); ++i) SetInteger(row, kCountedFields[i], totals.counts[i]);
    WriteRunsByLength(row, totals);
    SetInteger(row, "Wins", totals.wins);
    SetInteger(row, "Losses", totals.losses);
    row.FieldByName("Innings").SetValue(figures.innings);
    row.FieldByName("BatAverage").SetValue(figures.bat_average);
    row.FieldByName("Slugging").SetValue(figures.slugging);
    row.FieldByName("OnBase").SetValue(figures.on_base);
    row.FieldByName("ERA").SetValue(figures.era);
}

}  // namespace

// For an edited game the old line is taken out before the new line goes in, so re-saving moves the
// totals only by the difference. Example: a game edited from 3 hits to 4 moves the season's hits
// by +1. An inserted game only adds.
void RecordBook::AddGameToSeason() {
    Totals season = TotalsOf(stats_table_);
    if (games_table_.State() == DataSetState::kEdit) {
        FoldIntoSeason(season, LineOf(games_table_, true), -1);
    }
    FoldIntoSeason(season, LineOf(games_table_, false), +1);
    WriteTotals(stats_table_, season, SeasonFigures(season));
}

// As for the season, but earned runs go through the career's length buckets.
void RecordBook::AddGameToCareer() {
    Totals career = TotalsOf(career_stats_table_);
    if (games_table_.State() == DataSetState::kEdit) {
        FoldIntoCareer(career, LineOf(games_table_, true), -1);
    }
    FoldIntoCareer(career, LineOf(games_table_, false), +1);
    WriteTotals(career_stats_table_, career, CareerFigures(career));
}

void RecordBook::SubtractGameFromSeason() {
    Totals season = TotalsOf(stats_table_);
    // Takes out the line as the game row now reads.
    FoldIntoSeason(season, LineOf(games_table_, false), -1);
    WriteTotals(stats_table_, season, SeasonFigures(season));
}

void RecordBook::SubtractGameFromCareer() {
    Totals career = TotalsOf(career_stats_table_);
    FoldIntoCareer(career, LineOf(games_table_, false), -1);
    WriteTotals(career_stats_table_, career, CareerFigures(career));
}

void RecordBook::ApplyGameLength() {
    const BusyCursor busy(hooks_.show_busy);
    const Field& length = seasons_table_.FieldByName("GameLength");
    const int32_t new_length = length.AsInteger();
    // The previous length comes from OldValue of the seasons row; a null reads as 0, which has no
    // bucket, so MoveRunsToLength then only adds.
    const int64_t old_length = IntegerOrZero(length.OldValue());

    int64_t runs = 0;
    // Sums the earned runs of every game walked while rewriting each game's length; that sum is
    // what moves between career buckets.
    ForEachRow(games_table_, [&] {
        runs += games_table_.FieldByName("PRuns").AsInteger();
        games_table_.Edit();
        games_table_.FieldByName("GameLength").SetValue(new_length);
        games_table_.Post();
    });
    // Each Stats row gets the new length and an ERA recomputed from its own totals, which are read
    // after the new length is set; the batting figures do not depend on length.
    ForEachRow(stats_table_, [&] {
        stats_table_.Edit();
        stats_table_.FieldByName("GameLength").SetValue(new_length);
        Totals season = TotalsOf(stats_table_);
        stats_table_.FieldByName("ERA").SetValue(SeasonFigures(season).era);
        stats_table_.Post();
    });
    career_stats_table_.Edit();
    Totals career = TotalsOf(career_stats_table_);
    // Example: 12 runs moved from length 9 to 7 leave bucket 3 with 12 fewer and bucket 1 with 12
    // more; PRuns changes only when one length lies outside 6 to 9.
    MoveRunsToLength(career, runs, old_length, new_length);
    // Only PRuns, the buckets and ERA are written; the other career fields keep their stored
    // values.
    SetInteger(career_stats_table_, "PRuns", career.counts[kPRuns]);
    WriteRunsByLength(career_stats_table_, career);
    career_stats_table_.FieldByName("ERA").SetValue(CareerFigures(career).era);
    career_stats_table_.Post();
}

}  // namespace data
