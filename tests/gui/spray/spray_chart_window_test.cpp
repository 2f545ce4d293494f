// The spray chart window: the notice and the buttons for a season without games, a game with
// nothing to plot and one with nothing plotted yet; plotting within the game's quotas;
// the Season view; the view kept for the run; the heat switch kept in the settings; the
// stored places of clicks and of moved markers with the mouse and the keys; Move, Delete and
// their refusals; the season the window opens on and its Previous and Next; rows that
// vanished behind the window's back; and the marker pool.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QtTest>
#include <algorithm>

#include "data/game_flows.h"
#include "data/plotted_balls.h"
#include "engine/day_number.h"
#include "engine/engine_error.h"
#include "kit/date_format.h"
#include "kit/game_result_color.h"
#include "kit/message_dialog.h"
#include "spray/heat_layer.h"
#include "spray/result_list.h"
#include "spray/spray_chart_window.h"
#include "spray/spray_marker.h"
#include "support/book_fixture.h"
#include "widgets/db_grid.h"
#include "widgets/db_row_selector.h"
#include "widgets/image_button.h"
#include "widgets/shaped_image.h"

namespace {

using Mode = SprayChartWindow::Mode;

// One game's batting line as addGame stores it; members left out of a designated initializer stay
// zero, so Line{} is a game with no at-bats. The tests below expect the balls to plot to be the
// at-bats less the strikeouts: 5 at-bats with 1 strikeout give "Plotted 1 of 4".
struct Line {
    int32_t at_bats = 0;
    int32_t singles = 0;
    int32_t doubles = 0;
    int32_t triples = 0;
    int32_t home_runs = 0;
    int32_t strikeouts = 0;
};

// A user with one team, an opponent and seasons; games are saved as the game windows save
// them, balls plotted straight into the table.
class SprayBook : public BookFixture {
  public:
    // team_ is declared before rival_, so the user's team is added before the opponent; every
    // season belongs to team_ and every game is played against rival_.
    SprayBook() : team_(addTeam("Cubs")), rival_(addTeam("Sox")) {}

    // Each season created here belongs to the user's team, so the window's season list holds
    // exactly the seasons added through this call.
    int32_t addSeasonOf(const std::string& year) { return addSeason(year, team_); }

    // Saves one game through the same steps a game window uses: begin the entry, fill the fields,
    // save. The game falls on 2024-07-<day>, so days 1 to 31 are the only valid values. It is
    // added to the season made most recently, and it becomes the games table's current row.
    int32_t addGame(const Line& line, int day = 1) {
        data::RecordBook& data = records();
        data::BeginGameEntry(data, false);
        data::EngineTable& games = data.GamesTable();
        // The date is stored as a day number wrapped in engine::Date, the form the GameDate field
        // takes here and in gameListColoursFollowTheScore.
        games.FieldByName("GameDate")
            .SetValue(engine::Date{
                static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 7, day}))});
        games.FieldByName("OpponentID").SetValue(rival_);
        games.FieldByName("AtBats").SetValue(line.at_bats);
        // The singles count is written to the Hits field as it stands, and the double, triple and
        // home-run counts go to their own fields.
        games.FieldByName("Hits").SetValue(line.singles);
        games.FieldByName("Doubles").SetValue(line.doubles);
        games.FieldByName("Triples").SetValue(line.triples);
        games.FieldByName("HR").SetValue(line.home_runs);
        games.FieldByName("Strikeouts").SetValue(line.strikeouts);
        // Every game here ends 2-1 to the user's team, which is why the game list reads "W 2-1" in
        // seasonViewShowsTheWholeSeasonAndPlotsNothing.
        games.FieldByName("TeamRuns").SetValue(2);
        games.FieldByName("OppRuns").SetValue(1);
        data::SaveGame(data);
        // Read after SaveGame, from the row just saved, which is still the current one.
        return games.FieldByName("GameID").AsInteger();
    }

    // Plots a ball on the current game and returns its EventID.
    int32_t plot(int32_t code, int32_t x, int32_t y) {
        // The spray table is narrowed to the current game first, so the ball belongs to the game
        // added last by addGame, whatever range the table held before.
        data::RangeSprayChartsToGame(records());
        return data::PlotBall(records(), code, x, y);
    }

    // Looks up a ball in the table, not on the screen, so a test can tell what was stored apart
    // from what a marker shows. The range is dropped so a ball of any game can be found, then set
    // back to the window's view; an empty result means no row has that EventID, for example after
    // a delete.
    std::optional<data::PlottedBall> stored(int32_t eventId) {
        records().SprayChartsTable().CancelRange();
        std::optional<data::PlottedBall> ball = data::FindBall(records(), eventId);
        data::RangeSprayChartsToView(records());
        return ball;
    }

  private:
    // The user's team, which owns every season made by addSeasonOf.
    int32_t team_;
    // The single opponent of every game, which is why every marker tip and plotted label reads
    // "Sox".
    int32_t rival_;
};

// (EventID, place) of the markers shown.
std::vector<std::pair<int32_t, QPoint>> Shown(const SprayChartWindow& form) {
    // Hidden markers are skipped, because the window keeps a pool of markers larger than the balls
    // shown (see thePoolGrowsToTheRowsAndFlippingMakesNoMarkers).
    std::vector<std::pair<int32_t, QPoint>> shown;
    for (const SprayMarker* marker : form.markers()) {
        if (!marker->isHidden()) shown.emplace_back(marker->tag(), marker->pos());
    }
    // Sorted by EventID so the comparisons do not depend on the order of the marker pool; EventIDs
    // grow with each plot, so the ball plotted first comes first.
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return shown;
}

