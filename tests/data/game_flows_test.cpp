// The stored games the game entry's date check reads, a failed delete passed on to be
// reported, and an entry whose dialog could not be shown left behind by nothing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/engine_error.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

using engine::Value;

engine::Date July(int day) {
    return engine::Date{static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 7, day}))};
}

class StoredGamesTest : public RecordBookTest {
  protected:
    StoredGamesTest() {
        cubs = AddTeam("Cubs");
        sox = AddTeam("Sox");
        alice = AddUser("Alice");
        AddSeason("2024", cubs);
    }

    int32_t cubs = 0;
    int32_t sox = 0;
    int32_t alice = 0;
};

TEST_F(StoredGamesTest, GamesOfThePlayerInTheYear) {
    AddGame({.opponent = sox, .day = 4});
    const int32_t bob = AddUser("Bob");
    AddSeason("2024", sox);
    AddGame({.opponent = cubs, .day = 5});
    StoredGames stored(*records);
    EXPECT_TRUE(stored.PlayerHasGameOn("2024", alice, July(4)));
    EXPECT_FALSE(stored.PlayerHasGameOn("2024", alice, July(5))) << "Bob's game";
    EXPECT_TRUE(stored.PlayerHasGameOn("2024", bob, July(5)));
    EXPECT_FALSE(stored.PlayerHasGameOn("2023", alice, July(4)));
    // The game being entered is not stored yet.
    BeginGameEntry(*records, false);
    FillGame({.opponent = cubs, .day = 6});
    EXPECT_FALSE(stored.PlayerHasGameOn("2024", bob, July(6)));
    CancelGame(*records);
}

TEST_F(StoredGamesTest, FailedDeletePassesItsFailureOn) {
    AddGame({.opponent = sox, .day = 4});
    // The game row goes behind the record book's back; deleting it then fails after the
    // counters and totals were changed within the transaction.
    std::unique_ptr<engine::Cursor> games = records->Database().Engine().OpenCursor("Games");
    games->First();
    games->Delete();
    EXPECT_THROW(DeleteGame(*records), engine::EEngineError);
    EXPECT_FALSE(records->Database().InTransaction());
    EXPECT_EQ(TeamUsage(sox), 1);
    EXPECT_EQ(Int(Seasons(), "UsedNum"), 1);
    EXPECT_TRUE(records->TablesIdle());
}

// A dialog that fails while it is being made: the failure reaches the caller, and the tables
// are as before the entry began, out of any transaction, for New and Change alike.
TEST_F(StoredGamesTest, EntryWhoseDialogFailsIsCancelled) {
    AddGame({.opponent = sox, .day = 4, .at_bats = 3});
    for (const bool change : {false, true}) {
        const int64_t games = Games().RecordCount();
        EXPECT_THROW(ShowGameEntry(*records, change,
                                   []() -> bool { throw std::runtime_error("no dialog"); }),
                     std::runtime_error)
            << change;
        EXPECT_FALSE(records->Database().InTransaction()) << change;
        for (EngineTable* table : {&Games(), &Stats(), &Career()}) {
            EXPECT_EQ(table->State(), DataSetState::kBrowse) << change;
        }
        EXPECT_EQ(Games().RecordCount(), games) << change;
        EXPECT_EQ(Int(Games(), "AtBats"), 3) << change;
    }
    // And an entry shown and accepted stays open for its save.
    EXPECT_TRUE(ShowGameEntry(*records, true, [] { return true; }));
    EXPECT_TRUE(records->Database().InTransaction());
    CancelGame(*records);
}

}  // namespace
}  // namespace data::testing
