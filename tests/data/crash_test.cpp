// Every stored change of several steps is one transaction. The season save (a new season; a
// season given another team and game length), the season delete, the user delete, the game
// save and delete (with the game's row of the throwing log) and the SprayCharts and Profiles
// upgrades are crashed at every write, truncation and sync of the fault file system in turn,
// with and without losing what was not synced; the record book
// reopened on what survived must show every table exactly as before the flow or exactly as after
// it, and every usage counter equal to the references stored. A disk refusing one step instead
// makes the flow fail to its caller, with the tables as before, and saving again then counts once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/profile.h"
#include "data/user_flows.h"
#include "data/workload.h"
#include "engine/engine_error.h"
#include "engine/fault_file_system.h"
#include "engine/row_text.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

using engine::Value;
using engine::testing::FaultFileSystem;

// Each table, the nine and the added ones: its stamp and every row, every field, in primary
// index order.
std::string DumpTables(engine::Database& db) {
    std::string out;
    for (const TableSchema* schema : AllTableSchemas()) {
        const std::string& name = schema->table_name;
        if (!db.TableExists(name)) {
            out += name + " missing\n";
            continue;
        }
        const engine::UserVersion version = db.ReadUserVersion(name);
        out +=
            name + " " + std::to_string(version.major) + "." + std::to_string(version.minor) + "\n";
        std::unique_ptr<engine::Cursor> cursor = db.OpenCursor(name);
        for (cursor->First(); !cursor->Eof(); cursor->Next()) {
            out += engine::testing::RowText(*cursor) + "\n";
        }
    }
    return out;
}

// The tables as the files hold them, read without the record book (which would upgrade or
// make what is missing).
std::string StoredTables(FaultFileSystem& fs, const std::string& folder) {
    engine::Database database("Check", folder, fs);
    return DumpTables(database);
}

// Runs `start` on a copy of `base` crashed at each write, truncation and sync in turn, with
// and without losing what was not synced, and has `check` look at the files that survived.
void ForEachCrashedStart(const FaultFileSystem& base,
                         const std::function<void(FaultFileSystem&)>& start,
                         const std::function<void(FaultFileSystem&)>& check) {
    for (bool power_loss : {false, true}) {
        for (long step = 1;; ++step) {
            SCOPED_TRACE("crash at step " + std::to_string(step) +
                         (power_loss ? " with power loss" : ""));
            FaultFileSystem fs = base.Copy();
            fs.CrashAtStep(step);
            try {
                start(fs);
            } catch (const std::exception&) {
                // The program died here.
            }
            const bool crashed = fs.Crashed();
            if (power_loss) fs.PowerLoss();
            fs.ResetFaults();
            check(fs);
            if (!crashed) break;
        }
    }
}

// Calls `row` on every row of a table.
void ForEachStored(engine::Database& db, const std::string& table,
                   const std::function<void(engine::Cursor&)>& row) {
    std::unique_ptr<engine::Cursor> cursor = db.OpenCursor(table);
    for (cursor->First(); !cursor->Eof(); cursor->Next()) row(*cursor);
}

// A team's UsedNum counts the seasons played for it and the games it was in on either side;
// a season's UsedNum counts its games.
void ExpectCountersMatchReferences(engine::Database& db) {
    std::map<int32_t, int32_t> team_references, season_references;
    ForEachStored(db, "Seasons", [&](engine::Cursor& season) {
        ++team_references[season.Get("TeamID").Integer()];
        season_references[season.Get("SeasonNum").Integer()] += 0;
    });
    ForEachStored(db, "Games", [&](engine::Cursor& game) {
        ++team_references[game.Get("TeamID").Integer()];
        ++team_references[game.Get("OpponentID").Integer()];
        ++season_references[game.Get("SeasonNum").Integer()];
    });
    ForEachStored(db, "Teams", [&](engine::Cursor& team) {
        EXPECT_EQ(team.Get("UsedNum").Integer(), team_references[team.Get("TeamID").Integer()])
            << "team " << team.Get("Name").Text();
    });
    ForEachStored(db, "Seasons", [&](engine::Cursor& season) {
        EXPECT_EQ(season.Get("UsedNum").Integer(),
                  season_references[season.Get("SeasonNum").Integer()])
            << "season " << season.Get("SeasonNum").Integer();
    });
}

