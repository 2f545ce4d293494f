// The printed season book and the player sheet made with the data tool, as a player would
// make them, for two careers of ten seasons (spray charts plotted):
//   - 60 games a season, 30 journal entries in the last season's year and an album of 20
//     camera photos of 12 megapixels: the book under 5 s and 300 MiB, the sheet under 1 s;
//   - 600 games in all (42 to 78 a season), 300 journal entries (30 in each year) and an
//     album of 200 photos of 4 megapixels, made once into the scratch folder: the book of its
//     largest season prints all 200 photos, and a book that held the pictures decoded at once
//     would need several times the memory of the 20-photo book, so its peak memory is given
//     beside that one's as a ratio (about 1 when the pictures are read one at a time).
// The tool runs as a process of its own under /usr/bin/time -v, several times; the figures are
// the fastest, median and slowest run's wall time and peak resident memory, beside the
// budgets. Each book's median time is also given as a ratio to a floor measured in the same
// run: its album's photos read at the size they print at and drawn two to a page into a PDF
// by one plain QPainter pass, in this process.
//
// Usage: season_book_bench [--runs N] [--photos N] [--keep FILE.pdf]
// (--photos sets the first career's album; --keep leaves a copy of the first career's season
// book there, to look at)
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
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
constexpr int kBallsPerGame = 3;
constexpr int kFirstYear = 2017;
constexpr int kLastYear = kFirstYear + kSeasons - 1;

