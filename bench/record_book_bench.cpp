// The record book on a full record book: the time to open a data folder holding 10 users with
// 20 seasons of 60 games each (12,000 games), every game with its plotted balls; a season
// flip (Prior or Next on the seasons, which re-ranges the games, and a walk of the season's
// games as the results grid reads them); one game save (usage counters, both totals, the
// posts and the commit); a repair of every table of the folder;
// and the size and time of a backup of it and of the checks a restore of that backup runs
// before it replaces anything.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "data/data_backup.h"
#include "data/record_book.h"
#include "data/game_flows.h"
#include "engine/database.h"

namespace {

using engine::Value;

constexpr int kUsers = 10;
constexpr int kSeasonsPerUser = 20;
constexpr int kGamesPerSeason = 60;
constexpr int kBallsPerGame = 5;
constexpr int kTeams = 20;
constexpr int kOpenRuns = 5;
constexpr int kSaveRuns = 20;
constexpr int kFlipRuns = 38;  // back through the user's 20 seasons and forward again
constexpr int kRepairRuns = 3;
constexpr int kBackupRuns = 3;

// Fills the tables the record book made in `data_folder`, in one transaction.
void FillRecordBook(const std::string& data_folder) {
    engine::Database database("Bench", data_folder);
    database.StartTransaction();
    bench::RecordBookWriter book(database, kTeams);
    auto stats = database.OpenCursor("Stats");
    auto career = database.OpenCursor("CareerStats");
    auto spray = database.OpenCursor("SprayCharts");
    for (int32_t user = 1; user <= kUsers; ++user) {
        book.AddPlayer(user);
        bench::InsertRow(*career, {{"PlayerID", Value(user)}});
        for (int s = 0; s < kSeasonsPerUser; ++s) {
            const int32_t season = (user - 1) * kSeasonsPerUser + s + 1;
            book.AddSeason(user, season, s, kGamesPerSeason, [&](engine::Cursor& games) {
                const Value game_id = games.Get("GameID");
                for (int ball = 0; ball < kBallsPerGame; ++ball) {
                    bench::InsertRow(*spray, {{"SeasonNum", Value(season)},
                                              {"GameID", game_id},
                                              {"Event", Value(1 + ball % 7)},
                                              {"X", Value(ball * 40)},
                                              {"Y", Value(ball * 30)}});
                }
            });
            bench::InsertRow(
                *stats,
                {{"SeasonID", Value(season)}, {"PlayerID", Value(user)}, {"GameLength", Value(9)}});
        }
    }
    database.Commit();
}

struct Figures {
    double best;
    double median;
};

Figures Summarise(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2]};
}

void Report(const char* what, const Figures& figures, int runs) {
    std::printf("%-44s best %8.2f ms   median %8.2f ms   (%d runs)\n", what, figures.best * 1000,
                figures.median * 1000, runs);
}

// The game results window's New Game with the entry dialog's Ok, on the current season.
void SaveOneGame(data::RecordBook& records, int day) {
    data::BeginGameEntry(records, false);
    data::EngineTable& games = records.GamesTable();
    games.FieldByName("GameDate").SetValue(engine::Date{740000 + day});
    games.FieldByName("OpponentID").SetValue(int32_t{2});
    games.FieldByName("AtBats").SetValue(int32_t{4});
    games.FieldByName("Hits").SetValue(int32_t{1});
    games.FieldByName("Doubles").SetValue(int32_t{1});
    games.FieldByName("PRuns").SetValue(int32_t{2});
    games.FieldByName("Innings").SetValue(engine::Decimal(667, 2));
    data::SaveGame(records);
}

// The game results window's Previous or Next, then its grid reading each game of the season.
void FlipSeason(data::RecordBook& records, bool back) {
    data::EngineTable& seasons = records.SeasonsTable();
    if (back) {
        seasons.Prior();
    } else {
        seasons.Next();
    }
    data::EngineTable& games = records.GamesTable();
    int64_t runs = 0;
    for (games.First(); !games.Eof(); games.Next()) {
        runs += games.FieldByName("GameDate").Value().IsNull() ? 0 : 1;
        runs += games.FieldByName("OpponentID").Value().IsNull() ? 0 : 1;
        runs += games.FieldByName("TeamRuns").Value().IsNull() ? 0 : 1;
        runs += games.FieldByName("OppRuns").Value().IsNull() ? 0 : 1;
    }
    if (runs == 0) throw std::runtime_error("the flipped season shows no games");
}

}  // namespace

