/*
 * Sums the user's stored games per opponent. One SQL query groups the Games rows by opponent,
 * Innings value and game length. OpponentLinesOf folds those groups into one OpponentLine per
 * opponent, turning innings into outs and filing earned runs by game length. It then attaches team
 * names and figures. GamesPlayed runs the same path and keeps only the game counts.
 */
#include "data/opponent_lines.h"

#include <algorithm>
#include <map>

#include "data/query_reads.h"
#include "data/schema_defs.h"
#include "engine/query.h"

namespace data {

namespace {

// Only lengths 6 to 9 have an earned-run slot, with kShortestGame as slot 0: a length of 8 goes to
// runs_by_length[2], and other lengths add no runs there.
constexpr int64_t kShortestGame = 6;
constexpr int64_t kLongestGame = 9;

// The summed columns, named after the fields they sum; each group is the games against one
// opponent with one value of Innings and one game length, so that the innings are counted
// in whole outs per game (a sum of .33s would drift off the thirds).
std::string LinesQueryText(bool one_season) {
    // SUM(CAST(TRUE AS SMALLINT)) adds 1 per row, so Games is the number of games in the group.
    std::string text =
        "SELECT OpponentID, Innings, GameLength, "
        "SUM(CAST(TRUE AS SMALLINT)) AS Games, "
        "SUM(CAST(Won AS SMALLINT)) AS Wins, SUM(CAST(Lost AS SMALLINT)) AS Losses";
    for (const char* field : kCountedFields) {
        text += std::string(", SUM(") + field + ") AS " + field;
    }
    text += " FROM Games WHERE PlayerID = :user";
    // The :season parameter is in the text only when there is a season, and GamesQuery binds it
    // under the same condition; the two must agree.
    if (one_season) text += " AND SeasonNum = :season";
    return text + " GROUP BY OpponentID, Innings, GameLength";
}

// The query with the user's and the season's numbers bound as values.
engine::Query GamesQuery(engine::Database& db, std::string text, int32_t user_num,
                         std::optional<int32_t> season) {
    engine::Query query(db, std::move(text));
    query.SetParam("user", engine::Value(user_num));
    if (season) query.SetParam("season", engine::Value(*season));
    query.Open();
    return query;
}

}  // namespace

std::vector<OpponentLine> OpponentLinesOf(engine::Database& db, int32_t user_num,
                                          std::optional<int32_t> season) {
    engine::Query groups = GamesQuery(db, LinesQueryText(season.has_value()), user_num, season);
    std::map<int32_t, OpponentLine> by_opponent;
    for (int64_t row = 0; row < groups.RowCount(); ++row) {
        const auto read = [&](const char* column) {
            return IntegerOrZero(groups.Get(row, column));
        };
        const auto opponent = static_cast<int32_t>(read("OpponentID"));
        // operator[] creates the line on the opponent's first group, and later groups of the same
        // opponent (other Innings values or lengths) add to it.
        OpponentLine& line = by_opponent[opponent];
        line.opponent_id = opponent;
        const int64_t games = read("Games");
        line.games += games;
        Totals& totals = line.totals;
        for (size_t i = 0; i < kCountedFields.size(); ++i)
            totals.counts[i] += read(kCountedFields[i]);
        // Every game of the group has the same Innings value, so that value's outs times the
        // group's games gives the group's outs: 3 games at an Innings worth 7 outs add 21.
        totals.outs += games * OutsOf(DecimalOrZero(groups.Get(row, "Innings")));
        totals.wins += read("Wins");
        totals.losses += read("Losses");
        const int64_t length = read("GameLength");
        if (length >= kShortestGame && length <= kLongestGame) {
            totals.runs_by_length[static_cast<size_t>(length - kShortestGame)] += read("PRuns");
        }
    }
    const std::map<int32_t, std::string> names = TeamNames(db);
    std::vector<OpponentLine> lines;
    for (auto& [opponent, line] : by_opponent) {
        // An opponent missing from TeamNames keeps the empty name.
        if (const auto name = names.find(opponent); name != names.end())
            line.opponent = name->second;
        line.figures = CareerFigures(line.totals);
        lines.push_back(std::move(line));
    }
    // The map yields the lines in ascending opponent id, and the stable sort keeps that order
    // among equal names, such as the empty ones.
    std::stable_sort(lines.begin(), lines.end(), [](const OpponentLine& a, const OpponentLine& b) {
        return a.opponent < b.opponent;
    });
    return lines;
}

int64_t GamesPlayed(engine::Database& db, int32_t user_num, std::optional<int32_t> season) {
    int64_t games = 0;
    for (const OpponentLine& line : OpponentLinesOf(db, user_num, season)) games += line.games;
    return games;
}

}  // namespace data
