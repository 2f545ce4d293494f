// The checks of a game entry: each refusal from a game that passes every other check, and the
// order in which they are reported.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "book_fixture.h"
#include "data/game_checks.h"

namespace data::testing {
namespace {

// Fixture with two teams, a user, a 2024 season for the Cubs and one stored game against the Sox
// on July 4. The StoredGames reader is constructed after that game is added, and the date check
// reads it.
class GameChecksTest : public RecordBookTest {
  protected:
    GameChecksTest() {
        cubs = AddTeam("Cubs");
        sox = AddTeam("Sox");
        AddUser("Alice");
        AddSeason("2024", cubs);
        AddGame({.opponent = sox, .day = 4});
        stored = std::make_unique<StoredGames>(*records);
    }

    // A new game on July 5 that passes every check: 3-1, two hits in four at bats, a win.
    void BeginPassingGame() {
        // The false opens a new entry. The AChangedGameKeepsItsOwnDate test passes true to change
        // the stored game instead.
        BeginGameEntry(*records, false);
        FillGame({.opponent = sox, .day = 5, .at_bats = 4, .singles = 2, .won = true});
        // With 3-1 the team wins, so Won agrees with the score. The team's 6 hits cover the
        // player's 2, and the opponent's 4 hits leave room that the "opponent hits" case takes
        // away by setting PHits to 5.
        Set("TeamRuns", 3);
        Set("OppRuns", 1);
        Set("TeamHits", 6);
        Set("OppHits", 4);
    }
    // Writes to the named field of the game row being entered.
    void Set(const char* field, int32_t value) { Games().FieldByName(field).SetValue(value); }

    // Ties are refused unless a test passes true.
    GameRefusal Check(bool ties_allowed = false) {
        return CheckGameEntry(*records, *stored, ties_allowed);
    }

    int32_t cubs = 0;
    int32_t sox = 0;
    std::unique_ptr<StoredGames> stored;
};

// Each case breaks one check: TeamHits 1 is below the 2 singles, Runs or RBI 4 exceed TeamRuns 3,
// PRuns 2 exceeds OppRuns 1, and 3 strikeouts plus 2 singles need 5 of the 4 at bats.
TEST_F(GameChecksTest, EachRefusalOfAnOtherwisePassingGame) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        GameRefusal expected;
    };
    const std::vector<Case> cases = {
        {"passes", [] {}, GameRefusal::kNone},
        {"no date", [this] { Games().FieldByName("GameDate").SetValue(engine::Value()); },
         GameRefusal::kNoDate},
        {"date of a stored game", [this] { FillGame({.opponent = sox, .day = 4, .at_bats = 4}); },
         GameRefusal::kDateTaken},
        {"no opponent", [this] { Games().FieldByName("OpponentID").SetValue(engine::Value()); },
         GameRefusal::kNoOpponent},
        {"own team", [this] { Set("OpponentID", cubs); }, GameRefusal::kOpponentIsTeam},
        {"tie not allowed", [this] { Set("OppRuns", 3); }, GameRefusal::kNeedWinner},
        {"team hits", [this] { Set("TeamHits", 1); }, GameRefusal::kTeamHitsTooLow},
        {"opponent hits", [this] { Set("PHits", 5); }, GameRefusal::kOppHitsTooLow},
        {"team runs below runs", [this] { Set("Runs", 4); }, GameRefusal::kTeamRunsTooLow},
        {"team runs below runs batted in", [this] { Set("RBI", 4); }, GameRefusal::kTeamRunsTooLow},
        {"opponent runs", [this] { Set("PRuns", 2); }, GameRefusal::kOppRunsTooLow},
        {"at bats", [this] { Set("Strikeouts", 3); }, GameRefusal::kAtBatsTooLow},
        {"won and lost", [this] { Games().FieldByName("Lost").SetValue(true); },
         GameRefusal::kWonAndLost},
        {"win in a loss",
         [this] {
             Set("OppRuns", 5);
             Set("PRuns", 0);
         },
         GameRefusal::kWinInALoss},
        {"loss in a win",
         [this] {
             Games().FieldByName("Won").SetValue(false);
             Games().FieldByName("Lost").SetValue(true);
         },
         GameRefusal::kLossInAWin},
    };
    // Each case begins a fresh passing game and cancels it afterwards, so one case's spoiled field
    // never carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginPassingGame();
        c.spoil();
        EXPECT_EQ(Check(), c.expected);
        CancelGame(*records);
    }
}

// Won is cleared for the 3-3 tie. A 0-0 score then passes even with ties refused.
TEST_F(GameChecksTest, TiesAndScorelessGames) {
    BeginPassingGame();
    Set("OppRuns", 3);
    Games().FieldByName("Won").SetValue(false);
    EXPECT_EQ(Check(true), GameRefusal::kNone) << "a tie where ties are allowed";
    Set("TeamRuns", 0);
    Set("OppRuns", 0);
    EXPECT_EQ(Check(false), GameRefusal::kNone) << "0-0 is a game not played out";
    CancelGame(*records);
}

TEST_F(GameChecksTest, AChangedGameKeepsItsOwnDate) {
    BeginGameEntry(*records, true);  // the stored game of July 4
    EXPECT_EQ(Check(), GameRefusal::kNone);
    CancelGame(*records);
}

// Three checks fail here. The team hits refusal wins over the at bats and won-and-lost refusals,
// so team hits is checked first.
TEST_F(GameChecksTest, TheFirstFailingCheckIsReported) {
    BeginPassingGame();
    Set("TeamHits", 1);
    Set("Strikeouts", 3);
    Games().FieldByName("Lost").SetValue(true);
    EXPECT_EQ(Check(), GameRefusal::kTeamHitsTooLow);
    CancelGame(*records);
}

}  // namespace
}  // namespace data::testing