// One flow of the windows: `prepare` puts the tables where the window has them (writing
// nothing), `act` makes the change, `expect_restored` checks what the user sees after it failed.
struct Flow {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> act;
    std::function<void()> expect_restored;
};

// Three teams; Alice with a journal entry, a profile, a bullpen in the throwing log, a season
// of 2023 without games and a season of 2024 with two games pitched (one with a plotted ball,
// one with its pitches counted); Bob with a profile, a season and a game.
class DataCrash : public RecordBookTest {
  protected:
    ~DataCrash() override { records.reset(); }  // before the files it runs on
    DataCrash() : RecordBookTest(NotStarted{}) {
        Start(nullptr, &base);
        cubs = AddTeam("Cubs");
        sox = AddTeam("Sox");
        mets = AddTeam("Mets");
        alice = AddUser("Alice");
        Journal().Insert();
        Journal().FieldByName("UserNum").SetValue(alice);
        Journal().FieldByName("Date").SetValue(engine::Date{739000});
        Journal().Post();
        SaveProfile(*records, {.birth_date = engine::Date{737000}, .throws = "R"});
        SaveWorkloadEvent(*records, {.date = engine::Date{739001}, .pitches = 25});
        empty_season = AddSeason("2023", cubs);
        played_season = AddSeason("2024", cubs);
        BeginGameEntry(*records, false);
        FillGame({.opponent = sox, .at_bats = 3, .singles = 1, .earned_runs = 2, .innings = "4"});
        SaveGame(*records, 61);
        Spray().Insert();
        Spray().FieldByName("Event").SetValue(int32_t{1});
        Spray().FieldByName("Y").SetValue(int32_t{80});
        Spray().Post();
        AddGame({.opponent = mets, .day = 2, .at_bats = 4, .earned_runs = 1, .innings = "3"});
        bob = AddUser("Bob");
        SaveProfile(*records, {.positions = "C"});
        AddSeason("2024", sox);
        AddGame({.opponent = cubs, .at_bats = 2});
        records.reset();
    }

    std::string Dump() { return DumpTables(records->Database().Engine()); }
    void ExpectCounters() { ExpectCountersMatchReferences(records->Database().Engine()); }

    void ToUser(int32_t user) { ASSERT_TRUE(Users().Locate("UserNum", Value(user))); }
    void ToSeason(int32_t season) { ASSERT_TRUE(Seasons().Locate("SeasonNum", Value(season))); }

    // The dumps before and after an undisturbed run of the flow.
    std::pair<std::string, std::string> BeforeAndAfter(const Flow& flow) {
        FaultFileSystem fs = base.Copy();
        Start(nullptr, &fs);
        const std::string before = Dump();
        flow.prepare();
        flow.act();
        const std::string after = Dump();
        records.reset();
        return {before, after};
    }

    void CrashAtEveryStep(const Flow& flow) {
        const auto [before, after] = BeforeAndAfter(flow);
        ASSERT_NE(before, after);
        for (bool power_loss : {false, true}) {
            for (long step = 1;; ++step) {
                SCOPED_TRACE(std::string(flow.what) + ": crash at step " + std::to_string(step) +
                             (power_loss ? " with power loss" : ""));
                FaultFileSystem fs = base.Copy();
                Start(nullptr, &fs);
                flow.prepare();
                fs.CrashAtStep(fs.Steps() + step);
                try {
                    flow.act();
                } catch (const std::exception&) {
                    // The program died here.
                }
                records.reset();
                const bool crashed = fs.Crashed();
                if (power_loss) fs.PowerLoss();
                fs.ResetFaults();
                Start(nullptr, &fs);
                const std::string state = Dump();
                EXPECT_TRUE(state == before || state == after) << state;
                ExpectCounters();
                records.reset();
                if (!crashed) break;
            }
        }
    }

