// The printed season book and the player sheet made with the data tool, as a player would
// make them: a ten-season career of 60 games a season (spray charts plotted), 30 journal
// entries in the last season's year and an album of 20 camera photos of 12 megapixels. The
// tool runs as a process of its own under /usr/bin/time -v, several times; the figures are
// the fastest, median and slowest run's wall time and peak resident memory, beside the
// budgets (the book under 5 s and 300 MiB, the sheet under 1 s).
//
// Usage: season_book_bench [--runs N] [--photos N] [--keep FILE.pdf]
// (--keep leaves a copy of the season book there, to look at)
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "camera_picture.h"
#include "data/game_flows.h"
#include "data/plotted_balls.h"
#include "data/record_book.h"
#include "data/season_team_flows.h"
#include "engine/day_number.h"

namespace {

constexpr int kSeasons = 10;
constexpr int kGamesPerSeason = 60;
constexpr int kJournalEntries = 30;
constexpr int kBallsPerGame = 3;
constexpr int kFirstYear = 2017;

engine::Value DateOf(int year, int month, int day) {
    return engine::Value(engine::Date{
        static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{year, month, day}))});
}

int32_t AddTeam(data::RecordBook& book, const std::string& name) {
    data::EngineTable& teams = book.TeamsTable();
    teams.Insert();
    teams.FieldByName("Name").SetValue(name);
    teams.FieldByName("UsedNum").SetValue(0);
    teams.Post();
    return teams.FieldByName("TeamID").AsInteger();
}

// A season's games, entered as the game entry dialog enters them, each with its balls.
void AddSeason(data::RecordBook& book, int year, int32_t team, int32_t opponent, int n) {
    data::BeginSeasonEntry(book, year);
    book.SeasonsTable().FieldByName("TeamID").SetValue(team);
    data::SaveSeason(book);
    for (int g = 0; g < kGamesPerSeason; ++g) {
        bench::SplitMix random(static_cast<uint64_t>(n * 1000 + g));
        data::BeginGameEntry(book, false);
        data::EngineTable& games = book.GamesTable();
        games.FieldByName("GameDate").SetValue(DateOf(year, 3 + g / 28, 1 + g % 28));
        const int32_t atBats = 3 + static_cast<int32_t>(random() % 3);
        const int32_t singles = static_cast<int32_t>(random() % 3);
        const int32_t pitched = g % 4 == 0 ? 3 : 0;
        const std::pair<const char*, int32_t> counts[] = {
            {"OpponentID", opponent},
            {"TeamRuns", static_cast<int32_t>(random() % 9)},
            {"OppRuns", static_cast<int32_t>(random() % 9)},
            {"AtBats", atBats},
            {"Hits", singles},
            {"Doubles", static_cast<int32_t>(random() % 2)},
            {"Strikeouts", static_cast<int32_t>(random() % 2)},
            {"RBI", static_cast<int32_t>(random() % 3)},
            {"Walks", static_cast<int32_t>(random() % 2)},
            {"Runs", static_cast<int32_t>(random() % 2)},
            {"PHits", pitched},
            {"PRuns", pitched / 3},
            {"PStrikeOuts", pitched}};
        for (const auto& [field, value] : counts) games.FieldByName(field).SetValue(value);
        games.FieldByName("Innings").SetValue(engine::Decimal::FromInt(pitched));
        data::SaveGame(book);
        data::RangeSprayChartsToGame(book);
        for (int ball = 0; ball < kBallsPerGame; ++ball) {
            data::PlotBall(book, ball == 0 ? data::kSingle : data::kFlyOut,
                           100 + static_cast<int32_t>(random() % 350),
                           60 + static_cast<int32_t>(random() % 300));
        }
    }
}

void AddJournal(data::RecordBook& book, int year) {
    data::EngineTable& journal = book.JournalTable();
    const int32_t user = book.UserTable().FieldByName("UserNum").AsInteger();
    for (int e = 0; e < kJournalEntries; ++e) {
        std::string memo =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200"
            "\\green0\\blue0;}\\pard\\b Game day " +
            std::to_string(e + 1) + "\\b0\\par\\pard\\li360 ";
        for (int s = 0; s < 12; ++s) {
            memo +=
                "Worked on the swing and the footwork at short, \\i kept the elbow up\\i0 "
                "and \\cf1 stayed back on the curve\\cf0 . ";
        }
        memo += "\\par}";
        journal.Insert();
        journal.FieldByName("UserNum").SetValue(user);
        journal.FieldByName("Date").SetValue(DateOf(year, 1 + e / 28 * 6, 1 + e % 28));
        journal.FieldByName("Memo").SetValue(memo);
        journal.Post();
    }
}