// Returns the first visible marker tagged with the EventID, or nullptr when none is shown; a
// hidden pool marker with the same tag is ignored.
SprayMarker* MarkerOf(const SprayChartWindow& form, int32_t eventId) {
    for (SprayMarker* marker : form.markers()) {
        if (!marker->isHidden() && marker->tag() == eventId) return marker;
    }
    return nullptr;
}

// Finds the button by object name; Find is given the form, so only that window's buttons are
// found.
bool Enabled(QWidget* form, const char* button) {
    return Find<ImageButton>(form, button)->isEnabled();
}

// Which of New, Move and Delete are enabled, as "NMD" with "-" for a disabled one.
QString NewMoveDelete(QWidget* form) {
    // For example, with New disabled and Move and Delete enabled this gives "-MD"; "---" means all
    // three are off.
    return QString(Enabled(form, "NewBtn") ? 'N' : '-') + (Enabled(form, "MoveBtn") ? 'M' : '-') +
           (Enabled(form, "DelBtn") ? 'D' : '-');
}

// The prompt label that tells the user what the current mode expects next; it is empty while idle
// in the Game view.
QString Prompt(QWidget* form) {
    return Find<QLabel>(form, "MsgLabel")->text();
}

// The notice that stands in for the chart when there is nothing to plot, or nothing plotted yet.
QLabel* Notice(QWidget* form) {
    return Find<QLabel>(form, "NoDataLabel");
}

// The point is in skinFace coordinates. The tests show a click becoming the marker's top-left
// corner 6 pixels up and left, so the click is the marker's centre: a click at (200, 150) stores
// (194, 144), and one at (3, 2) stores (-3, -4).
void ClickField(SprayChartWindow& form, QPoint at) {
    QTest::mouseClick(form.skinFace(), Qt::LeftButton, {}, at);
}

// Result codes start at 1 and list rows at 0, so code c is row c - 1; the click lands at the
// centre of that row.
void ChooseResult(QWidget* form, int32_t code) {
    auto* list = Find<ResultList>(form, "EventSelector");
    QTest::mouseClick(list, Qt::LeftButton, {}, list->itemRect(code - 1).center());
}

// The order matters: New enters plotting, the chosen result arms the field, and only then does a
// field click plot.
void PlotWithTheMouse(SprayChartWindow& form, int32_t code, QPoint at) {
    Click(&form, "NewBtn");
    ChooseResult(&form, code);
    ClickField(form, at);
}

// A real mouse click rather than setChecked, so the view changes through the same signal a user
// would send.
void PickView(QWidget* form, const char* view) {
    QTest::mouseClick(Find<QAbstractButton>(form, view), Qt::LeftButton);
}

// Keys go to the focused widget when it belongs to this window, as a user's keys would; with focus
// elsewhere or on no widget they go to the form itself. The key is passed as int so the data rows
// can carry it in an int column.
void Press(SprayChartWindow& form, int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr && focused->window() == &form ? focused : &form,
                    static_cast<Qt::Key>(key), modifiers);
}

}  // namespace

class SprayChartFormTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before any slot; every slot after it builds its own SprayBook, and with it its own
    // records and host.
    void initTestCase() { InitShellForTests(); }

    // The window title carries the user's name, and creating and showing the window is enough for
    // the host to return it as the Spray feature window.
    void seasonWithoutGamesHasNothingToPlot() {
        SprayBook book;
        book.addSeasonOf("2024");
        SprayChartWindow form(book.records(), book.host());
        form.show();
        QVERIFY(Notice(&form)->isVisible());
        QCOMPARE(Notice(&form)->text(), QString("No Games to Plot Yet"));
        QVERIFY(!Find<DbGrid>(&form, "GameGrid")->isVisible());
        QCOMPARE(NewMoveDelete(&form), QString("---"));
        QCOMPARE(form.windowTitle(), QString("Casey's Batter Spray Chart"));
        QCOMPARE(book.host().featureWindow(Opener::Spray), &form);
    }

    // Game 1 is three strikeouts, so it has no ball in play: no notice and no New. Game 2 has two
    // balls and none plotted, so only New is enabled. Row 0 of the grid is game 1, as the
    // Strikeouts check on the games table shows.
    void noticeFollowsWhatTheGameHasToPlot() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 3, .strikeouts = 3}, 1);  // nothing in play
        book.addGame({.at_bats = 2, .singles = 1}, 2);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        auto* games = Find<DbGrid>(&form, "GameGrid");
        QVERIFY(games->isVisible());

        games->setCurrentIndex(games->model()->index(0, 0));
        QCOMPARE(book.records().GamesTable().FieldByName("Strikeouts").AsInteger(), 3);
        QVERIFY(!Notice(&form)->isVisible());
        QCOMPARE(NewMoveDelete(&form), QString("---"));

        games->setCurrentIndex(games->model()->index(1, 0));
        QVERIFY(Notice(&form)->isVisible());
        QCOMPARE(Notice(&form)->text(), QString("No Info Entered Yet\nClick New To Add"));
        QCOMPARE(NewMoveDelete(&form), QString("N--"));
        Click(&form, "NewBtn");
        QVERIFY(!Notice(&form)->isVisible());
        QCOMPARE(form.mode(), Mode::kPlotting);
        QCOMPARE(Prompt(&form), QString("Select a hitting result from the list"));
        // While plotting, only Cancel stays enabled; the game grid and the view selector are
        // disabled too, so neither the game nor the view can change under an unfinished plot.
        for (const char* off : {"NewBtn", "MoveBtn", "DelBtn", "OkBtn", "PrevBtn", "NextBtn"}) {
            QVERIFY2(!Enabled(&form, off), off);
        }
        QVERIFY(Enabled(&form, "CancelBtn"));
        QVERIFY(!games->isEnabled());
        QVERIFY(!Find<QWidget>(&form, "ViewSelector")->isEnabled());

        Click(&form, "CancelBtn");
        QCOMPARE(form.mode(), Mode::kIdle);
        QVERIFY(Notice(&form)->isVisible());
    }

    // Line of 5 at-bats with a single, a double and a strikeout: two hits and two outs in play.
    // The double is plotted before the window opens, so its quota is already met when the window
    // shows it.
    void plottingStaysWithinTheLine() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 5, .singles = 1, .doubles = 1, .strikeouts = 1});
        const int32_t firstDouble = book.plot(data::kDouble, 100, 100);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        auto* results = Find<ResultList>(&form, "EventSelector");
        const QColor black(Qt::black);
        auto* plotted = Find<QLabel>(&form, "PlottedLabel");
        // Two hits and two outs in play: four balls, one of them plotted.
        QCOMPARE(plotted->text(), QString("vs Sox\nPlotted 1 of 4"));
        QVERIFY(plotted->isVisible());

        Click(&form, "NewBtn");
        // The double's item is drawn in a colour other than black, and triples and home runs,
        // absent from the line, are greyed.
        QVERIFY(results->itemColor(data::kDouble - 1) != black);
        QCOMPARE(results->itemColor(data::kSingle - 1), black);
        QVERIFY(results->isGreyed(data::kTriple - 1) && results->isGreyed(data::kHomeRun - 1));
        ChooseResult(&form, data::kDouble);
        // Choosing the used-up double is not taken: the prompt stays, the cursor stays an arrow,
        // and the click at (50, 50) plots nothing.
        QCOMPARE(Prompt(&form), QString("Select a hitting result from the list"));
        QCOMPARE(form.skinFace()->cursor().shape(), Qt::ArrowCursor);
        ClickField(form, {50, 50});
        QCOMPARE(Shown(form).size(), size_t{1});

        ChooseResult(&form, data::kSingle);
        ChooseResult(&form, data::kGroundOut);  // the last choice counts
        // Only a result still within its quota arms the field, shown by the prompt and the cross
        // cursor.
        QCOMPARE(Prompt(&form), QString("Click on Field to Plot"));
        QCOMPARE(form.skinFace()->cursor().shape(), Qt::CrossCursor);
        ClickField(form, {200, 150});
        QCOMPARE(form.mode(), Mode::kIdle);
        const auto shown = Shown(form);
        QCOMPARE(shown.size(), size_t{2});
        QCOMPARE(shown[0], std::make_pair(firstDouble, QPoint(100, 100)));
        const std::optional<data::PlottedBall> out = book.stored(shown[1].first);
        QVERIFY(out);
        QCOMPARE(out->code, data::kGroundOut);
        // The click at (200, 150) is stored as (194, 144), the 6-pixel shift from the click to the
        // marker's corner, and the marker sits at the same place.
        QCOMPARE(QPoint(out->x, out->y), QPoint(194, 144));
        QCOMPARE(shown[1].second, QPoint(194, 144));
        QCOMPARE(plotted->text(), QString("vs Sox\nPlotted 2 of 4"));

        // One out of two plotted: the outs are not used up yet.
        Click(&form, "NewBtn");
        // With one of the two outs in play plotted, all three out kinds still read black, because
        // they share one quota.
        for (int32_t code : {data::kGroundOut, data::kFlyOut, data::kLineOut}) {
            QCOMPARE(results->itemColor(code - 1), black);
        }
        ChooseResult(&form, data::kLineOut);
        ClickField(form, {300, 150});
        Click(&form, "NewBtn");
        // Once both outs are plotted, every out kind is greyed, and only the single is left.
        for (int32_t code : {data::kGroundOut, data::kFlyOut, data::kLineOut}) {
            QVERIFY(results->isGreyed(code - 1));
        }
        // The last ball the line allows.
        ChooseResult(&form, data::kSingle);
        ClickField(form, {250, 250});
        QCOMPARE(form.mode(), Mode::kIdle);
        // With 4 of 4 plotted, New is disabled while Move and Delete stay enabled.
        QCOMPARE(NewMoveDelete(&form), QString("-MD"));
        QCOMPARE(results->itemColor(data::kSingle - 1), black);
        QCOMPARE(Shown(form).size(), size_t{4});
        QCOMPARE(plotted->text(), QString("vs Sox\nPlotted 4 of 4"));
    }

    // A stored place may go below zero: the click at (3, 2) gives (-3, -4) through the same
    // 6-pixel shift.
    void aClickNearTheEdgeStoresANegativePlace() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 1, .singles = 1});
        SprayChartWindow form(book.records(), book.host());
        form.show();
        PlotWithTheMouse(form, data::kSingle, {3, 2});
        const auto shown = Shown(form);
        QCOMPARE(shown.size(), size_t{1});
        const std::optional<data::PlottedBall> ball = book.stored(shown[0].first);
        QVERIFY(ball);
        QCOMPARE(ball->x, -3);
        QCOMPARE(ball->y, -4);
    }

    // The Season view's heat switch draws hits warm and outs cool under the markers; every
    // marker's tip names its result, and in the Season view its game's date and opponent.
    void heatMapAndMarkerTips() {
        // Game 1 has two singles close together, and game 2 on day 5 has one ground out far from
        // them. In the Game view the heat switch is off, and the tip names only the result.
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 3, .singles = 2}, 1);
        const int32_t single = book.plot(data::kSingle, 100, 100);
        book.plot(data::kSingle, 104, 98);
        book.addGame({.at_bats = 2}, 5);
        const int32_t out = book.plot(data::kGroundOut, 400, 300);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        auto* heat = Find<QCheckBox>(&form, "HeatChoice");
        auto* layer = Find<HeatLayer>(&form, "HeatLayer");
        QVERIFY(!heat->isEnabled());
        QCOMPARE(MarkerOf(form, out)->toolTip(), QStringLiteral("ground out"));

        PickView(&form, "SeasonView");
        QVERIFY(heat->isEnabled());
        QVERIFY(!layer->isVisible());
        // Dates in tips follow ShortDateFormat, so the expected text is built the same way rather
        // than written out.
        const auto day = [](int d) { return QDate(2024, 7, d).toString(ShortDateFormat()); };
        QCOMPARE(MarkerOf(form, single)->toolTip(), "single\n" + day(1) + " against Sox");
        QCOMPARE(MarkerOf(form, out)->toolTip(), "ground out\n" + day(5) + " against Sox");

        heat->click();
        QVERIFY(layer->isVisible());
        const QImage& picture = layer->picture();
        // The singles' centres are (106, 106) and (110, 104), their corners plus 6, so (108, 105)
        // lies midway between them; (406, 306) is the ground out's centre.
        const QColor hits = picture.pixelColor(108, 105);  // between the two singles' centres
        const QColor outs = picture.pixelColor(406, 306);
        QVERIFY2(hits.alpha() > 100 && hits.red() > hits.blue(),
                 qPrintable(hits.name(QColor::HexArgb)));
        QVERIFY2(outs.alpha() > 100 && outs.blue() > outs.red(),
                 qPrintable(outs.name(QColor::HexArgb)));
        // A point far from every ball stays fully transparent, so the map colours only near balls.
        QCOMPARE(picture.pixelColor(250, 450).alpha(), 0);  // far from every ball
        // The markers stay on top of the map.
        QCOMPARE(form.childAt(QPoint(406, 306)), MarkerOf(form, out));

        PickView(&form, "GameView");
        QVERIFY(!heat->isEnabled());
        QVERIFY(!layer->isVisible());
    }

    // The heat switch is kept in the settings file: the next opening, and the next run, show
    // the Season view's map at once; switched off, it stays off.
    void heatSwitchIsKept() {
        // In the first pass the switch starts off and is turned on; in the second it starts on,
        // kept from the first, and is turned off. The inner scope destroys the window before
        // restart, and the host restart then stands for the next run reading the settings again.
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 1, .singles = 1}, 1);
        book.plot(data::kSingle, 100, 100);
        for (bool on : {true, false}) {
            {
                SprayChartWindow form(book.records(), book.host());
                form.show();
                PickView(&form, "SeasonView");
                auto* heat = Find<QCheckBox>(&form, "HeatChoice");
                QCOMPARE(heat->isChecked(), !on);
                heat->click();
            }
            book.host().restart();
            SprayChartWindow reopened(book.records(), book.host());
            reopened.show();
            PickView(&reopened, "SeasonView");
            QCOMPARE(Find<QCheckBox>(&reopened, "HeatChoice")->isChecked(), on);
            QCOMPARE(Find<HeatLayer>(&reopened, "HeatLayer")->isVisible(), on);
        }
    }

    // Games 1 and 2 each have one ball, and game 3, the current game when the window opens, has
    // none; so the Game view opens on the notice with no markers.
    void seasonViewShowsTheWholeSeasonAndPlotsNothing() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 2, .singles = 1}, 1);
        const int32_t a = book.plot(data::kSingle, 10, 20);
        book.addGame({.at_bats = 2, .singles = 1}, 2);
        const int32_t b = book.plot(data::kFlyOut, 30, 40);
        book.addGame({.at_bats = 2, .singles = 1}, 3);  // nothing plotted
        SprayChartWindow form(book.records(), book.host());
        form.show();
        QVERIFY(Notice(&form)->isVisible());
        QVERIFY(Shown(form).empty());

        PickView(&form, "SeasonView");
        // The Season view turns off the by-game range in the record book, so the markers come from
        // every game of the season.
        QVERIFY(!book.records().SprayByGame());
        QCOMPARE(Shown(form),
                 (std::vector<std::pair<int32_t, QPoint>>{{a, {10, 20}}, {b, {30, 40}}}));
        QCOMPARE(NewMoveDelete(&form), QString("---"));
        QCOMPARE(Prompt(&form), QString("Plotting not allowed in Season Mode"));
        QVERIFY(!Notice(&form)->isVisible());
        // The count is of one game's balls; the Season view has none to show.
        QVERIFY(!Find<QLabel>(&form, "PlottedLabel")->isVisible());
        // Moving through the games changes nothing in the Season view.
        auto* games = Find<DbGrid>(&form, "GameGrid");
        // Selecting game 1 in the Season view leaves both markers shown.
        games->setCurrentIndex(games->model()->index(0, 0));
        QCOMPARE(Shown(form).size(), size_t{2});

        PickView(&form, "GameView");
        QCOMPARE(Shown(form), (std::vector<std::pair<int32_t, QPoint>>{{a, {10, 20}}}));
        // Back in the Game view, game 1 shows only its own ball; its 2 at-bats with no strikeout
        // give 2 balls to plot, so "1 of 2", and New, Move and Delete are all enabled.
        QCOMPARE(Find<QLabel>(&form, "PlottedLabel")->text(), QString("vs Sox\nPlotted 1 of 2"));
        // The game list gives each game's result and score.
        QCOMPARE(games->cellText(0, 1), QString("W 2-1"));
        QCOMPARE(Prompt(&form), QString());
        QCOMPARE(NewMoveDelete(&form), QString("NMD"));
    }

    // The window is made active before focusing the Game button, so the key reaches it; Down moves
    // the choice to the Season view, as a move by mouse would.
    void arrowKeysChangeTheView() {
        SprayBook book;
        book.addSeasonOf("2024");
        SprayChartWindow form(book.records(), book.host());
        form.show();
        auto* game = Find<QAbstractButton>(&form, "GameView");
        QApplication::setActiveWindow(&form);
        game->setFocus();
        QTest::keyClick(game, Qt::Key_Down);
        QVERIFY(Find<QAbstractButton>(&form, "SeasonView")->isChecked());
        QVERIFY(!book.records().SprayByGame());
        QCOMPARE(Prompt(&form), QString("Plotting not allowed in Season Mode"));
    }

    // Within one SprayBook the chosen view carries to the next window, even one not shown yet; a
    // new SprayBook, standing for a new run, starts on the Game view. Exit hides the window and
    // the host forgets it.
    void theViewLastsForTheRunButNotBeyond() {
        {
            SprayBook book;
            book.addSeasonOf("2024");
            {
                SprayChartWindow form(book.records(), book.host());
                form.show();
                QVERIFY(Find<QAbstractButton>(&form, "GameView")->isChecked());
                PickView(&form, "SeasonView");
                Click(&form, "ExitBtn");
                QVERIFY(!form.isVisible());
                QCOMPARE(book.host().featureWindow(Opener::Spray), nullptr);
            }
            SprayChartWindow again(book.records(), book.host());
            QVERIFY(Find<QAbstractButton>(&again, "SeasonView")->isChecked());
        }
        SprayBook nextRun;
        SprayChartWindow form(nextRun.records(), nextRun.host());
        QVERIFY(Find<QAbstractButton>(&form, "GameView")->isChecked());
    }

    // Move needs a marker chosen first: a field click with none chosen does nothing, and Ok stays
    // off until a marker is clicked.
    void movingWithTheMouseOkStoresAndCancelPutsBack() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 2, .singles = 2});
        const int32_t a = book.plot(data::kSingle, 100, 100);
        const int32_t b = book.plot(data::kSingle, 200, 200);
        SprayChartWindow form(book.records(), book.host());
        form.show();

        Click(&form, "MoveBtn");
        QCOMPARE(form.mode(), Mode::kMoving);
        QCOMPARE(Prompt(&form), QString("Click the Item on the field you want"));
        QCOMPARE(form.skinFace()->cursor().shape(), Qt::CrossCursor);
        QVERIFY(!Enabled(&form, "OkBtn"));
        ClickField(form, {50, 50});  // nothing selected: nothing moves
        QCOMPARE(Shown(form)[0].second, QPoint(100, 100));
        QTest::mouseClick(MarkerOf(form, a), Qt::LeftButton);
        QVERIFY(Enabled(&form, "OkBtn"));
        QCOMPARE(Prompt(&form), QString("Click at new positon or use arrow keys to move it"));
        QCOMPARE(MarkerOf(form, a)->cursor().shape(), Qt::SizeAllCursor);
        ClickField(form, {300, 310});
        // The click at (300, 310) moves the marker to (294, 304) on screen only; Cancel then puts
        // it back at its stored (100, 100), and the table still holds x 100.
        QCOMPARE(MarkerOf(form, a)->pos(), QPoint(294, 304));
        Click(&form, "CancelBtn");
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(MarkerOf(form, a)->pos(), QPoint(100, 100));
        QCOMPARE(MarkerOf(form, a)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(book.stored(a)->x, 100);

        Click(&form, "MoveBtn");
        QTest::mouseClick(MarkerOf(form, a), Qt::LeftButton);
        ClickField(form, {300, 310});
        // Another marker chosen before Ok: the first goes back to its stored place.
        QTest::mouseClick(MarkerOf(form, b), Qt::LeftButton);
        QCOMPARE(MarkerOf(form, a)->pos(), QPoint(100, 100));
        ClickField(form, {400, 20});
        Click(&form, "OkBtn");
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(MarkerOf(form, b)->pos(), QPoint(394, 14));
        QCOMPARE(QPoint(book.stored(b)->x, book.stored(b)->y), QPoint(394, 14));
        QCOMPARE(QPoint(book.stored(a)->x, book.stored(a)->y), QPoint(100, 100));
    }

    // The rows show the marker's top-left corner kept within -5 to 547 across and -5 to 563 down.
    // A plain key moves 1 pixel, Ctrl moves 10, and a move that would pass a limit is refused
    // whole rather than cut short: Ctrl+Right at 540 stays at 540 instead of going to 547, while
    // Ctrl+Down at 553 reaches exactly 563.
    void arrowKeysKeepTheCentreInsideTheField_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("left by one")
            << QPoint(100, 100) << int(Qt::Key_Left) << false << QPoint(99, 100);
        QTest::newRow("left at -5 stays")
            << QPoint(-5, 100) << int(Qt::Key_Left) << false << QPoint(-5, 100);
        QTest::newRow("up at -5 stays")
            << QPoint(100, -5) << int(Qt::Key_Up) << false << QPoint(100, -5);
        QTest::newRow("ctrl+up by ten")
            << QPoint(100, 100) << int(Qt::Key_Up) << true << QPoint(100, 90);
        QTest::newRow("right at 547 stays")
            << QPoint(547, 100) << int(Qt::Key_Right) << false << QPoint(547, 100);
        QTest::newRow("right at 540")
            << QPoint(540, 100) << int(Qt::Key_Right) << false << QPoint(541, 100);
        QTest::newRow("ctrl+right at 540 stays")
            << QPoint(540, 100) << int(Qt::Key_Right) << true << QPoint(540, 100);
        QTest::newRow("down at 563 stays")
            << QPoint(100, 563) << int(Qt::Key_Down) << false << QPoint(100, 563);
        QTest::newRow("ctrl+down at 553")
            << QPoint(100, 553) << int(Qt::Key_Down) << true << QPoint(100, 563);
    }

    void arrowKeysKeepTheCentreInsideTheField() {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(bool, ctrl);
        QFETCH(QPoint, to);
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 1, .singles = 1});
        const int32_t ball = book.plot(data::kSingle, from.x(), from.y());
        SprayChartWindow form(book.records(), book.host());
        form.show();
        // Before Move is pressed and a marker chosen, arrow keys move nothing.
        Press(form, key);  // nothing selected: nothing moves
        QCOMPARE(MarkerOf(form, ball)->pos(), from);
        Click(&form, "MoveBtn");
        QTest::mouseClick(MarkerOf(form, ball), Qt::LeftButton);
        Press(form, key, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(MarkerOf(form, ball)->pos(), to);
        // Return acts as Ok: the mode goes back to idle and the moved place is stored.
        Press(form, Qt::Key_Return);  // Ok
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(QPoint(book.stored(ball)->x, book.stored(ball)->y), to);
    }

    // The first Esc cancels the move and puts the marker back at (100, 100); the second, while
    // idle, leaves the window open.
    void escCancelsAMoveAndNeverClosesTheWindow() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 1, .singles = 1});
        const int32_t ball = book.plot(data::kSingle, 100, 100);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        Click(&form, "MoveBtn");
        QTest::mouseClick(MarkerOf(form, ball), Qt::LeftButton);
        Press(form, Qt::Key_Right);
        Press(form, Qt::Key_Escape);
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(MarkerOf(form, ball)->pos(), QPoint(100, 100));
        Press(form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }

    // With one of the two balls plotted per kind, New is off, since both balls are plotted.
    void deletingAsksAndNoChangesNothing() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 2, .singles = 1});
        const int32_t hit = book.plot(data::kSingle, 100, 100);
        const int32_t out = book.plot(data::kGroundOut, 150, 100);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        QCOMPARE(NewMoveDelete(&form), QString("-MD"));

        Click(&form, "DelBtn");
        QCOMPARE(form.mode(), Mode::kDeleting);
        QCOMPARE(Prompt(&form), QString("Click the Item on the field you want"));
        {
            // The recorder answers the question with No; its scope ends after the one click. After
            // No the window is idle again and both the marker and the row remain.
            MsgRecorder no({idNo});
            QTest::mouseClick(MarkerOf(form, hit), Qt::LeftButton);
            QCOMPARE(no.texts(), QStringList{"Do you want to Delete?"});
        }
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(Shown(form).size(), size_t{2});
        QVERIFY(book.stored(hit));

        Click(&form, "DelBtn");
        {
            // The Yes answer removes both the marker and the stored row, and with a ball now
            // unplotted New is enabled again.
            MsgRecorder yes({idYes});
            QTest::mouseClick(MarkerOf(form, hit), Qt::LeftButton);
        }
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(Shown(form), (std::vector<std::pair<int32_t, QPoint>>{{out, {150, 100}}}));
        QVERIFY(!book.stored(hit));
        QCOMPARE(NewMoveDelete(&form), QString("NMD"));

        // Markers do nothing while idle or plotting.
        MsgRecorder none;
        QTest::mouseClick(MarkerOf(form, out), Qt::LeftButton);
        Click(&form, "NewBtn");
        QTest::mouseClick(MarkerOf(form, out), Qt::LeftButton);
        QVERIFY(none.messages.isEmpty());
        QCOMPARE(form.mode(), Mode::kPlotting);
    }

    // The second ball's row is deleted straight from the record book while its marker is still
    // shown.
    void rowsThatVanishedAreNeitherSavedNorDeleted() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 2, .singles = 2});
        const int32_t kept = book.plot(data::kSingle, 100, 100);
        const int32_t gone = book.plot(data::kSingle, 200, 200);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        data::DeleteBall(book.records(), gone);  // behind the window's back

        Click(&form, "MoveBtn");
        QTest::mouseClick(MarkerOf(form, gone), Qt::LeftButton);
        ClickField(form, {300, 300});
        // Ok on a ball whose row is gone ends the move without storing anything, so no row comes
        // back.
        Click(&form, "OkBtn");
        QCOMPARE(form.mode(), Mode::kIdle);
        QVERIFY(!book.stored(gone));
        Click(&form, "MoveBtn");
        QTest::mouseClick(MarkerOf(form, gone), Qt::LeftButton);
        ClickField(form, {320, 320});
        Click(&form, "CancelBtn");
        // Cancel cannot put a marker back at a row that is gone, so the marker stays at (314,
        // 314), the click at (320, 320) less 6.
        QCOMPARE(MarkerOf(form, gone)->pos(), QPoint(314, 314));  // left where it is

        Click(&form, "DelBtn");
        // Two Yes answers are ready, one for each marker clicked. After the gone marker the window
        // is still deleting, and the next click deletes the kept ball's row.
        MsgRecorder yes({idYes, idYes});
        QTest::mouseClick(MarkerOf(form, gone), Qt::LeftButton);
        QCOMPARE(form.mode(), Mode::kDeleting);
        QTest::mouseClick(MarkerOf(form, kept), Qt::LeftButton);
        QCOMPARE(form.mode(), Mode::kIdle);
        QVERIFY(!book.stored(kept));
    }

    void aFailedPlotPassesOnAndShowsWhatIsStored() {
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({.at_bats = 2, .singles = 2});
        const int32_t kept = book.plot(data::kSingle, 100, 100);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        data::EngineTable& balls = book.records().SprayChartsTable();
        // Every insert into the spray table now throws a write error, so the next plot fails
        // midway.
        balls.SetAfterInsert([] { throw engine::EEngineError(engine::kWriteError, {}); });
        Click(&form, "NewBtn");
        ChooseResult(&form, data::kSingle);
        // PictureClick is called directly so the exception reaches the test; the window lets it
        // pass on and does not swallow it.
        QVERIFY_THROWS_EXCEPTION(engine::EEngineError, form.PictureClick({200, 200}));
        // After the failure the table is back in browse, the window is idle, and only the ball
        // that was stored before is shown.
        QCOMPARE(balls.State(), data::DataSetState::kBrowse);
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(Shown(form), (std::vector<std::pair<int32_t, QPoint>>{{kept, {100, 100}}}));
        QCOMPARE(NewMoveDelete(&form), QString("NMD"));
    }

    void opensOnTheLastSeasonAndStepsThroughTheSeasons() {
        SprayBook book;
        book.addSeasonOf("2022");
        book.addGame({.at_bats = 1, .singles = 1});
        const int32_t old = book.plot(data::kSingle, 10, 10);
        book.addSeasonOf("2023");
        book.addSeasonOf("2024");
        // The seasons table is moved to the first season before opening, yet the window opens on
        // the last season and moves the table to it.
        book.seasons().First();
        SprayChartWindow form(book.records(), book.host());
        form.show();
        QCOMPARE(QString::fromStdString(book.seasons().FieldByName("Year").AsString()),
                 QString("2024"));
        QCOMPARE(Find<DbRowSelector>(&form, "DateSelector")->currentText(), QString("2024"));
        QVERIFY(Enabled(&form, "PrevBtn"));
        QVERIFY(!Enabled(&form, "NextBtn"));
        QCOMPARE(Notice(&form)->text(), QString("No Games to Plot Yet"));

        // Two Previous clicks step from 2024 to 2022, the first season, so Previous goes off and
        // Next comes on.
        Click(&form, "PrevBtn");
        Click(&form, "PrevBtn");
        QCOMPARE(Find<DbRowSelector>(&form, "DateSelector")->currentText(), QString("2022"));
        QVERIFY(!Enabled(&form, "PrevBtn"));
        QVERIFY(Enabled(&form, "NextBtn"));
        QVERIFY(!Notice(&form)->isVisible());
        QCOMPARE(Shown(form).size(), size_t{1});
        QCOMPARE(Shown(form)[0].first, old);

        // A season picked while plotting ends the plotting.
        auto* seasons = Find<DbRowSelector>(&form, "DateSelector");
        PickView(&form, "SeasonView");
        PickView(&form, "GameView");
        // The one ball of the line is plotted, so only Move and Delete are on; Move then enters
        // moving before a season is picked.
        QCOMPARE(NewMoveDelete(&form), QString("-MD"));
        Click(&form, "MoveBtn");
        // activated is emitted by hand after setCurrentIndex, standing for the user's pick of row
        // 1, the 2023 season.
        seasons->setCurrentIndex(1);
        emit seasons->activated(1);
        QCOMPARE(form.mode(), Mode::kIdle);
        QCOMPARE(QString::fromStdString(book.seasons().FieldByName("Year").AsString()),
                 QString("2023"));
        QVERIFY(Shown(form).empty());
        // 2023 lies between two seasons, so Previous and Next are both enabled, and with no games
        // it shows no markers.
        QVERIFY(Enabled(&form, "PrevBtn") && Enabled(&form, "NextBtn"));
    }

    void theSeasonsWindowRenewsPreviousAndNext() {
        SprayBook book;
        book.addSeasonOf("2023");
        SprayChartWindow form(book.records(), book.host());
        form.show();
        QVERIFY(!Enabled(&form, "PrevBtn"));
        // A season saved while the window is open; the window hears of it from the record book.
        book.addSeasonOf("2024");
        QVERIFY(Enabled(&form, "PrevBtn"));
        QVERIFY(!Enabled(&form, "NextBtn"));
    }

    void thePoolGrowsToTheRowsAndFlippingMakesNoMarkers() {
        SprayBook book;
        book.addSeasonOf("2024");
        // Game 1 has twelve balls and game 2, the current game at opening, three.
        book.addGame({.at_bats = 12, .singles = 12}, 1);
        for (int i = 0; i < 12; ++i) book.plot(data::kSingle, i, i);
        book.addGame({.at_bats = 3, .singles = 3}, 2);
        for (int i = 0; i < 3; ++i) book.plot(data::kSingle, i, i);
        SprayChartWindow form(book.records(), book.host());
        form.show();
        // The pool opens with ten markers though three are shown, grows to twelve for game 1, and
        // keeps twelve when game 2 needs fewer; the Season view's fifteen balls take it to
        // fifteen. It grows only when a view needs more markers than it holds.
        QCOMPARE(form.markers().size(), size_t{10});
        QCOMPARE(Shown(form).size(), size_t{3});
        auto* games = Find<DbGrid>(&form, "GameGrid");
        games->setCurrentIndex(games->model()->index(0, 0));
        QCOMPARE(Shown(form).size(), size_t{12});
        QCOMPARE(form.markers().size(), size_t{12});
        games->setCurrentIndex(games->model()->index(1, 0));
        QCOMPARE(Shown(form).size(), size_t{3});
        QCOMPARE(form.markers().size(), size_t{12});
        PickView(&form, "SeasonView");
        QCOMPARE(form.markers().size(), size_t{15});
        QCOMPARE(Shown(form).size(), size_t{15});
    }

    void opensModallyWithoutTheWallpaper() {
        SprayBook book;
        book.addSeasonOf("2024");
        bool wallpaperWhileOpen = true;
        bool registered = false;
        // The callback runs once the modal window shows; it records the host's state while the
        // window is open, then clicks Exit, which ends Execute.
        WhenModalShows([&](QWidget* modal) {
            wallpaperWhileOpen = book.host().WallpaperOn();
            registered = book.host().featureWindow(Opener::Spray) == modal;
            Click(modal, "ExitBtn");
        });
        SprayChartWindow::Execute(book.records(), book.host());
        QVERIFY(!wallpaperWhileOpen);
        QVERIFY(registered);
        // Once Execute returns, the wallpaper is back on and the host no longer holds the window.
        QVERIFY(book.host().WallpaperOn());
        QCOMPARE(book.host().featureWindow(Opener::Spray), nullptr);
    }

    void theGameListScrollsFromSevenGames() {
        SprayBook book;
        book.addSeasonOf("2024");
        // Line{} gives games with no at-bats, enough to fill rows in the list.
        for (int day = 1; day <= 6; ++day) book.addGame({}, day);
        {
            SprayChartWindow form(book.records(), book.host());
            // The policy is set when the window is made, before any show; six games keep the bar
            // off and a seventh turns it on. The inner scope destroys the first window before the
            // seventh game is added.
            QCOMPARE(Find<DbGrid>(&form, "GameGrid")->verticalScrollBarPolicy(),
                     Qt::ScrollBarAlwaysOff);
        }
        book.addGame({}, 7);
        SprayChartWindow form(book.records(), book.host());
        QCOMPARE(Find<DbGrid>(&form, "GameGrid")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void gameListColoursFollowTheScore_data() {
        QTest::addColumn<int>("team");
        QTest::addColumn<int>("opponent");
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QColor>("colour");
        // A win is green and a loss red; a tie is grey when played today or earlier, and black
        // when its date is still to come.
        QTest::newRow("win") << 3 << 1 << 0 << QColor(0x00, 0x80, 0x00);
        QTest::newRow("loss") << 1 << 3 << 0 << QColor(0xff, 0x00, 0x00);
        QTest::newRow("tie yesterday") << 4 << 4 << -1 << QColor(0x80, 0x80, 0x80);
        QTest::newRow("tie today") << 4 << 4 << 0 << QColor(0x80, 0x80, 0x80);
        QTest::newRow("tie tomorrow") << 4 << 4 << 1 << QColor(Qt::black);
    }

    void gameListColoursFollowTheScore() {
        QFETCH(int, team);
        QFETCH(int, opponent);
        QFETCH(int, daysFromToday);
        QFETCH(QColor, colour);
        SprayBook book;
        book.addSeasonOf("2024");
        book.addGame({});
        data::EngineTable& games = book.records().GamesTable();
        // A fixed today is passed to GameResultColor, so the rows do not depend on the real clock;
        // daysFromToday places the game one day before, on, or after it.
        const QDate today(2024, 7, 10);
        const QDate played = today.addDays(daysFromToday);
        // The one game's row is edited and posted, and GameResultColor reads the games table's
        // current row.
        games.Edit();
        games.FieldByName("TeamRuns").SetValue(team);
        games.FieldByName("OppRuns").SetValue(opponent);
        games.FieldByName("GameDate")
            .SetValue(engine::Date{static_cast<int32_t>(engine::DayNumberOf(
                engine::CivilDate{played.year(), played.month(), played.day()}))});
        games.Post();
        QCOMPARE(GameResultColor(games, today), colour);
    }
};

QTEST_MAIN(SprayChartFormTest)
#include "spray_chart_window_test.moc"
