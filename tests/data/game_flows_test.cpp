// The stored games the game entry's date check reads, and a failed delete passed on to be
// reported.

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

}  // namespace
}  // namespace data::testing
