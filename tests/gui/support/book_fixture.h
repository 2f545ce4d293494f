// A window host and a record book on temporary folders, with one user open in the data
// records, for the tests of windows that work on the shared tables; and the few table steps
// those tests set their data up with. The host opens the real teams window.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "common/book_steps.h"
#include "data/record_book.h"
#include "games/teams_window.h"
#include "support/gui_harness.h"
#include "support/test_host.h"

class BookFixture {
  public:
    // The data's files go through `fs` (a test's fault-injecting file system, say).
    explicit BookFixture(engine::FileSystem& fs = engine::DefaultFileSystem()) {
        book_ = std::make_unique<data::RecordBook>(folder_.path().toStdString(), data::ShellHooks{},
                                                   nullptr, fs);
        host_.SetOpener(Opener::Teams, [this] { TeamsWindow::Execute(*book_, host_); });
        addUser("Casey");
    }

    // Another user, made the current one (with no season yet).
    void addUser(const std::string& name) { data::testing::AddUser(*book_, name); }

    TestHost& host() { return host_; }
    data::RecordBook& records() { return *book_; }
    data::EngineTable& teams() { return book_->TeamsTable(); }
    data::EngineTable& seasons() { return book_->SeasonsTable(); }
    int32_t user_num() { return book_->UserTable().FieldByName("UserNum").AsInteger(); }

    // The steps of the windows on this book.
    int32_t addTeam(const std::string& name, int32_t used = 0) {
        return data::testing::AddTeam(*book_, name, used);
    }
    int32_t teamUsage(int32_t team) { return data::testing::TeamUsage(*book_, team); }
    // A season of the user; `games` is its usage count.
    int32_t addSeason(const std::string& year, int32_t team, int32_t games = 0) {
        return data::testing::AddSeason(*book_, year, team, 9, games);
    }
    // A game of the current season, on a date of the season's year.
    void addGame(const data::testing::GameLine& game) {
        data::testing::EnterGame(*book_, game, std::stoi(seasons().FieldByName("Year").AsString()));
    }
    static engine::Value date(int year, int month, int day) {
        return data::testing::DateValue(year, month, day);
    }

  private:
    QTemporaryDir folder_;
    TestHost host_;
    std::unique_ptr<data::RecordBook> book_;
};