    void FailEveryStep(const Flow& flow) {
        const auto [before, after] = BeforeAndAfter(flow);
        for (long step = 1;; ++step) {
            SCOPED_TRACE(std::string(flow.what) + ": step " + std::to_string(step) + " fails");
            FaultFileSystem fs = base.Copy();
            Start(nullptr, &fs);
            flow.prepare();
            fs.FailStep(fs.Steps() + step);
            bool failed = false;
            try {
                flow.act();
            } catch (const engine::EEngineError& error) {
                failed = true;
                EXPECT_EQ(error.Code(), engine::kWriteError);
            } catch (const std::runtime_error&) {
                failed = true;  // the user delete's false
            }
            fs.ResetFaults();
            if (!failed) {
                EXPECT_EQ(Dump(), after);
                records.reset();
                break;
            }
            EXPECT_EQ(Dump(), before);
            ExpectCounters();
            flow.expect_restored();
            flow.act();  // again, on the rows as the failure left them
            EXPECT_EQ(Dump(), after) << "the second attempt";
            ExpectCounters();
            records.reset();
        }
    }

    Flow NewSeason() {
        return {"new season",
                [this] {
                    ToUser(alice);
                    Seasons().Insert();
                    Seasons().FieldByName("GameLength").SetValue(int32_t{9});
                    Seasons().FieldByName("Year").SetValue("2025");
                    Seasons().FieldByName("UsedNum").SetValue(int32_t{0});
                    Seasons().FieldByName("UserNum").SetValue(alice);
                    Seasons().FieldByName("TeamID").SetValue(mets);
                },
                [this] { SaveSeason(*records); },
                [this] {
                    EXPECT_FALSE(records->Database().InTransaction());
                    EXPECT_EQ(Seasons().State(), DataSetState::kInsert);
                    EXPECT_EQ(Text(Seasons(), "Year"), "2025");
                    EXPECT_EQ(Int(Seasons(), "TeamID"), mets);
                }};
    }

    Flow NewTeamAndGameLength() {
        return {"season given another team and game length",
                [this] {
                    ToUser(alice);
                    ToSeason(played_season);
                    Seasons().Edit();
                    Seasons().FieldByName("TeamID").SetValue(sox);
                    Seasons().FieldByName("GameLength").SetValue(int32_t{7});
                },
                [this] { SaveSeason(*records); },
                [this] {
                    EXPECT_FALSE(records->Database().InTransaction());
                    EXPECT_EQ(Seasons().State(), DataSetState::kEdit);
                    EXPECT_EQ(Int(Seasons(), "SeasonNum"), played_season);
                    EXPECT_EQ(Int(Seasons(), "TeamID"), sox);
                    EXPECT_EQ(Int(Seasons(), "GameLength"), 7);
                    EXPECT_EQ(Seasons().FieldByName("TeamID").OldValue(), Value(cubs));
                    EXPECT_EQ(Seasons().FieldByName("GameLength").OldValue(), Value(int32_t{9}));
                }};
    }

    Flow SeasonDelete() {
        return {"season delete",
                [this] {
                    ToUser(alice);
                    ToSeason(empty_season);
                },
                [this] { DeleteSeason(*records); },
                [this] {
                    EXPECT_FALSE(records->Database().InTransaction());
                    EXPECT_EQ(Seasons().State(), DataSetState::kBrowse);
                    EXPECT_EQ(Int(Seasons(), "SeasonNum"), empty_season);
                }};
    }

    Flow UserDelete() {
        return {"user delete", [this] { ToUser(alice); },
                [this] {
                    if (!DeleteUserData(*records)) throw std::runtime_error("Delete Failed");
                },
                [this] {
                    EXPECT_FALSE(records->Database().InTransaction());
                    EXPECT_EQ(Int(Users(), "UserNum"), alice);
                    EXPECT_EQ(Int(Seasons(), "UserNum"), alice);
                    EXPECT_TRUE(records->TablesIdle());
                }};
    }

    // A new game of Alice's 2024 season, entered.
    Flow NewGame() {
        return {"new game",
                [this] {
                    ToUser(alice);
                    ToSeason(played_season);
                    BeginGameEntry(*records, false);
                    FillGame({.opponent = mets,
                              .day = 3,
                              .at_bats = 4,
                              .singles = 2,
                              .earned_runs = 1,
                              .innings = "2.33",
                              .won = true});
                },
                [this] { SaveGame(*records, 38); },
                [this] { ExpectGameEntryBegunAgain(DataSetState::kInsert, 4); }};
    }