void AddPhotos(data::RecordBook& book, const std::string& folder, int photos) {
    data::EngineTable& album = book.PhotoTable();
    const int32_t user = book.UserTable().FieldByName("UserNum").AsInteger();
    for (int i = 0; i < photos; ++i) {
        const std::string path = folder + "/photo" + std::to_string(i) + ".jpg";
        bench::SaveCameraPicture(path, i);
        album.Insert();
        album.FieldByName("UserNum").SetValue(user);
        album.FieldByName("Desc").SetValue("Photo " + std::to_string(i + 1) + " of the season");
        album.FieldByName("Photo").SetValue(path);
        album.Post();
    }
}

struct Run {
    double seconds = 0;
    double peak_mib = 0;
};

// One run of the data tool under /usr/bin/time -v.
Run TimeTool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(
        QStringLiteral("/usr/bin/time"),
        QStringList{QStringLiteral("-v"), QStringLiteral(PENNANTRY_DATA_PROGRAM)} + arguments);
    tool.waitForFinished(-1);
    const QString report = QString::fromUtf8(tool.readAllStandardError());
    if (tool.exitCode() != 0) {
        std::fprintf(stderr, "the tool failed:\n%s\n", qPrintable(report));
        std::exit(1);
    }
    Run run;
    const auto match = [&](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern)).match(report);
    };
    const auto wall = match(R"(Elapsed \(wall clock\) time.*: (?:(\d+):)?(\d+):([\d.]+))");
    run.seconds = wall.captured(1).toDouble() * 3600 + wall.captured(2).toDouble() * 60 +
                  wall.captured(3).toDouble();
    run.peak_mib =
        match(R"(Maximum resident set size \(kbytes\): (\d+))").captured(1).toDouble() / 1024;
    return run;
}

void Report(const char* what, std::vector<Run> runs, double secondsBudget, double mibBudget) {
    const auto figures = [&](auto field) {
        std::vector<double> values;
        for (const Run& run : runs) values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return std::array<double, 3>{values.front(), values[values.size() / 2], values.back()};
    };
    const auto seconds = figures(&Run::seconds);
    const auto peak = figures(&Run::peak_mib);
    std::printf(
        "%s, %zu runs: wall %.2f s fastest, %.2f s median, %.2f s slowest (budget %.0f s)\n", what,
        runs.size(), seconds[0], seconds[1], seconds[2], secondsBudget);
    std::printf("%s, %zu runs: peak memory %.0f MiB least, %.0f MiB median, %.0f MiB most%s\n",
                what, runs.size(), peak[0], peak[1], peak[2],
                mibBudget > 0 ? qPrintable(QStringLiteral(" (budget %1 MiB)").arg(mibBudget)) : "");
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 5;
    int photos = 20;
    QString keep;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--photos") == 0) photos = std::max(1, std::atoi(argv[i + 1]));
    }
    QCoreApplication app(argc, argv);
    bench::ScratchDir scratch("season-book");
    const int lastYear = kFirstYear + kSeasons - 1;
    {
        std::printf(
            "entering %d seasons of %d games, %d journal entries, %d photos of %d x %d ...\n",
            kSeasons, kGamesPerSeason, kJournalEntries, photos, bench::kCameraPictureSize.width(),
            bench::kCameraPictureSize.height());
        data::RecordBook book(scratch.Path());
        data::EngineTable& users = book.UserTable();
        users.Insert();
        users.FieldByName("User").SetValue("Casey");
        users.Post();
        const int32_t team = AddTeam(book, "Cubs");
        const int32_t opponent = AddTeam(book, "Sox");
        for (int n = 0; n < kSeasons; ++n) AddSeason(book, kFirstYear + n, team, opponent, n);
        AddJournal(book, lastYear);
        AddPhotos(book, scratch.Path(), photos);
    }
    const QString data = QString::fromStdString(scratch.Path() + "/Data");
    const QString pdf = QString::fromStdString(scratch.Path() + "/book.pdf");
    std::vector<Run> book;
    std::vector<Run> sheet;
    for (int i = 0; i < runs; ++i) {
        book.push_back(TimeTool({QStringLiteral("book"), data, QStringLiteral("Casey"),
                                 QString::number(lastYear), pdf}));
        sheet.push_back(TimeTool({QStringLiteral("sheet"), data, QStringLiteral("Casey"),
                                  QString::fromStdString(scratch.Path() + "/sheet.pdf")}));
    }
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    Report("season book", book, 5, 300);
    Report("player sheet", sheet, 1, 0);
    return 0;
}
