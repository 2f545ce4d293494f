/*
 * For each game of a season, in the order SeasonGamesOf returns them, the game's line is folded
 * into running totals. The figures of the season so far are then recorded as one trend point, with
 * the date and opponent name. Batting figures come from SeasonFigures and the extra ones from
 * MoreFiguresOf. Each average is left without a value while its denominator is still zero.
 */
#include "data/game_trends.h"

#include <map>

#include "data/more_statistics.h"
#include "data/query_reads.h"
#include "data/season_games.h"
#include "data/statistics.h"

namespace data {

namespace {

// Whether the game's line has any pitching in it.
bool Pitched(const GameLine& line) {
    // Any outs or any pitching count above zero counts as the player having pitched.
    const auto& c = line.counts;
    return line.outs > 0 || c[kPHits] > 0 || c[kPRuns] > 0 || c[kPWalks] > 0 || c[kPStrikeOuts] > 0;
}

std::optional<engine::Decimal> Where(bool has_denominator, const engine::Decimal& figure) {
    if (!has_denominator) return std::nullopt;
    return figure;
}

}  // namespace

std::vector<GameTrend> GameTrendsOf(engine::Database& db, int32_t season_num) {
    const std::map<int32_t, std::string> teams = TeamNames(db);
    Totals running;
    // This is set before any game is folded, so every SeasonFigures call sees the season's game
    // length.
    running.game_length = SeasonGameLength(db, season_num);
    std::vector<GameTrend> trends;
    for (const SeasonGame& game : SeasonGamesOf(db, season_num)) {
        FoldIntoSeason(running, game.line, +1);
        const Figures figures = SeasonFigures(running);
        // Passing 0 games only leaves stolen bases per game without a value; that figure is not
        // used here.
        const MoreFigures more = MoreFiguresOf(running, 0);
        const auto& c = running.counts;

        GameTrend trend;
        // A game without a date gets a default-constructed Date.
        trend.date = game.date.value_or(engine::Date{});
        if (const auto team = teams.find(game.opponent_id); team != teams.end()) {
            trend.opponent = team->second;
        }
        // After a first game with only walks, the batting average has no value but on-base has
        // one.
        trend.bat_average = Where(c[kAtBats] > 0, figures.bat_average);
        trend.slugging = Where(c[kAtBats] > 0, figures.slugging);
        trend.on_base = Where(c[kAtBats] + c[kWalks] > 0, figures.on_base);
        trend.ops = more.ops;
        // Pitching points are set only for games this line pitched, yet they are running figures,
        // so earlier pitching still counts toward them.
        if (Pitched(game.line)) {
            trend.era = Where(running.outs > 0, figures.era);
            trend.whip = more.whip;
        }
        trends.push_back(std::move(trend));
    }
    return trends;
}

}  // namespace data
