// The game results window on full seasons, drawn on the offscreen platform: the time to open
// it on a season of 162 games, and the time of each step Previous and Next through a user's
// 20 seasons of 60 games (the list, the line of the current game, the season list and the
// buttons renewed and painted).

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
#include "games/game_results_window.h"
#include "kit/current_user.h"
#include "kit/fonts.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/window_host.h"
#include "widgets/image_button.h"

namespace {

using engine::Value;

// The season of 162 games belongs to user 1 and is the one the opening runs measure.
constexpr int kLongSeasonGames = 162;
constexpr int kSeasons = 20;
constexpr int kGamesPerSeason = 60;
constexpr int kTeams = 20;
constexpr int kOpenRuns = 10;
// Each round runs Previous until it disables itself and then Next until it does, so every round
// after the first crosses the 20 seasons once each way.
constexpr int kFlipRounds = 5;

// User 1 plays one season of 162 games; user 2 plays 20 seasons of 60.
void FillRecordBook(const std::string& data_folder) {
    // All rows go through the engine in one transaction, before any record book reads the folder.
    engine::Database database("Bench", data_folder);
    database.StartTransaction();
    bench::RecordBookWriter book(database, kTeams);
    // The season number is shared across both users, so user 1 gets season 1 and user 2 gets
    // seasons 2 to 21, while `s` restarts at 0 for each user.
    int32_t season = 0;
    const auto play = [&](int32_t user, int season_count, int games_each) {
        book.AddPlayer(user);
        for (int s = 0; s < season_count; ++s) book.AddSeason(user, ++season, s, games_each);
    };
    play(1, 1, kLongSeasonGames);
    play(2, kSeasons, kGamesPerSeason);
    database.Commit();
}

struct Figures {
    double best;
    double median;
    double p95;
    double worst;
};

// Sorts its own copy; with 10 opens the median is index 5 and the 95th percentile index 9, which
// is also the worst.
Figures Summarise(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds[seconds.size() * 95 / 100],
            seconds.back()};
}

void Report(const char* what, const Figures& figures, size_t runs) {
    std::printf("%-40s best %6.2f  median %6.2f  95%% %6.2f  worst %6.2f ms  (%zu)\n", what,
                figures.best * 1000, figures.median * 1000, figures.p95 * 1000,
                figures.worst * 1000, runs);
}

// Locate moves the user table onto that user's row, so a window made afterwards on `records` sees
// that user's seasons.
void SelectUser(data::RecordBook& records, int32_t user) {
    records.UserTable().Locate("UserNum", Value(user));
}

}  // namespace

int main(int argc, char* argv[]) {
    // The offscreen platform is set only when none is chosen, so an explicit platform still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();
    LoadFonts();
    bench::ScratchDir folder("game-results-window");
    { const data::RecordBook empty(folder.Path()); }  // makes the nine tables
    FillRecordBook(folder.Path() + "/Data");
    // Reopened after the fill so it reads the filled tables.
    data::RecordBook records(folder.Path());
    BenchHost host(QString::fromStdString(folder.Path()));

    SelectUser(records, 1);
    std::vector<double> opens;
    for (int run = 0; run < kOpenRuns; ++run) {
        // Each timing covers construction, show and the queued events; it stops inside the block,
        // so destroying the window is not counted.
        const bench::Stopwatch open;
        {
            GameResultsWindow form(records, host);
            form.show();
            QApplication::processEvents();
            if (run == 0) {
                std::printf("season of %lld games listed\n",
                            static_cast<long long>(records.GamesTable().RecordCount()));
            }
            opens.push_back(open.Seconds());
        }
        // Events left by the destroyed window run here, outside the timing.
        QApplication::processEvents();
    }
    Report("open the window on a season of 162 games", Summarise(opens), opens.size());

    SelectUser(records, 2);
    GameResultsWindow form(records, host);
    form.show();
    QApplication::processEvents();
    auto* prev = form.findChild<ImageButton*>(QStringLiteral("PrevBtn"));
    auto* next = form.findChild<ImageButton*>(QStringLiteral("NextBtn"));
    std::vector<double> flips;
    for (int round = 0; round < kFlipRounds; ++round) {
        for (ImageButton* button : {prev, next}) {
            while (button->isEnabled()) {
                const bench::Stopwatch flip;
                button->click();
                // repaint paints at once, so the drawing falls inside the step's timing.
                form.repaint();
                QApplication::processEvents();
                flips.push_back(flip.Seconds());
            }
        }
    }
    std::printf("%lld seasons of %lld games each\n",
                static_cast<long long>(records.SeasonsTable().RecordCount()),
                static_cast<long long>(records.GamesTable().RecordCount()));
    std::printf("the first step (the first season shown anew) took %.2f ms\n",
                flips.front() * 1000);
    Report("one step Previous or Next, painted", Summarise(flips), flips.size());
    // ResidentMiB gives the current resident memory and the peak as a pair.
    const auto [resident, peak] = bench::ResidentMiB();
    std::printf("resident memory %.1f MiB, peak %.1f MiB\n", resident, peak);
}
