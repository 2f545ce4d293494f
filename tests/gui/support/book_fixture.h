// A window host and a record book on temporary folders, with one user open in the data
// records, for the tests of windows that work on the shared tables; and the few table steps
// those tests set their data up with. The host opens the real teams window.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "data/record_book.h"
#include "data/game_flows.h"
#include "data/season_team_flows.h"
#include "engine/day_number.h"
#include "games/teams_window.h"
#include "support/gui_harness.h"
#include "support/test_host.h"

class BookFixture {
  public:
    // The data's files go through `fs` (a test's fault-injecting file system, say).
    explicit BookFixture(engine::FileSystem& fs = engine::DefaultFileSystem()) {
        book_ = std::make_unique<data::RecordBook>(folder_.path().toStdString(),
                                                       data::ShellHooks{}, nullptr, fs);
        host_.SetOpener(Opener::Teams, [this] { TeamsWindow::Execute(*book_, host_); });
        addUser("Casey");
    }

    // Another user, made the current one (with no season yet).
    void addUser(const std::string& name) {
        data::EngineTable& users = book_->UserTable();
        users.Insert();
        users.FieldByName("User").SetValue(name);
        users.Post();
    }

    TestHost& host() { return host_; }
    data::RecordBook& records() { return *book_; }
    data::EngineTable& teams() { return book_->TeamsTable(); }
    data::EngineTable& seasons() { return book_->SeasonsTable(); }
    int32_t user_num() { return book_->UserTable().FieldByName("UserNum").AsInteger(); }

    int32_t addTeam(const std::string& name, int32_t used = 0) {
        teams().Insert();
        teams().FieldByName("Name").SetValue(name);
        teams().FieldByName("UsedNum").SetValue(used);
        teams().Post();
        return teams().FieldByName("TeamID").AsInteger();
    }
    // The team's usage count, read by TeamID.
    int32_t teamUsage(int32_t team) {
        return book_->FindTeam(team) ? teams().FieldByName("UsedNum").AsInteger() : -1;
    }

    // A season of the user, saved the way the seasons window saves it; `games` is its
    // usage count.
    int32_t addSeason(const std::string& year, int32_t team, int32_t games = 0) {
        data::BeginSeasonEntry(*book_, std::stoi(year));
        seasons().FieldByName("UsedNum").SetValue(games);
        seasons().FieldByName("TeamID").SetValue(team);
        data::SaveSeason(*book_);
        return seasons().FieldByName("SeasonNum").AsInteger();
    }

    // A game of the current season, saved the way the game results window saves it.
    struct Game {
        int32_t opponent = 0;
        int month = 7;
        int day = 1;
        int32_t teamRuns = 0;
        int32_t oppRuns = 0;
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
    void addGame(const Game& game) {
        data::BeginGameEntry(*book_, false);
        data::EngineTable& games = book_->GamesTable();
        const std::string year = seasons().FieldByName("Year").AsString();
        games.FieldByName("GameDate").SetValue(date(std::stoi(year), game.month, game.day));
        const std::pair<const char*, int32_t> counts[] = {
            {"OpponentID", game.opponent},
            {"TeamRuns", game.teamRuns},
            {"OppRuns", game.oppRuns},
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
        data::SaveGame(*book_);
    }
    static engine::Value date(int year, int month, int day) {
        return engine::Value(engine::Date{
            static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{year, month, day}))});
    }

  private:
    QTemporaryDir folder_;
    TestHost host_;
    std::unique_ptr<data::RecordBook> book_;
};
