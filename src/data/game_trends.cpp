#include "data/game_trends.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "data/more_statistics.h"
#include "data/query_reads.h"
#include "data/schema_defs.h"
#include "data/statistics.h"
#include "engine/query.h"

namespace data {

namespace {

struct PlayedGame {
    engine::Date date;
    int64_t game_id = 0;
    int32_t opponent_id = 0;
    GameLine line;
};

int64_t SeasonGameLength(engine::Database& db, int32_t season_num) {
    engine::Query season(db, "SELECT GameLength FROM Seasons WHERE SeasonNum = :season");
    season.SetParam("season", engine::Value(season_num));
    season.Open();
    return season.RowCount() > 0 ? IntegerOrZero(season.Get(0, "GameLength")) : 0;
}

std::vector<PlayedGame> GamesInOrder(engine::Database& db, int32_t season_num) {
    engine::Query query(db, "SELECT * FROM Games WHERE SeasonNum = :season");
    query.SetParam("season", engine::Value(season_num));
    query.Open();
    std::vector<PlayedGame> games;
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const engine::QueryValue& date = query.Get(row, "GameDate");
        PlayedGame game;
        game.date = date.IsDate() ? date.AsDate() : engine::Date{};
        game.game_id = IntegerOrZero(query.Get(row, "GameID"));
        game.opponent_id = static_cast<int32_t>(IntegerOrZero(query.Get(row, "OpponentID")));
        for (size_t i = 0; i < kCountedFields.size(); ++i) {
            game.line.counts[i] = IntegerOrZero(query.Get(row, kCountedFields[i]));
        }
        game.line.outs = OutsOf(DecimalOrZero(query.Get(row, "Innings")));
        games.push_back(game);
    }
    std::sort(games.begin(), games.end(), [](const PlayedGame& a, const PlayedGame& b) {
        return std::tie(a.date, a.game_id) < std::tie(b.date, b.game_id);
    });
    return games;
}

// Whether the game's line has any pitching in it.
bool Pitched(const GameLine& line) {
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
    running.game_length = SeasonGameLength(db, season_num);
    std::vector<GameTrend> trends;
    for (const PlayedGame& game : GamesInOrder(db, season_num)) {
        FoldIntoSeason(running, game.line, +1);
        const Figures figures = SeasonFigures(running);
        const MoreFigures more = MoreFiguresOf(running, 0);
        const auto& c = running.counts;

        GameTrend trend;
        trend.date = game.date;
        if (const auto team = teams.find(game.opponent_id); team != teams.end()) {
            trend.opponent = team->second;
        }
        trend.bat_average = Where(c[kAtBats] > 0, figures.bat_average);
        trend.slugging = Where(c[kAtBats] > 0, figures.slugging);
        trend.on_base = Where(c[kAtBats] + c[kWalks] > 0, figures.on_base);
        trend.ops = more.ops;
        if (Pitched(game.line)) {
            trend.era = Where(running.outs > 0, figures.era);
            trend.whip = more.whip;
        }
        trends.push_back(std::move(trend));
    }
    return trends;
}

}  // namespace data
