#pragma once
// The arithmetic of season and career totals, on plain values: folding a game's line into
// totals or taking it out, and the derived figures stored with the totals. Exact decimal
// arithmetic throughout; the table rows are read and written elsewhere (stats_rows.cpp).
//
// Innings are kept as whole outs: a game's .33 is one out and .67 two, and a stored total is
// read back as the nearest whole number of outs (a drifted 0.99 is 3 outs), so totals stay on
// the thirds grid however many games are folded in.

#include <array>
#include <cstdint>

#include "engine/decimal.h"

namespace data {

// The counted fields Games, Stats and CareerStats share, by their place in kCountedFields
// (schema_defs.h).
enum Count {
    kAtBats, kHits, kDoubles, kTriples, kHR, kStrikeouts, kRBI, kWalks, kRuns, kStolenBases,
    kPHits, kPRuns, kPWalks, kPStrikeOuts,
    kCountFieldCount
};
// The career's earned runs by game length, PRuns6 to PRuns9.
extern const std::array<const char*, 4> kRunsByLengthFields;

struct GameLine {
    std::array<int64_t, kCountFieldCount> counts{};
    int64_t outs = 0;
    bool won = false;
    bool lost = false;
    int64_t game_length = 0;
};

struct Totals {
    std::array<int64_t, kCountFieldCount> counts{};
    int64_t outs = 0;
    int64_t wins = 0;
    int64_t losses = 0;
    int64_t game_length = 0;                  // a season's innings per game
    std::array<int64_t, 4> runs_by_length{};  // a career's earned runs in games of 6 to 9
};

// What is stored beside the counts.
struct Figures {
    engine::Decimal bat_average;  // three decimals
    engine::Decimal slugging;     // three decimals
    engine::Decimal on_base;      // three decimals
    engine::Decimal innings;      // two decimals
    engine::Decimal era;          // two decimals
};

// Innings as whole outs: the nearest whole number to three times the value.
int64_t OutsOf(const engine::Decimal& innings);
// The stored innings of a number of outs: outs / 3 to two decimals (1 out is 0.33).
engine::Decimal InningsOf(int64_t outs);
// numerator / denominator as a field of `decimals` decimals stores it: rounded half to even
// to four decimals first, then to the field's decimals. 0 when the denominator is not above 0.
engine::Decimal StoredQuotient(int64_t numerator, int64_t denominator, int decimals);

// Folds a game's line into season totals (sign +1) or takes it out (sign -1).
void FoldIntoSeason(Totals& totals, const GameLine& game, int sign);
// The same for career totals: earned runs go to the bucket of the game's length (none for a
// length outside 6 to 9) and the career's PRuns is the sum of the buckets.
void FoldIntoCareer(Totals& totals, const GameLine& game, int sign);
// Moves earned runs from the bucket of one game length to that of another (a season's
// innings per game changed), keeping PRuns the sum of the buckets.
void MoveRunsToLength(Totals& career, int64_t runs, int64_t old_length, int64_t new_length);

// ERA scaled to the season's game length.
Figures SeasonFigures(const Totals& season);
// ERA with each run weighted by the length of the game it was scored in.
Figures CareerFigures(const Totals& career);

}  // namespace data