int main() {
    bench::ScratchDir folder("data-records");
    { const data::RecordBook empty(folder.Path()); }  // makes the nine tables
    {
        const bench::Stopwatch fill;
        FillRecordBook(folder.Path() + "/Data");
        std::printf(
            "record book of %d users x %d seasons x %d games, %d balls a game: "
            "made in %.2f s\n",
            kUsers, kSeasonsPerUser, kGamesPerSeason, kBallsPerGame, fill.Seconds());
    }

    std::vector<double> opens;
    std::unique_ptr<data::RecordBook> records;
    for (int run = 0; run < kOpenRuns; ++run) {
        records.reset();
        const bench::Stopwatch open;
        records = std::make_unique<data::RecordBook>(folder.Path());
        opens.push_back(open.Seconds());
    }
    Report("open the data folder (RecordBook)", Summarise(opens), kOpenRuns);
    std::printf(
        "  it shows %lld users, %lld seasons of the current user, %lld games of its season\n",
        static_cast<long long>(records->UserTable().RecordCount()),
        static_cast<long long>(records->SeasonsTable().RecordCount()),
        static_cast<long long>(records->GamesTable().RecordCount()));

    std::vector<double> saves;
    for (int run = 0; run < kSaveRuns; ++run) {
        const bench::Stopwatch save;
        SaveOneGame(*records, run);
        saves.push_back(save.Seconds());
    }
    Report("save one new game (SaveGame flow)", Summarise(saves), kSaveRuns);

    std::vector<double> flips;
    for (int run = 0; run < kFlipRuns; ++run) {
        const bench::Stopwatch flip;
        FlipSeason(*records, run < kFlipRuns / 2);
        flips.push_back(flip.Seconds());
    }
    Report("season flip and a walk of its games", Summarise(flips), kFlipRuns);

    std::vector<double> repairs;
    for (int run = 0; run < kRepairRuns; ++run) {
        const bench::Stopwatch repair;
        records->RepairTables();
        repairs.push_back(repair.Seconds());
    }
    Report("repair every table (RepairTables)", Summarise(repairs), kRepairRuns);

    const std::string data_folder = folder.Path() + "/Data";
    const std::string archive = folder.Path() + "/backup.zip";
    std::vector<double> backups;
    for (int run = 0; run < kBackupRuns; ++run) {
        const bench::Stopwatch backup;
        data::BackUpDatabase(records->Database(), "", archive);
        backups.push_back(backup.Seconds());
    }
    Report("back up the data folder (BackUpDatabase)", Summarise(backups), kBackupRuns);
    uint64_t table_bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_folder))
        if (entry.is_regular_file() && entry.path().extension() != ".JNL")
            table_bytes += entry.file_size();
    std::printf("  table files %.2f MiB, backup archive %.2f MiB\n", table_bytes / 1048576.0,
                std::filesystem::file_size(archive) / 1048576.0);
    std::vector<double> stagings;
    const std::string restore_target = folder.Path() + "/Restored/Data";
    std::filesystem::create_directories(folder.Path() + "/Restored");
    const data::DataFolderLock restore_lock(restore_target);
    for (int run = 0; run < kBackupRuns; ++run) {
        const bench::Stopwatch staging;
        const std::string problem = data::StageRestore(restore_lock, archive, false);
        stagings.push_back(staging.Seconds());
        if (!problem.empty())
            std::printf("  the restore check refused the backup: %s\n", problem.c_str());
    }
    Report("check it for a restore (StageRestore)", Summarise(stagings), kBackupRuns);

    const auto [resident, peak] = bench::ResidentMiB();
    std::printf("resident memory %.1f MiB, peak %.1f MiB\n", resident, peak);
}
