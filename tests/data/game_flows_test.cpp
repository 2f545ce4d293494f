// The stored games the game entry's date check reads, and a failed delete passed on to be
// reported.

#include <gtest/gtest.h>

#include <memory>

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/engine_error.h"
#include "module_fixture.h"

namespace data::testing {
namespace {

using engine::Value;

engine::Date July(int day) {
    return engine::Date{static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 7, day}))};
}

class StoredGamesTest : public ModuleTest {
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
    StoredGames stored(*module);
    EXPECT_TRUE(stored.PlayerHasGameOn("2024", alice, July(4)));
    EXPECT_FALSE(stored.PlayerHasGameOn("2024", alice, July(5))) << "Bob's game";
    EXPECT_TRUE(stored.PlayerHasGameOn("2024", bob, July(5)));
    EXPECT_FALSE(stored.PlayerHasGameOn("2023", alice, July(4)));
    // The game being entered is not stored yet.
    BeginGameEntry(*module, false);
    FillGame({.opponent = cubs, .day = 6});
    EXPECT_FALSE(stored.PlayerHasGameOn("2024", bob, July(6)));
    CancelGame(*module);
}

TEST_F(StoredGamesTest, FailedDeletePassesItsFailureOn) {
    AddGame({.opponent = sox, .day = 4});
    // The game row goes behind the data module's back; deleting it then fails after the
    // counters and totals were changed within the transaction.
    std::unique_ptr<engine::Cursor> games = module->Database().Engine().OpenCursor("Games");
    games->First();
    games->Delete();
    EXPECT_THROW(DeleteGame(*module), engine::EEngineError);
    EXPECT_FALSE(module->Database().InTransaction());
    EXPECT_EQ(TeamUsage(sox), 1);
    EXPECT_EQ(Int(Seasons(), "UsedNum"), 1);
    EXPECT_TRUE(module->TablesIdle());
}

}  // namespace
}  // namespace data::testing
