// The steps the windows take to add users, teams, seasons and games, done on a record book
// through the data layer's flows, for the tests that set their data up the way a player does.
#pragma once

#include <cstdint>
#include <string>

#include "data/game_flows.h"
#include "data/record_book.h"
#include "data/season_team_flows.h"
#include "engine/day_number.h"

namespace data::testing {

// A game as typed into the game entry dialog; what is left out is zero (or no).
struct GameLine {
    int32_t opponent = 0;
    int month = 7;
    int day = 1;
    int32_t team_runs = 0;
    int32_t opp_runs = 0;
    int32_t at_bats = 0;
    int32_t singles = 0;
    int32_t doubles = 0;
    int32_t triples = 0;
    int32_t home_runs = 0;
    int32_t strikeouts = 0;
    int32_t runs = 0;
    int32_t rbi = 0;
    int32_t walks = 0;
    int32_t stolen_bases = 0;
    int32_t hits_allowed = 0;
    int32_t earned_runs = 0;
    int32_t walks_allowed = 0;
    int32_t strikeouts_pitched = 0;
    const char* innings = "0";
    bool won = false;
    bool lost = false;
};

inline engine::Value DateValue(int year, int month, int day) {
    return engine::Value(engine::Date{
        static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{year, month, day}))});
}

// Adds a user and makes it the current one; returns its UserNum.
inline int32_t AddUser(RecordBook& book, const std::string& name) {
    EngineTable& users = book.UserTable();
    users.Insert();
    users.FieldByName("User").SetValue(name);
    users.Post();
    return users.FieldByName("UserNum").AsInteger();
}

// Adds a team used `used` times; returns its TeamID.
inline int32_t AddTeam(RecordBook& book, const std::string& name, int32_t used = 0) {
    EngineTable& teams = book.TeamsTable();
    teams.Insert();
    teams.FieldByName("Name").SetValue(name);
    teams.FieldByName("UsedNum").SetValue(used);
    teams.Post();
    return teams.FieldByName("TeamID").AsInteger();
}

// The team's usage count, read by TeamID; -1 when there is no such team.
inline int32_t TeamUsage(RecordBook& book, int32_t team) {
    return book.FindTeam(team) ? book.TeamsTable().FieldByName("UsedNum").AsInteger() : -1;
}

// The seasons window's New and Ok for the current user: a season of `year` with `team`,
// games of `game_length` innings, used by `games` games; returns its SeasonNum.
inline int32_t AddSeason(RecordBook& book, const std::string& year, int32_t team,
                         int32_t game_length = 9, int32_t games = 0) {
    EngineTable& seasons = book.SeasonsTable();
    BeginSeasonEntry(book, std::stoi(year));
    seasons.FieldByName("GameLength").SetValue(game_length);
    seasons.FieldByName("UsedNum").SetValue(games);
    seasons.FieldByName("TeamID").SetValue(team);
    SaveSeason(book);
    return seasons.FieldByName("SeasonNum").AsInteger();
}

// Types the line into the Games row being entered, on a date of `year`.
inline void FillGame(RecordBook& book, const GameLine& line, int year) {
    EngineTable& games = book.GamesTable();
    games.FieldByName("GameDate").SetValue(DateValue(year, line.month, line.day));
    const std::pair<const char*, int32_t> counts[] = {
        {"OpponentID", line.opponent},
        {"TeamRuns", line.team_runs},
        {"OppRuns", line.opp_runs},
        {"TeamHits", line.singles + line.doubles + line.triples + line.home_runs},
        {"AtBats", line.at_bats},
        {"Hits", line.singles},
        {"Doubles", line.doubles},
        {"Triples", line.triples},
        {"HR", line.home_runs},
        {"Strikeouts", line.strikeouts},
        {"Runs", line.runs},
        {"RBI", line.rbi},
        {"Walks", line.walks},
        {"StolenBases", line.stolen_bases},
        {"PHits", line.hits_allowed},
        {"PRuns", line.earned_runs},
        {"PWalks", line.walks_allowed},
        {"PStrikeOuts", line.strikeouts_pitched}};
    for (const auto& [field, value] : counts) games.FieldByName(field).SetValue(value);
    games.FieldByName("Innings").SetValue(*engine::Decimal::Parse(line.innings));
    games.FieldByName("Won").SetValue(line.won);
    games.FieldByName("Lost").SetValue(line.lost);
}

// The game results window's New Game (or Change Game, `change`), the entry dialog's Ok and
// the save flow, on a date of `year`.
inline void EnterGame(RecordBook& book, const GameLine& line, int year, bool change = false) {
    BeginGameEntry(book, change);
    FillGame(book, line, year);
    SaveGame(book);
}

}  // namespace data::testing
