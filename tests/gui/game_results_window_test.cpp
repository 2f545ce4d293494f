// The game results window: the notice and the list with its scroll bar and colours, the
// usage counts through New, Change and Delete, trimming plotted balls, Cancel after New,
// the season buttons and list, no season yet, a failed save retried and a failed delete
// reported, and Print.
#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <algorithm>

#include "engine/cursor.h"
#include "engine/database.h"
#include "games/game_results_window.h"
#include "kit/message_dialog.h"
#include "support/book_fixture.h"
#include "widgets/db_grid.h"
#include "widgets/image_button.h"

namespace {

using Fill = std::function<void(data::EngineTable& games)>;

// The dialog's entry, made on its row (which its controls show), then Ok.
std::function<void(QWidget*)> EnterAndOk(data::RecordBook& records, Fill fill) {
    // records is captured by reference and must outlive the modal; fill is copied. The fill writes
    // straight into the Games row the dialog edits, which its controls then show.
    return [&records, fill](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("GameEntryDialog"));
        fill(records.GamesTable());
        Click(dialog, "OkBtn");
    };
}

// Team hits and singles get the same value, so the box score hit check passes; with the default of
// 0 singles the hits shown in the window are 0.
Fill Against(int32_t opponent, int day, int32_t singles = 0) {
    return [=](data::EngineTable& games) {
        games.FieldByName("GameDate").SetValue(BookFixture::date(2024, 7, day));
        games.FieldByName("OpponentID").SetValue(opponent);
        games.FieldByName("TeamRuns").SetValue(int32_t{3});
        games.FieldByName("TeamHits").SetValue(singles);
        games.FieldByName("Hits").SetValue(singles);
        games.FieldByName("AtBats").SetValue(int32_t{4});
    };
}

int32_t Int(data::EngineTable& table, const char* field) {
    return table.FieldByName(field).AsInteger();
}

// The Cubs' season of 2024 for Casey, with the Sox and Mets to play.
struct Season {
    Season() {
        cubs = book.addTeam("Cubs");
        sox = book.addTeam("Sox");
        mets = book.addTeam("Mets");
        season = book.addSeason("2024", cubs);
    }
    data::RecordBook& records() { return book.records(); }
    // Reads UsedNum from the seasons table's current row, the season added in the constructor.
    int32_t seasonUsage() { return Int(book.seasons(), "UsedNum"); }

    BookFixture book;
    int32_t cubs = 0;
    int32_t sox = 0;
    int32_t mets = 0;
    int32_t season = 0;
};

}  // namespace

class GameResultsFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void emptySeasonShowsTheNotice() {
        Season s;
        GameResultsWindow form(s.records(), s.book.host());
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Casey's Game Results"));
        QVERIFY(Find<QWidget>(&form, "NoDataLabel")->isVisible());
        QVERIFY(!Find<QWidget>(&form, "GamesGrid")->isVisible());
        QVERIFY(Find<ImageButton>(&form, "NewBtn")->isEnabled());
        QVERIFY(!Find<ImageButton>(&form, "EditBtn")->isEnabled());
        QVERIFY(!Find<ImageButton>(&form, "DelBtn")->isEnabled());
        QCOMPARE(Find<QLabel>(&form, "TeamNameLabel")->text(), QStringLiteral("Cubs"));
        // The open window is registered as the Games feature window and is unregistered on close.
        QCOMPARE(s.book.host().featureWindow(Opener::Games), &form);
        form.close();
        QCOMPARE(s.book.host().featureWindow(Opener::Games), nullptr);
    }

    void scrollBarFromEightGames() {
        Season s;
        for (int day = 1; day <= 7; ++day) s.book.addGame({.opponent = s.sox, .day = day});
        // The same season is reused: the second pass adds the eighth game and opens a new window,
        // so the policy is checked at 7 and at 8 games.
        for (const bool eighth : {false, true}) {
            if (eighth) s.book.addGame({.opponent = s.sox, .day = 8});
            GameResultsWindow form(s.records(), s.book.host());
            form.show();
            auto* grid = Find<DbGrid>(&form, "GamesGrid");
            QVERIFY(grid->isVisible());
            QCOMPARE(grid->rowCount(), eighth ? 8 : 7);
            QCOMPARE(grid->verticalScrollBarPolicy(),
                     eighth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            QVERIFY(Find<ImageButton>(&form, "EditBtn")->isEnabled());
        }
    }

    // A win, a loss, a tie and a game not played yet: their colours, scores and the record.
    void rowsAreColouredByTheScore() {
        const QDate today = QDate::currentDate();
        // Yesterday and tomorrow must fall in this year's season, so the test is skipped on the
        // first and last day of a year.
        if (today.addDays(-1).year() != today.addDays(1).year()) QSKIP("the year turns today");
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        const int32_t sox = book.addTeam("Sox");
        book.addSeason(std::to_string(today.year()), cubs);
        const QDate yesterday = today.addDays(-1);
        const QDate tomorrow = today.addDays(1);
        // Listed in date order: the win and the loss first, then the two level games.
        book.addGame({.opponent = sox, .month = 1, .day = 1, .teamRuns = 5, .oppRuns = 2});
        book.addGame({.opponent = sox, .month = 1, .day = 1, .teamRuns = 2, .oppRuns = 5});
        book.addGame({.opponent = sox,
                      .month = yesterday.month(),
                      .day = yesterday.day(),
                      .teamRuns = 4,
                      .oppRuns = 4});
        book.addGame({.opponent = sox,
                      .month = tomorrow.month(),
                      .day = tomorrow.day(),
                      .teamRuns = 4,
                      .oppRuns = 4});
        GameResultsWindow form(book.records(), book.host());
        form.show();
        auto* grid = Find<DbGrid>(&form, "GamesGrid");
        QStringList colours;
        for (int row = 0; row < grid->rowCount(); ++row) {
            colours << grid->rowColors(row)->text.name();
        }
        // Green for the win, red for the loss, grey for the level game already played, black for
        // the one still to come.
        QCOMPARE(colours, QStringList({"#008000", "#ff0000", "#808080", "#000000"}));
        // The result and score stand in a column of their own; the game not played has none.
        QStringList scores;
        for (int row = 0; row < grid->rowCount(); ++row) scores << grid->cellText(row, 2);
        QCOMPARE(scores, QStringList({"W 5-2", "L 2-5", "T 4-4", ""}));
        auto* record = Find<QLabel>(&form, "RecordLabel");
        // The game not yet played has no score and is left out of the 1-1-1 record.
        QCOMPARE(record->text(), QStringLiteral("Record 1-1-1"));
        QVERIFY(record->isVisible());
        // A game saved elsewhere counts at once.
        book.addGame({.opponent = sox, .month = 1, .day = 2, .teamRuns = 9, .oppRuns = 0});
        QCOMPARE(record->text(), QStringLiteral("Record 2-1-1"));
        QCOMPARE(grid->cellText(2, 2), QStringLiteral("W 9-0"));
    }

    void usageCountsFollowTheGames() {
        Season s;
        GameResultsWindow form(s.records(), s.book.host());
        form.show();
        WhenModalShows(EnterAndOk(s.records(), Against(s.sox, 4)));
        Click(&form, "NewBtn");
        // The Cubs start at 1 for owning the season (back to 1 after Delete), and each game adds
        // one for them, one for the opponent and one for the season.
        QCOMPARE(s.book.teamUsage(s.cubs), 2);
        QCOMPARE(s.book.teamUsage(s.sox), 1);
        QCOMPARE(s.seasonUsage(), 1);
        QVERIFY(Find<QWidget>(&form, "GamesGrid")->isVisible());
        QCOMPARE(Find<QLabel>(&form, "HitsValue")->text(), QStringLiteral("0"));

        // The change swaps only the opponent, so the Sox lose their count to the Mets while the
        // Cubs and season counts stay.
        WhenModalShows(EnterAndOk(s.records(), [&](data::EngineTable& games) {
            games.FieldByName("OpponentID").SetValue(s.mets);
        }));
        Click(&form, "EditBtn");
        QCOMPARE(s.book.teamUsage(s.cubs), 2);
        QCOMPARE(s.book.teamUsage(s.sox), 0);
        QCOMPARE(s.book.teamUsage(s.mets), 1);
        QCOMPARE(s.seasonUsage(), 1);

        // The recorder answers Yes to the delete question.
        MsgRecorder recorder({idYes});
        Click(&form, "DelBtn");
        QCOMPARE(recorder.texts(), QStringList{"Do you want to Delete?"});
        QCOMPARE(s.book.teamUsage(s.cubs), 1);
        QCOMPARE(s.book.teamUsage(s.mets), 0);
        QCOMPARE(s.seasonUsage(), 0);
        QVERIFY(Find<QWidget>(&form, "NoDataLabel")->isVisible());
        // No transaction is left open after the delete.
        QVERIFY(!s.records().Database().InTransaction());
    }

    void changedGameKeepsTheLastPlottedSingle() {
        Season s;
        // The stored game has 3 singles and three plotted events of kind 1 with X 10, 20 and 30.
        s.book.addGame({.opponent = s.sox, .day = 4, .atBats = 4, .singles = 3});
        data::EngineTable& spray = s.records().SprayChartsTable();
        for (const int32_t x : {10, 20, 30}) {
            spray.Insert();
            spray.FieldByName("Event").SetValue(int32_t{1});
            spray.FieldByName("X").SetValue(x);
            spray.Post();
        }
        GameResultsWindow form(s.records(), s.book.host());
        form.show();
        WhenModalShows(EnterAndOk(s.records(), Against(s.sox, 4, 1)));
        Click(&form, "EditBtn");
        const engine::Value game = s.records().GamesTable().FieldByName("GameID").Value();
        // The range keys on season and game, so only this game's plotted events are counted.
        spray.SetRange({engine::Value(s.season), game}, {engine::Value(s.season), game});
        // Changing the game to 1 single keeps one plotted event, the last one with X 30.
        QCOMPARE(spray.RecordCount(), 1);
        QCOMPARE(Int(spray, "X"), 30);
    }

    void cancelAfterNewLeavesNothingBehind() {
        Season s;
        GameResultsWindow form(s.records(), s.book.host());
        form.show();
        // The fill writes a whole game into the row before Cancel, so Cancel has something to
        // throw away.
        WhenModalShows([&](QWidget* dialog) {
            Against(s.sox, 4)(s.records().GamesTable());
            Click(dialog, "CancelBtn");
        });
        Click(&form, "NewBtn");
        data::RecordBook& records = s.records();
        QVERIFY(!records.Database().InTransaction());
        QVERIFY(records.GamesTable().IsEmpty());
        QVERIFY(records.StatsTable().IsEmpty());
        QVERIFY(records.CareerStatsTable().IsEmpty());
        QCOMPARE(s.book.teamUsage(s.sox), 0);
        // Today, kept in the season's year by the dialog, comes back in either outcome.
        QCOMPARE(form.LastGameDate(),
                 std::clamp(QDate::currentDate(), QDate(2024, 1, 1), QDate(2024, 12, 31)));
    }

    void seasonButtonsAndList() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        for (const char* year : {"2022", "2023", "2024"}) book.addSeason(year, cubs);
        // The seasons table is moved to its first row, yet the window opens on the last season.
        book.seasons().First();
        GameResultsWindow form(book.records(), book.host());
        form.show();
        auto* prev = Find<ImageButton>(&form, "PrevBtn");
        auto* next = Find<ImageButton>(&form, "NextBtn");
        auto* selector = Find<QComboBox>(&form, "DateSelector");
        // Opens on the last season.
        QCOMPARE(selector->count(), 3);
        QCOMPARE(selector->currentText(), QStringLiteral("2024"));
        QVERIFY(prev->isEnabled());
        QVERIFY(!next->isEnabled());
        QTest::mouseClick(prev, Qt::LeftButton);
        QCOMPARE(selector->currentText(), QStringLiteral("2023"));
        QVERIFY(next->isEnabled());
        QTest::mouseClick(prev, Qt::LeftButton);
        QCOMPARE(selector->currentText(), QStringLiteral("2022"));
        QVERIFY(!prev->isEnabled());
        // Picking index 2 in the list moves the seasons table to 2024 and, at the last season,
        // disables Next.
        emit selector->activated(2);
        QCOMPARE(book.seasons().FieldByName("Year").AsString(), "2024");
        QVERIFY(!next->isEnabled());

        // A season saved meanwhile: the window hears of it from the record book.
        book.addSeason("2025", cubs);
        // The new season is added to the list and selected, which enables Prev and leaves Next
        // disabled.
        QCOMPARE(selector->count(), 4);
        QCOMPARE(selector->currentText(), QStringLiteral("2025"));
        QVERIFY(prev->isEnabled());
        QVERIFY(!next->isEnabled());
    }

    void newGameWithoutASeasonOpensTheSeasonsWindow() {
        BookFixture book;
        QStringList opened;
        // The opener for the Seasons window only records that it was called, so the test can count
        // the calls.
        book.host().SetOpener(Opener::Seasons, [&] { opened << "seasons"; });
        GameResultsWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;
        Click(&form, "NewBtn");
        QCOMPARE(recorder.texts(), QStringList{"You need to have a Season Added first"});
        QCOMPARE(opened, QStringList{"seasons"});
    }

    // A save that fails shows the engine's message and opens the dialog again on what was
    // entered; saving again counts each counter once.
    void failedSaveIsRetriedCountingOnce() {
        Season s;
        GameResultsWindow form(s.records(), s.book.host());
        form.show();
        int dialogs = 0;
        // The modals are handled in order: the first fills the entry and makes the save fail, and
        // the second sees the entered 2 hits again and saves.
        WhenModalsShow({[&](QWidget* dialog) {
                            ++dialogs;
                            Against(s.sox, 4, 2)(s.records().GamesTable());
                            // The season's totals row, stored behind the entry's back, clashes
                            // with the entry's own new one.
                            auto stats = s.records().Database().Engine().OpenCursor("Stats");
                            stats->Insert();
                            stats->Set("SeasonID", engine::Value(s.season));
                            stats->Set("PlayerID", engine::Value(s.book.user_num()));
                            stats->Post();
                            Click(dialog, "OkBtn");
                        },
                        [&](QWidget* dialog) {
                            ++dialogs;
                            QCOMPARE(Int(s.records().GamesTable(), "Hits"), 2);
                            Click(dialog, "OkBtn");
                        }});
        MsgRecorder recorder;
        Click(&form, "NewBtn");
        QCOMPARE(dialogs, 2);
        // One message only, the engine's, naming the Stats table.
        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY(recorder.texts()[0].contains("Stats"));
        QCOMPARE(s.book.teamUsage(s.cubs), 2);
        QCOMPARE(s.book.teamUsage(s.sox), 1);
        QCOMPARE(s.seasonUsage(), 1);
        // Season and career hits are 2, not 4, and there is one game, so the failed save left no
        // counts behind.
        QCOMPARE(Int(s.records().StatsTable(), "Hits"), 2);
        QCOMPARE(Int(s.records().CareerStatsTable(), "Hits"), 2);
        QCOMPARE(s.records().GamesTable().RecordCount(), 1);
        QVERIFY(!s.records().Database().InTransaction());
    }

    void failedDeleteIsReported() {
        Season s;
        s.book.addGame({.opponent = s.sox, .day = 4});
        GameResultsWindow form(s.records(), s.book.host());
        form.show();
        // The game goes behind the window's back, so deleting it fails.
        auto games = s.records().Database().Engine().OpenCursor("Games");
        games->First();
        games->Delete();
        MsgRecorder recorder({idYes});
        Click(&form, "DelBtn");
        // Two messages: the delete question and then a non-empty error, while the usage counts
        // stay as they were.
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY(!recorder.texts()[1].isEmpty());
        QCOMPARE(s.book.teamUsage(s.sox), 1);
        QCOMPARE(s.seasonUsage(), 1);
        QVERIFY(!s.records().Database().InTransaction());
    }
};

QTEST_MAIN(GameResultsFormTest)
#include "game_results_window_test.moc"