// A career to enter: the games of each season from kFirstYear on, the journal entries of each
// year that has any, and the album.
struct Career {
    const char* what;  // as the report names it
    std::array<int, kSeasons> games;
    std::map<int, int> journal;  // year: entries
    int photos;
    QSize photo_size;
};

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
void AddSeason(data::RecordBook& book, int year, int32_t team, int32_t opponent, int n,
               int gameCount) {
    data::BeginSeasonEntry(book, year);
    book.SeasonsTable().FieldByName("TeamID").SetValue(team);
    data::SaveSeason(book);
    for (int g = 0; g < gameCount; ++g) {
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

void AddJournal(data::RecordBook& book, int year, int entries) {
    data::EngineTable& journal = book.JournalTable();
    const int32_t user = book.UserTable().FieldByName("UserNum").AsInteger();
    for (int e = 0; e < entries; ++e) {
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

std::string PhotoPath(const std::string& folder, int i) {
    return folder + "/photo" + std::to_string(i) + ".jpg";
}

// The floor of a book's time: the album's photos read at the size they print at (300 dots an
// inch, half a page of text) and drawn two to a page into a PDF with a plain painter.
double AlbumFloorSeconds(const std::string& folder, int photos) {
    const bench::Stopwatch watch;
    QPdfWriter writer(QString::fromStdString(folder + "/floor.pdf"));
    writer.setResolution(300);
    QPainter painter(&writer);
    const QSize half(2100, 1350);
    for (int i = 0; i < photos; ++i) {
        if (i > 0 && i % 2 == 0) writer.newPage();
        QImageReader reader(QString::fromStdString(PhotoPath(folder, i)));
        reader.setScaledSize(reader.size().scaled(half, Qt::KeepAspectRatio));
        painter.drawImage(QPoint(0, (i % 2) * (half.height() + 150)), reader.read());
    }
    painter.end();
    return watch.Seconds();
}

void AddPhotos(data::RecordBook& book, const std::string& folder, int photos, QSize size) {
    data::EngineTable& album = book.PhotoTable();
    const int32_t user = book.UserTable().FieldByName("UserNum").AsInteger();
    for (int i = 0; i < photos; ++i) {
        const std::string path = PhotoPath(folder, i);
        bench::SaveCameraPicture(path, i, size);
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

struct Figures {
    std::array<double, 3> seconds;   // fastest, median, slowest
    std::array<double, 3> peak_mib;  // least, median, most
};

// Prints the figures of the runs beside the budgets (none where 0).
Figures Report(const QString& what, const std::vector<Run>& runs, double secondsBudget,
               double mibBudget) {
    const auto figures = [&](auto field) {
        std::vector<double> values;
        for (const Run& run : runs) values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return std::array<double, 3>{values.front(), values[values.size() / 2], values.back()};
    };
    const Figures made{figures(&Run::seconds), figures(&Run::peak_mib)};
    const QByteArray name = what.toUtf8();
    std::printf(
        "%s, %zu runs: wall %.2f s fastest, %.2f s median, %.2f s slowest%s\n", name.constData(),
        runs.size(), made.seconds[0], made.seconds[1], made.seconds[2],
        secondsBudget > 0 ? qPrintable(QStringLiteral(" (budget %1 s)").arg(secondsBudget)) : "");
    std::printf("%s, %zu runs: peak memory %.0f MiB least, %.0f MiB median, %.0f MiB most%s\n",
                name.constData(), runs.size(), made.peak_mib[0], made.peak_mib[1], made.peak_mib[2],
                mibBudget > 0 ? qPrintable(QStringLiteral(" (budget %1 MiB)").arg(mibBudget)) : "");
    return made;
}

// The season of the career with the most games (the latest of equals).
int LargestSeasonYear(const Career& career) {
    int largest = 0;
    for (int n = 0; n < kSeasons; ++n) {
        if (career.games[n] >= career.games[largest]) largest = n;
    }
    return kFirstYear + largest;
}

// Enters the career into a record book in `folder`: the user Casey of the Cubs against the Sox.
void EnterCareer(const Career& career, const std::string& folder) {
    int games = 0;
    int entries = 0;
    for (const int count : career.games) games += count;
    for (const auto& [year, count] : career.journal) entries += count;
    std::printf(
        "%s: entering %d seasons of %d games in all, %d journal entries, %d photos of %d "
        "x %d ...\n",
        career.what, kSeasons, games, entries, career.photos, career.photo_size.width(),
        career.photo_size.height());
    data::RecordBook book(folder);
    data::EngineTable& users = book.UserTable();
    users.Insert();
    users.FieldByName("User").SetValue("Casey");
    users.Post();
    const int32_t team = AddTeam(book, "Cubs");
    const int32_t opponent = AddTeam(book, "Sox");
    for (int n = 0; n < kSeasons; ++n) {
        AddSeason(book, kFirstYear + n, team, opponent, n, career.games[n]);
    }
    for (const auto& [year, count] : career.journal) AddJournal(book, year, count);
    AddPhotos(book, folder, career.photos, career.photo_size);
}

struct Timed {
    std::vector<Run> book;
    std::vector<Run> sheet;
    double floor_seconds = 0;  // the median of the album floor's runs
};

// The season book of the career's largest season and the player sheet, each `runs` times;
// with `keep`, a copy of the book is left there.
Timed TimeCareer(const Career& career, const std::string& folder, int runs, const QString& keep) {
    const QString data = QString::fromStdString(folder + "/Data");
    const QString pdf = QString::fromStdString(folder + "/book.pdf");
    Timed timed;
    std::vector<double> floors;
    for (int i = 0; i < runs; ++i) {
        floors.push_back(AlbumFloorSeconds(folder, career.photos));
        timed.book.push_back(TimeTool({QStringLiteral("book"), data, QStringLiteral("Casey"),
                                       QString::number(LargestSeasonYear(career)), pdf}));
        timed.sheet.push_back(TimeTool({QStringLiteral("sheet"), data, QStringLiteral("Casey"),
                                        QString::fromStdString(folder + "/sheet.pdf")}));
    }
    std::sort(floors.begin(), floors.end());
    timed.floor_seconds = floors[floors.size() / 2];
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    return timed;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Career season{"60-game seasons", {}, {{kLastYear, 30}}, photos, bench::kCameraPictureSize};
    season.games.fill(60);
    Career streaming{"600-game career", {}, {}, 200, QSize(2400, 1800)};
    for (int n = 0; n < kSeasons; ++n) {
        streaming.games[n] = 42 + 4 * n;
        streaming.journal[kFirstYear + n] = 30;
    }

    Timed seasonTimed;
    {
        bench::ScratchDir scratch("season-book");
        EnterCareer(season, scratch.Path());
        seasonTimed = TimeCareer(season, scratch.Path(), runs, keep);
    }
    Timed streamingTimed;
    {
        bench::ScratchDir scratch("season-book-streaming");
        EnterCareer(streaming, scratch.Path());
        streamingTimed = TimeCareer(streaming, scratch.Path(), runs, {});
    }

    const Figures book = Report(QStringLiteral("season book (%1 photos)").arg(season.photos),
                                seasonTimed.book, 5, 300);
    Report(QStringLiteral("player sheet"), seasonTimed.sheet, 1, 0);
    const Figures large =
        Report(QStringLiteral("season book of the largest season of a 600-game career (%1 photos)")
                   .arg(streaming.photos),
               streamingTimed.book, 0, 300);
    Report(QStringLiteral("player sheet of a 600-game career"), streamingTimed.sheet, 1, 0);
    std::printf("the %d-photo book's median peak memory is %.2f times the %d-photo book's\n",
                streaming.photos, large.peak_mib[1] / book.peak_mib[1], season.photos);
    for (const auto& [count, figures, timed] :
         {std::tuple{season.photos, book, seasonTimed}, {streaming.photos, large, streamingTimed}})
        std::printf(
            "the %d-photo book's median time is %.2f times its floor (its photos read at "
            "print size and drawn into a PDF by a plain painter: %.2f s)\n",
            count, figures.seconds[1] / timed.floor_seconds, timed.floor_seconds);
    return 0;
}