    // Alice's first game of 2024, against the Sox with a plotted single, changed to a game
    // against the Mets without a hit: the single is trimmed.
    Flow ChangedGame() {
        return {"changed game",
                [this] {
                    ToUser(alice);
                    ToSeason(played_season);
                    Games().First();
                    BeginGameEntry(*records, true);
                    FillGame({.opponent = mets, .at_bats = 5, .earned_runs = 4, .innings = "4"});
                },
                [this] { SaveGame(*records, 70); },
                [this] {
                    ExpectGameEntryBegunAgain(DataSetState::kEdit, 5);
                    EXPECT_EQ(Games().FieldByName("OpponentID").OldValue(), Value(sox));
                }};
    }

    // After a failed save: the transaction open, the game pending as entered, both totals
    // rows pending as they were before the game was folded in.
    void ExpectGameEntryBegunAgain(DataSetState game_state, int32_t at_bats) {
        EXPECT_TRUE(records->Database().InTransaction());
        EXPECT_EQ(Int(Seasons(), "SeasonNum"), played_season);
        EXPECT_EQ(Games().State(), game_state);
        EXPECT_EQ(Int(Games(), "OpponentID"), mets);
        EXPECT_EQ(Int(Games(), "AtBats"), at_bats);
        EXPECT_EQ(Stats().State(), DataSetState::kEdit);
        EXPECT_EQ(Career().State(), DataSetState::kEdit);
        EXPECT_EQ(Int(Stats(), "AtBats"), 7);
        EXPECT_EQ(Int(Career(), "AtBats"), 7);
    }

    Flow GameDelete() {
        return {"game delete",
                [this] {
                    ToUser(alice);
                    ToSeason(played_season);
                    Games().First();
                },
                [this] { DeleteGame(*records); },
                [this] {
                    EXPECT_FALSE(records->Database().InTransaction());
                    EXPECT_EQ(Int(Seasons(), "SeasonNum"), played_season);
                    EXPECT_EQ(Int(Games(), "OpponentID"), sox);
                    EXPECT_TRUE(records->TablesIdle());
                }};
    }

    FaultFileSystem base;
    int32_t cubs = 0, sox = 0, mets = 0;
    int32_t alice = 0, bob = 0;
    int32_t empty_season = 0, played_season = 0;
};

TEST_F(DataCrash, SeasonSaveIsWholeOrNotAtAll) {
    CrashAtEveryStep(NewSeason());
    CrashAtEveryStep(NewTeamAndGameLength());
}

TEST_F(DataCrash, SeasonDeleteIsWholeOrNotAtAll) {
    CrashAtEveryStep(SeasonDelete());
}

TEST_F(DataCrash, UserDeleteIsWholeOrNotAtAll) {
    CrashAtEveryStep(UserDelete());
}

TEST_F(DataCrash, GameSaveAndDeleteAreWholeOrNotAtAll) {
    CrashAtEveryStep(NewGame());
    CrashAtEveryStep(ChangedGame());
    CrashAtEveryStep(GameDelete());
}

TEST_F(DataCrash, FailedStepReachesTheCallerAndSavingAgainCountsOnce) {
    for (const Flow& flow : {NewSeason(), NewTeamAndGameLength(), SeasonDelete(), UserDelete(),
                             NewGame(), ChangedGame(), GameDelete()}) {
        FailEveryStep(flow);
    }
}

// One table as an older structure left it, every other table current; the start upgrades it.
class UpgradeCrash : public DataCrash {
  protected:
    // Replaces the table of `schema` by one without the `missing` fields, stamped `stamp`,
    // with the rows `fill` inserts.
    void MakeOld(const TableSchema& schema, const std::vector<std::string>& missing,
                 engine::UserVersion stamp, const std::function<void(engine::Cursor&)>& fill) {
        for (const char* ending : {".DAT", ".IDX", ".BLB"}) {
            base.Remove(DataFolder() + "/" + schema.table_name + ending);
        }
        engine::TableDefinition old = schema.definition;
        std::erase_if(old.fields, [&](const engine::FieldDef& field) {
            return std::ranges::find(missing, field.name) != missing.end();
        });
        old.settings.user_version = stamp;
        engine::Database database("Old", DataFolder(), base);
        database.CreateTable(schema.table_name, old);
        std::unique_ptr<engine::Cursor> rows = database.OpenCursor(schema.table_name);
        fill(*rows);
    }

