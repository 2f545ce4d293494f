// The spray chart window on a full season: the time to load the Season view of 162 games with
// 5 plotted balls each (810 markers), and the time of one reload while flipping through 60
// games in the Game view, by the game list (as a click does) and by moving the games table;
// and whether the reloads make any new marker once the pool is large enough. Runs on Qt's
// offscreen platform.

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_host.h"
#include "bench_support.h"
#include "data/record_book.h"
#include "engine/database.h"
#include "kit/current_user.h"
#include "kit/fonts.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/window_host.h"
#include "spray/spray_chart_window.h"
#include "spray/spray_marker.h"
#include "widgets/db_grid.h"

namespace {

using engine::Value;

// Of the 162 games, only the first 60 are visited by the flip loops below.
constexpr int kGames = 162;
constexpr int kBallsPerGame = 5;
constexpr int kFlips = 60;
// With 20 runs, Summarise takes the median at index 10 of the sorted times, the upper of the two
// middle values.
constexpr int kSeasonRuns = 20;

// Appends one row: the values are set between Insert and Post, so each call posts exactly one row
// with the fields given.
void Insert(engine::Cursor& cursor, const std::vector<std::pair<const char*, Value>>& values) {
    cursor.Insert();
    for (const auto& [field, value] : values) cursor.Set(field, value);
    cursor.Post();
}

// One player with one season of kGames games, each with its balls, in one transaction.
void FillSeason(const std::string& data_folder) {
    engine::Database database("Bench", data_folder);
    database.StartTransaction();
    auto teams = database.OpenCursor("Teams");
    for (int team = 1; team <= 10; ++team) {
        Insert(*teams, {{"Name", Value("Team " + std::to_string(team))}, {"UsedNum", Value(0)}});
    }
    Insert(*database.OpenCursor("Users"),
           {{"User", Value("Player")}, {"WantPassword", Value(false)}});
    Insert(*database.OpenCursor("Seasons"), {{"UserNum", Value(1)},
                                             {"Year", Value("2024")},
                                             {"TeamID", Value(1)},
                                             {"UsedNum", Value(kGames)},
                                             {"GameLength", Value(9)}});
    // The GameWriter is built on this cursor and then writes each game row into it between Insert
    // and Post.
    auto games = database.OpenCursor("Games");
    const bench::GameWriter writer(*games);
    auto spray = database.OpenCursor("SprayCharts");
    for (int g = 0; g < kGames; ++g) {
        bench::GameRow row = bench::MakeGame(g);
        row.year = "2024";
        row.season = 1;
        row.player = 1;
        // The opponent cycles over teams 2 to 10: game 0 gets team 2, game 8 gets team 10, and
        // game 9 wraps back to team 2.
        row.opponent = 2 + g % 9;
        games->Insert();
        writer.Write(*games, row);
        games->Post();
        // GameID is read back after Post, so each of the game's balls carries the posted row's
        // GameID.
        const Value game_id = games->Get("GameID");
        for (int ball = 0; ball < kBallsPerGame; ++ball) {
            Insert(*spray, {{"SeasonNum", Value(1)},
                            {"GameID", game_id},
                            {"Event", Value(1 + (g + ball) % 7)},
                            {"X", Value(40 + (g * 7 + ball * 53) % 470)},
                            {"Y", Value(40 + (g * 11 + ball * 37) % 350)}});
        }
    }
    database.Commit();
}


// Counts only the markers that are not hidden, because markers() is the whole pool, which can be
// larger than what the current view shows.
size_t Shown(const SprayChartWindow& form) {
    return static_cast<size_t>(std::count_if(form.markers().begin(), form.markers().end(),
                                             [](const SprayMarker* m) { return !m->isHidden(); }));
}

struct Figures {
    double best;
    double median;
    double worst;
};

// Takes the times by value, so sorting does not reorder the caller's vector. It needs at least one
// time, since front() and back() are read.
Figures Summarise(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

void Report(const char* what, const std::vector<double>& seconds) {
    const Figures f = Summarise(seconds);
    std::printf("%-52s best %7.2f ms  median %7.2f ms  worst %7.2f ms  (%zu runs)\n", what,
                f.best * 1000, f.median * 1000, f.worst * 1000, seconds.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    // This must be set before QApplication is constructed, because the platform is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();
    LoadFonts();

    bench::ScratchDir folder("spray-chart");
    { const data::RecordBook empty(folder.Path()); }  // makes the nine tables
    FillSeason(folder.Path() + "/Data");
    // The book is reopened after FillSeason, so that it sees the filled tables.
    data::RecordBook records(folder.Path());
    BenchHost host(QString::fromStdString(folder.Path()));
    std::printf("one season of %lld games with %d balls each\n",
                static_cast<long long>(records.GamesTable().RecordCount()), kBallsPerGame);

    SprayChartWindow form(records, host);
    form.show();
    // Lets the events from show() run before any timing starts, so the first timed load is not
    // charged for them.
    QApplication::processEvents();

    std::vector<double> seasonLoads;
    std::vector<double> seasonPaints;
    // Each run switches to the Game view without timing it, so the timed click to the Season view
    // is a full reload. The timed repaint() then paints the window synchronously.
    for (int run = 0; run < kSeasonRuns; ++run) {
        form.ViewSelectorClick(0);
        const bench::Stopwatch load;
        form.ViewSelectorClick(1);
        seasonLoads.push_back(load.Seconds());
        const bench::Stopwatch paint;
        form.repaint();
        seasonPaints.push_back(paint.Seconds());
    }
    const size_t pool = form.markers().size();
    std::printf("markers shown in the Season view: %zu\n", Shown(form));
    Report("Season view: load 810 balls (view Game -> Season)", seasonLoads);
    Report("Season view: paint the window with 810 markers", seasonPaints);

    // Switches back to the Game view, so that each move below reloads a single game.
    form.ViewSelectorClick(0);
    auto* list = form.findChild<DbGrid*>("GameGrid");
    std::vector<double> byList;
    for (int game = 0; game < kFlips; ++game) {
        const bench::Stopwatch flip;
        // Sets the current row the way a click does. The first move, to row 0, may land on the row
        // that is already current.
        list->setCurrentIndex(list->model()->index(game, 0));
        byList.push_back(flip.Seconds());
    }
    Report("Game view: next game by the game list", byList);
    // The table's record number shows where the list moved the games table.
    std::printf("markers shown for game %lld of the list: %zu\n",
                static_cast<long long>(records.GamesTable().RecordNumber()), Shown(form));

    data::EngineTable& games = records.GamesTable();
    // Starts from the first record, so the 60 Next calls end on record 61.
    games.First();
    std::vector<double> byTable;
    for (int game = 0; game < kFlips; ++game) {
        const bench::Stopwatch flip;
        games.Next();
        byTable.push_back(flip.Seconds());
    }
    Report("Game view: next game by the games table (list too)", byTable);
    std::printf(
        "markers in the pool: %zu after the Season view, %zu after %d flips (no new "
        "ones: %s)\n",
        pool, form.markers().size(), 2 * kFlips, form.markers().size() == pool ? "yes" : "no");
    return 0;
}
