/*
 * Implements the totals arithmetic of statistics.h on plain values. Folding walks every counted
 * field with a sign of +1 or -1, so taking a game out exactly undoes putting it in. Career totals
 * keep earned runs per game length in four buckets and rebuild PRuns from them after each change.
 * SeasonFigures and CareerFigures derive the stored averages and ERA through StoredQuotient.
 */
#include "data/statistics.h"

namespace data {

using engine::Decimal;

const std::array<const char*, 4> kRunsByLengthFields = {"PRuns6", "PRuns7", "PRuns8", "PRuns9"};

namespace {

constexpr int64_t kShortestGame = 6;
constexpr int64_t kLongestGame = 9;

int64_t* BucketOf(Totals& career, int64_t game_length) {
    // Length 6 maps to index 0 and 9 to index 3; 5 or 10 has no bucket, so those runs are dropped
    // from the career's PRuns.
    if (game_length < kShortestGame || game_length > kLongestGame) return nullptr;
    return &career.runs_by_length[static_cast<size_t>(game_length - kShortestGame)];
}

void FoldCommon(Totals& totals, const GameLine& game, int sign, bool with_earned_runs) {
    for (int i = 0; i < kCountFieldCount; ++i) {
        // In a career fold PRuns is skipped here because it is rebuilt from the buckets
        // afterwards.
        if (i == kPRuns && !with_earned_runs) continue;
        totals.counts[static_cast<size_t>(i)] += sign * game.counts[static_cast<size_t>(i)];
    }
    totals.outs += sign * game.outs;
    if (game.won) totals.wins += sign;
    if (game.lost) totals.losses += sign;
}

void SumBuckets(Totals& career) {
    int64_t sum = 0;
    for (int64_t runs : career.runs_by_length) sum += runs;
    career.counts[kPRuns] = sum;
}

Figures BattingFigures(const Totals& totals) {
    const auto& c = totals.counts;
    // The Hits field is added to the extra-base fields, so it holds singles. Example: 10 singles,
    // 2 doubles and 1 HR in 40 at-bats give 13 hits (.325) and 18 bases (.450).
    const int64_t hits = c[kHits] + c[kDoubles] + c[kTriples] + c[kHR];
    const int64_t bases = c[kHits] + 2 * c[kDoubles] + 3 * c[kTriples] + 4 * c[kHR];
    Figures figures;
    figures.bat_average = StoredQuotient(hits, c[kAtBats], 3);
    figures.slugging = StoredQuotient(bases, c[kAtBats], 3);
    figures.on_base = StoredQuotient(hits + c[kWalks], c[kAtBats] + c[kWalks], 3);
    figures.innings = InningsOf(totals.outs);
    return figures;
}

}  // namespace

int64_t OutsOf(const Decimal& innings) {
    // Example: 5.33 innings times 3 is 15.99, which rescales to 16 outs.
    return static_cast<int64_t>((innings * Decimal::FromInt(3)).Rescaled(0).Units());
}

Decimal InningsOf(int64_t outs) { return StoredQuotient(outs, 3, 2); }

Decimal StoredQuotient(int64_t numerator, int64_t denominator, int decimals) {
    // A zero or negative denominator yields zero carrying the field's decimals.
    if (denominator <= 0) return Decimal(0, decimals);
    // Example: 2/3 divides to 0.6667, then rescales to 0.67.
    return Decimal::Divide(Decimal::FromInt(numerator), Decimal::FromInt(denominator), 4)
        .Rescaled(decimals);
}

void FoldIntoSeason(Totals& totals, const GameLine& game, int sign) {
    FoldCommon(totals, game, sign, true);
}

void FoldIntoCareer(Totals& totals, const GameLine& game, int sign) {
    FoldCommon(totals, game, sign, false);
    if (int64_t* bucket = BucketOf(totals, game.game_length)) *bucket += sign * game.counts[kPRuns];
    SumBuckets(totals);
}

void MoveRunsToLength(Totals& career, int64_t runs, int64_t old_length, int64_t new_length) {
    if (int64_t* bucket = BucketOf(career, old_length)) *bucket -= runs;
    if (int64_t* bucket = BucketOf(career, new_length)) *bucket += runs;
    SumBuckets(career);
}

// ERA = runs weighted by game length / innings, with innings = outs / 3 exactly.
Figures SeasonFigures(const Totals& season) {
    Figures figures = BattingFigures(season);
    // Example: a nine-inning season with 10 earned runs over 60 outs (20 innings) gives 3*9*10/60
    // = 4.50.
    figures.era = StoredQuotient(3 * season.game_length * season.counts[kPRuns], season.outs, 2);
    return figures;
}

Figures CareerFigures(const Totals& career) {
    int64_t weighted = 0;
    for (size_t i = 0; i < career.runs_by_length.size(); ++i) {
        // Bucket i holds games of length 6+i. Example: 4 runs in seven-inning games and 6 in
        // nine-inning games weigh 28+54 = 82.
        weighted += (kShortestGame + static_cast<int64_t>(i)) * career.runs_by_length[i];
    }
    Figures figures = BattingFigures(career);
    figures.era = StoredQuotient(3 * weighted, career.outs, 2);
    return figures;
}

}  // namespace data