    // A start crashed anywhere leaves the tables as before the upgrade or as after it, and
    // the next start completes it; a start failing at any step leaves them as before.
    void ExpectUpgradeIsOneChangeMadeOnce(const std::string& upgraded_stamp) {
        const std::string before = StoredTables(base, DataFolder());
        FaultFileSystem undisturbed = base.Copy();
        StartAndStop(undisturbed);
        const std::string after = StoredTables(undisturbed, DataFolder());
        ASSERT_NE(before, after);
        ASSERT_NE(after.find(upgraded_stamp), std::string::npos) << after;

        ForEachCrashedStart(
            base, [this](FaultFileSystem& fs) { StartAndStop(fs); },
            [&](FaultFileSystem& fs) {
                const std::string state = StoredTables(fs, DataFolder());
                EXPECT_TRUE(state == before || state == after) << state;
                StartAndStop(fs);
                EXPECT_EQ(StoredTables(fs, DataFolder()), after) << "the next start";
            });
        for (long step = 1;; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + " fails");
            FaultFileSystem fs = base.Copy();
            fs.FailStep(step);
            bool failed = false;
            try {
                Start(nullptr, &fs);
            } catch (const engine::EEngineError&) {
                failed = true;
            }
            records.reset();
            fs.ResetFaults();
            if (!failed) break;
            EXPECT_EQ(StoredTables(fs, DataFolder()), before);
            Start(nullptr, &fs);
            records.reset();
            EXPECT_EQ(StoredTables(fs, DataFolder()), after) << "the next start";
        }
    }
};

// SprayCharts of 3.0 with three plotted balls: the shift of every ball and the new stamp.
TEST_F(UpgradeCrash, SprayChartsShiftAndStampAreOneChangeMadeOnce) {
    MakeOld(SprayChartsSchema(), {}, {3, 0}, [this](engine::Cursor& balls) {
        for (const Value& y : {Value(int32_t{100}), Value(int32_t{0}), Value()}) {
            balls.Insert();
            balls.Set("SeasonNum", Value(played_season));
            balls.Set("Y", y);
            balls.Post();
        }
    });
    ExpectUpgradeIsOneChangeMadeOnce("SprayCharts 3.1");
}

// Profiles of 1.0 with both players' rows: the contact field and the new stamp.
TEST_F(UpgradeCrash, ProfilesContactAndStampAreOneChangeMadeOnce) {
    MakeOld(ProfilesSchema(), {"Contact"}, {1, 0}, [this](engine::Cursor& profiles) {
        for (const auto& [user, positions] : {std::pair{alice, "P"}, std::pair{bob, "C"}}) {
            profiles.Insert();
            profiles.Set("UserNum", Value(user));
            profiles.Set("Positions", Value(std::string(positions)));
            profiles.Post();
        }
    });
    ExpectUpgradeIsOneChangeMadeOnce("Profiles 1.1");
}

// The first start makes the nine tables in an empty folder. A crash anywhere in it leaves a
// folder the next start opens and completes, with every table made once, empty and current.
class FirstStartCrash : public RecordBookTest {
  protected:
    FirstStartCrash() : RecordBookTest(NotStarted{}) {}
    ~FirstStartCrash() override { records.reset(); }  // before the files it runs on
};

TEST_F(FirstStartCrash, NextStartMakesEveryTable) {
    FaultFileSystem undisturbed;
    StartAndStop(undisturbed);
    const std::string made = StoredTables(undisturbed, DataFolder());
    ASSERT_EQ(made.find("missing"), std::string::npos) << made;

    ForEachCrashedStart(
        FaultFileSystem(), [this](FaultFileSystem& fs) { StartAndStop(fs); },
        [&](FaultFileSystem& fs) {
            EXPECT_NO_THROW(StartAndStop(fs));
            EXPECT_EQ(StoredTables(fs, DataFolder()), made) << "the next start";
        });
}

}  // namespace
}  // namespace data::testing
