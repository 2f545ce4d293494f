// Games with their whole batting and pitching line, saved the way the game results window
// saves them, for the tests of the printed statistics.
#pragma once

#include "support/record_book.h"

struct GameLine {
    int32_t opponent = 0;
    int month = 7;
    int day = 1;
    int32_t atBats = 0;
    int32_t singles = 0;
    int32_t doubles = 0;
    int32_t triples = 0;
    int32_t homeRuns = 0;
    int32_t strikeouts = 0;
    int32_t runs = 0;
    int32_t rbi = 0;
    int32_t walks = 0;
    int32_t stolenBases = 0;
    int32_t hitsAllowed = 0;
    int32_t earnedRuns = 0;
    int32_t walksAllowed = 0;
    int32_t strikeoutsPitched = 0;
    const char* innings = "0";
    bool won = false;
    bool lost = false;
};

// A game of the current season of the current user.
inline void AddGameLine(RecordBook& book, const GameLine& game) {
    data::BeginGameEntry(book.module(), false);
    data::TEngineTable& games = book.module().GamesTable();
    const std::string year = book.seasons().FieldByName("Year").AsString();
    games.FieldByName("GameDate").SetValue(RecordBook::date(std::stoi(year), game.month, game.day));
    const std::pair<const char*, int32_t> counts[] = {
        {"OpponentID", game.opponent},
        {"TeamRuns", game.won ? 1 : 0},
        {"OppRuns", game.lost ? 1 : 0},
        {"TeamHits", game.singles + game.doubles + game.triples + game.homeRuns},
        {"AtBats", game.atBats},
        {"Hits", game.singles},
        {"Doubles", game.doubles},
        {"Triples", game.triples},
        {"HR", game.homeRuns},
        {"Strikeouts", game.strikeouts},
        {"Runs", game.runs},
        {"RBI", game.rbi},
        {"Walks", game.walks},
        {"StolenBases", game.stolenBases},
        {"PHits", game.hitsAllowed},
        {"PRuns", game.earnedRuns},
        {"PWalks", game.walksAllowed},
        {"PStrikeOuts", game.strikeoutsPitched}};
    for (const auto& [field, value] : counts) games.FieldByName(field).SetValue(value);
    games.FieldByName("Innings").SetValue(*engine::Decimal::Parse(game.innings));
    games.FieldByName("Won").SetValue(game.won);
    games.FieldByName("Lost").SetValue(game.lost);
    data::SaveGame(book.module());
}

// Another user, made the current one (with no season yet).
inline void AddUser(RecordBook& book, const std::string& name) {
    data::TEngineTable& users = book.module().UserTable();
    users.Insert();
    users.FieldByName("User").SetValue(name);
    users.Post();
}
