#pragma once
// Plotted balls: the rows of SprayCharts, one batted ball of a game each, placed on the
// field picture. The result codes, the quotas a game's batting line sets, the counts of what
// is plotted, and the single-row writes the spray chart makes.

#include <array>
#include <cstdint>
#include <optional>

namespace data {

class RecordBook;
class EngineTable;

// The `Event` codes, in the order of the spray chart's result list: 1 to 4 are hits, 5 to 7
// outs in play. Any other stored value is no result.
enum BallResult : int32_t {
    kSingle = 1,
    kDouble,
    kTriple,
    kHomeRun,
    kGroundOut,
    kFlyOut,
    kLineOut,
};
inline constexpr int kBallResults = 7;

constexpr bool IsBallResult(int32_t code) {
    return code >= kSingle && code <= kLineOut;
}
constexpr bool IsHit(int32_t code) {
    return code >= kSingle && code <= kHomeRun;
}
constexpr bool IsOut(int32_t code) {
    return code >= kGroundOut && code <= kLineOut;
}

// How many balls of each kind a game's batting line allows. Singles are the `Hits` field
// (which holds singles only); outs in play are the at-bats that were neither hits nor
// strikeouts.
struct BallQuotas {
    std::array<int64_t, 4> hits{};  // singles, doubles, triples, home runs
    int64_t outs = 0;

    // The quotas of the current row of the Games table.
    static BallQuotas OfGame(const EngineTable& games);
    int64_t HitQuota() const { return hits[0] + hits[1] + hits[2] + hits[3]; }
    // Every ball the game allows; a line with more hits and strikeouts than at bats allows
    // no outs rather than fewer balls.
    int64_t Total() const { return HitQuota() + (outs > 0 ? outs : 0); }
};

// What is plotted, counted over rows.
struct BallCounts {
    std::array<int64_t, 4> hits{};  // singles, doubles, triples, home runs
    int64_t hits_plotted = 0;
    int64_t outs_plotted = 0;

    // Counts one ball more (`delta` 1) or less (-1); codes outside 1 to 7 count nowhere.
    void Count(int32_t code, int delta = 1);
    bool Any() const { return hits_plotted > 0 || outs_plotted > 0; }
    int64_t Plotted() const { return hits_plotted + outs_plotted; }
    // Whether the result's quota is used up: a hit by its own kind, an out by all outs. A
    // count beyond its quota (a line made smaller) is used up too.
    bool Full(int32_t code, const BallQuotas& quotas) const;
    // Whether the game can take another ball of some kind.
    bool Room(const BallQuotas& quotas) const {
        return hits_plotted < quotas.HitQuota() || outs_plotted < quotas.outs;
    }
};

// Ranges SprayCharts to what the spray chart shows: the current game while SprayByGame is
// set, else the current season's games.
void RangeSprayChartsToView(RecordBook& book);
// Ranges SprayCharts to the current game.
void RangeSprayChartsToGame(RecordBook& book);

// A ball is stored by the top-left corner of its 12 x 12 marker; the point plotted, the
// marker's centre, lies this far right of and below it.
inline constexpr int kMarkerHalf = 6;

// A ball as stored.
struct PlottedBall {
    int32_t event_id = 0;
    int32_t code = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// The ball within the current range; nothing when there is no such row.
std::optional<PlottedBall> FindBall(RecordBook& book, int32_t event_id);
// Inserts a ball of the current game (its season and game filled by the table's defaults)
// and posts it; the table is left on the new row. Returns its EventID. On a failure the
// insert is dropped and the failure passes on.
int32_t PlotBall(RecordBook& book, int32_t code, int32_t x, int32_t y);
// Stores a new place for the ball within the current range; false when there is no such row.
// On a failure the edit is dropped and the failure passes on.
bool MoveBall(RecordBook& book, int32_t event_id, int32_t x, int32_t y);
// Deletes the ball within the current range and returns its code; nothing when there is no
// such row.
std::optional<int32_t> DeleteBall(RecordBook& book, int32_t event_id);

}  // namespace data
