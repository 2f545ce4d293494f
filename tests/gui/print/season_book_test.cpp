// The printed season book and the player sheet, written to PDF and read back with poppler's
// pdftotext and pdfimages: the cover's record, the game log's rows against the stored games,
// the journal entries of the season's year in date order, the album's descriptions and the
// notice of a missing picture, pictures never embedded finer than 300 dpi, the sheet's lines
// against the season and career figures and only what the player ticked (also through the
// chooser); the season book's chooser printing, saving and cancelling; and the data tool's
// book and sheet commands end to end.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "../../tools/tool_process.h"
#include "data/display_text.h"
#include "data/plotted_balls.h"
#include "data/profile.h"
#include "kit/print_target.h"
#include "kit/program_env.h"
#include "kit/save_file.h"
#include "print/book_output.h"
#include "print/player_sheet.h"
#include "print/player_sheet_dialog.h"
#include "print/season_book.h"
#include "print/season_book_dialog.h"
#include "support/book_fixture.h"
#include "support/paper_locale.h"
#include "support/pdf_words.h"

namespace {

// The lines of a journal entry longer than two pages.
constexpr int kDrillLines = 150;

// A memo as the journal stores it, its text in bold.
std::string BoldMemo(const std::string& text) {
    // The memo wraps the text in RTF bold markup, so journalEntries passing shows the book prints
    // only the words "Opening practice went well" and none of the control words around them.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\b " + text + "\\b0\\par}";
}

// Casey's seasons: 2026 with the Cubs (three games: won, lost while pitching, tied; two
// balls plotted) and 2026 with the Tigers (one game); journal entries of 2025 and 2026; an
// album of a camera-sized photo, a photo whose file is gone and a small one.
class SeasonData {
  public:
    SeasonData() {
        // Sox exists only as an opponent and gets no season. The two Cubs games against Sox and
        // the one against the Tigers give the record 1-1-1: won 5-2, lost 1-3, tied 4-4.
        cubs = book.addTeam("Cubs");
        tigers = book.addTeam("Tigers");
        sox = book.addTeam("Sox");
        cubsSeason = book.addSeason("2026", cubs);
        book.addGame({.opponent = sox,
                      .month = 7,
                      .day = 1,
                      .team_runs = 5,
                      .opp_runs = 2,
                      .at_bats = 4,
                      .singles = 1,
                      .home_runs = 1,
                      .strikeouts = 1,
                      .runs = 1,
                      .rbi = 2});
        // The two plotted balls are added right after the first game. sprayCounts expects them
        // counted as "single: 1" and "HR: 1", with "double: 0".
        data::RangeSprayChartsToGame(book.records());
        data::PlotBall(book.records(), data::kSingle, 300, 200);
        data::PlotBall(book.records(), data::kHomeRun, 150, 80);
        // This is the only game with pitching figures. Over 2 innings, 1 earned run gives ERA
        // 9*1/2 = 4.5, 2 hits plus 1 walk gives WHIP 3/2 = 1.5, and 3 strikeouts give K per 9 =
        // 3*9/2 = 13.5.
        book.addGame({.opponent = tigers,
                      .month = 7,
                      .day = 3,
                      .team_runs = 1,
                      .opp_runs = 3,
                      .at_bats = 3,
                      .doubles = 1,
                      .walks = 1,
                      .hits_allowed = 2,
                      .earned_runs = 1,
                      .walks_allowed = 1,
                      .strikeouts_pitched = 3,
                      .innings = "2",
                      .lost = true});
        book.addGame(
            {.opponent = sox, .month = 7, .day = 5, .team_runs = 4, .opp_runs = 4, .at_bats = 2});
        // The Tigers season adds one game of 1 single in 2 at bats. The career line then becomes 4
        // hits in 11 at bats (0.364) while the Cubs line stays at 3 in 9 (0.333).
        tigersSeason = book.addSeason("2026", tigers);
        book.addGame({.opponent = sox,
                      .month = 8,
                      .day = 2,
                      .team_runs = 3,
                      .opp_runs = 0,
                      .at_bats = 2,
                      .singles = 1});

        // The entries are inserted out of date order: March, last December, January, then June.
        // journalEntries finding January before March therefore shows the book sorts them rather
        // than keeping insertion order.
        addEntry(2026, 3, 2, BoldMemo("Opening practice went well"));
        addEntry(2025, 12, 31, "Last year's entry");
        addEntry(2026, 1, 15, "Winter workouts in the barn");
        std::string drills;
        // Numbers are zero-padded to three digits, for example "Drill 007". This lets
        // longEntryCarriesOver match every line with one pattern and compare them in order.
        for (int line = 1; line <= kDrillLines; ++line) {
            drills += QStringLiteral("Drill %1\n").arg(line, 3, 10, QChar(u'0')).toStdString();
        }
        addEntry(2026, 6, 1, drills);

        // A 4000 by 3000 picture is far finer than any printed size at 300 dpi, so
        // picturesAtMost300Dpi fails unless the book scales it down before embedding it.
        QImage camera(4000, 3000, QImage::Format_RGB32);
        camera.fill(QColor(0x30, 0x70, 0xb0));
        QVERIFY(camera.save(pictures.filePath("camera.jpg"), "JPEG", 80));
        QImage small(160, 120, QImage::Format_RGB32);
        small.fill(Qt::darkGreen);
        QVERIFY(small.save(pictures.filePath("small.png")));
        addPhoto("Team picture at the lake", pictures.filePath("camera.jpg"));
        // No file named gone.jpg is ever written, so this entry is the one the album must report
        // as missing.
        addPhoto("The lost picture", pictures.filePath("gone.jpg"));
        addPhoto("Trophy on the shelf", pictures.filePath("small.png"));
    }

    // This is the engine-level database that the print functions and ReadSheetProfile take,
    // reached through the fixture's records.
    engine::Database& db() { return book.records().Database().Engine(); }

    BookFixture book;
    QTemporaryDir pictures;
    // These ids start at 0 and are set by the constructor from addTeam and addSeason.
    int32_t cubs = 0;
    int32_t tigers = 0;
    int32_t sox = 0;
    int32_t cubsSeason = 0;
    int32_t tigersSeason = 0;

  private:
    // The entry belongs to the fixture's user through UserNum. Insert opens a new row, the fields
    // are set on it, and Post stores it.
    void addEntry(int year, int month, int day, const std::string& memo) {
        data::EngineTable& journal = book.records().JournalTable();
        journal.Insert();
        journal.FieldByName("UserNum").SetValue(book.user_num());
        journal.FieldByName("Date").SetValue(BookFixture::date(year, month, day));
        journal.FieldByName("Memo").SetValue(memo);
        journal.Post();
    }
    // Photo holds only the picture file's path. Whether the file exists is decided when the book
    // is painted, which is how "The lost picture" gets its notice.
    void addPhoto(const std::string& description, const QString& path) {
        data::EngineTable& photos = book.records().PhotoTable();
        photos.Insert();
        photos.FieldByName("UserNum").SetValue(book.user_num());
        photos.FieldByName("Desc").SetValue(description);
        photos.FieldByName("Photo").SetValue(path.toStdString());
        photos.Post();
    }
};

// Dates are formatted with the same short date format and default locale the book uses, so tests
// can search for the exact date text the book prints.
QString DateText(int year, int month, int day) {
    return QString::fromStdString(
        data::DateText(BookFixture::date(year, month, day).AsDate(), data::ShortDateFormat()));
}

// Every line of every page, in order, and the page each part's heading starts on.
QStringList AllLines(const std::vector<PdfPage>& pages) {
    QStringList lines;
    for (const PdfPage& page : pages) lines += PdfLineTexts(page);
    return lines;
}
// This returns the index of the first page with a line exactly equal to the given text, or -1 if
// none has it. Substrings do not count.
int PageOf(const std::vector<PdfPage>& pages, const QString& line) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (PdfLineTexts(pages[i]).contains(line)) return static_cast<int>(i);
    }
    return -1;
}

// The x and y resolution of every picture embedded in the PDF (pdfimages -list).
std::vector<std::pair<int, int>> PictureResolutions(const QString& path) {
    QProcess list;
    // The wait is capped at 60 seconds. If pdfimages is missing or fails, the output is empty and
    // the result has no entries, which picturesAtMost300Dpi catches with its count of at least
    // three.
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    list.waitForFinished(60000);
    std::vector<std::pair<int, int>> found;
    const QStringList rows = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n');
    // mid(2) skips the header row and the row of dashes. simplified() collapses the column padding
    // to single spaces before splitting.
    for (const QString& row : rows.mid(2)) {
        const QStringList columns = row.simplified().split(u' ');
        // Short rows, such as the empty string after the final newline, are skipped. Columns 12
        // and 13 are the x-ppi and y-ppi of the -list table, whose "object ID" heading spans two
        // columns.
        if (columns.size() < 14) continue;
        found.emplace_back(columns[12].toInt(), columns[13].toInt());
    }
    return found;
}

// The book is painted for the chosen season of the fixture's user, with the same fixed date that
// the chooser tests pass to SeasonBookDialog.
void WriteSeasonBook(SeasonData& data, int32_t season, const QString& path) {
    const BookSeason chosen = BookSeasonOf(data.db(), data.book.user_num(), season);
    WriteBookPdf(path, SeasonBookName(chosen), [&](QPainter& painter, QPagedPaintDevice& device) {
        PaintSeasonBook(painter, device, data.db(), chosen,
                        BookFixture::date(2026, 12, 1).AsDate());
    });
}

// Only the ticked parts in choice are painted. The profile given here is used as is and is not
// read from the database.
void WriteSheet(SeasonData& data, const SheetProfile& profile, const SheetChoice& choice,
                const QString& path) {
    WriteBookPdf(path, PlayerSheetName(profile), [&](QPainter& painter, QPagedPaintDevice& device) {
        PaintPlayerSheet(painter, device, data.db(), data.book.user_num(), profile, choice);
    });
}

}  // namespace

class SeasonBookTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs the slots in the order declared after initTestCase. This matters here:
    // sheetProfileReadFromTheStoredOne expects no stored profile yet, and toolCommands, which
    // closes the records, comes last.
    void initTestCase() {
        InitShellForTests();
        // The default locale is fixed to the United States, so DateText and the book agree on date
        // text and the book comes out on Letter paper, 612 points wide.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        data_ = std::make_unique<SeasonData>();
        book_path_ = out_.filePath("book.pdf");
        // The Cubs book is written and read back once here. Every test that reads pages_ inspects
        // this one file rather than painting its own.
        WriteSeasonBook(*data_, data_->cubsSeason, book_path_);
        pages_ = PdfWords(book_path_);
        QVERIFY(pages_.size() > 1);
    }

    void coverAndRunningHead() {
        const QStringList cover = PdfLineTexts(pages_[0]);
        // Only the cover carries the record line. "Page - 1" shows page numbers count from 1.
        for (const char* line : {"Casey", "2026 Cubs", "Record 1-1-1", "Page - 1"}) {
            QVERIFY2(cover.contains(line), line);
        }
        for (size_t page = 1; page < pages_.size(); ++page) {
            const QStringList lines = PdfLineTexts(pages_[page]);
            QCOMPARE(lines.first(), QStringLiteral("Casey \u2014 2026 Cubs"));
            // Page numbers are 1-based, so the page at index 2 must end with "Page - 3".
            QCOMPARE(lines.last(), QStringLiteral("Page - %1").arg(page + 1));
        }
    }

    // The season's and the career's totals and the More figures of the season.
    void glanceTotals() {
        // All these lines are on page index 1, the first page after the cover. The numbers come
        // from 3 hits in 9 at bats (0.333), 4 on base in 10 chances (0.400), 7 total bases
        // (0.778), and OPS 0.400 + 0.778 = 1.178.
        const QStringList lines = PdfLineTexts(pages_.at(1));
        for (const char* line :
             {"2026 Cubs 1 1 0 1 1 1 2 1 9 0 0.333 0.778 0.400",
              "Career 2 1 0 1 1 1 2 1 11 0 0.364 0.727 0.417", "2026 Cubs 2 1 1 3 2 0 1 4.5",
              "Games 3 WHIP 1.5", "OPS 1.178 K per 9 13.5"}) {
            QVERIFY2(lines.contains(line), line);
        }
    }

    // The parts come in their order, each on a page of its own.
    void partsInOrder() {
        const QStringList headings = {"The Season at a Glance", "Game Log", "Where the Balls Went",
                                      "Journal", "Photo Album"};
        // Starting from 0, the cover, and requiring page > before makes each heading start on a
        // strictly later page than the one before it. This also fails when a heading is missing,
        // since PageOf then gives -1.
        int before = 0;
        for (const QString& heading : headings) {
            const int page = PageOf(pages_, heading);
            QVERIFY2(page > before, qPrintable(heading));
            before = page;
        }
    }

    // One row per stored game of the season, in date order, with the report's columns, and
    // the season's stored totals; the pitching log holds only the game pitched.
    void gameLogRows() {
        const QStringList lines = AllLines(pages_);
        const QStringList expected = {
            "Sox " + DateText(2026, 7, 1) + " W 5-2 1 0 0 1 1 1 2 0 4 0 0.500 1.250 0.500",
            "Tigers " + DateText(2026, 7, 3) + " L 1-3 0 1 0 0 0 0 0 1 3 0 0.333 0.667 0.500",
            "Sox " + DateText(2026, 7, 5) + " T 4-4 0 0 0 0 0 0 0 0 2 0 0.000 0.000 0.000",
            "2026 Cubs 1 1 0 1 1 1 2 1 9 0 0.333 0.778 0.400"};
        // Each search starts at the previous match. The last row therefore matches the game log's
        // total line and not the identical glance line on an earlier page.
        int at = lines.indexOf("Game Log");
        for (const QString& row : expected) {
            const int found = lines.indexOf(row, at);
            QVERIFY2(found > at, qPrintable(row));
            at = found;
        }
        // The pitching row shares its start with the batting row of the same game up to "L 1-3".
        // Exactly one line with the pitching figures after that shows the pitched game appears
        // once, and the other two games not at all.
        const auto pitched = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith("Tigers " + DateText(2026, 7, 3) + " L 1-3 2 1 1 3 2 No Yes");
        });
        QCOMPARE(pitched, 1);
        QVERIFY(!lines.contains("Sox " + DateText(2026, 8, 2)));  // the other season's game
    }

    void sprayCounts() {
        const QStringList lines = AllLines(pages_);
        // If no line holds "single:", value(0) gives an empty string, so the check fails with an
        // empty message instead of indexing past the end.
        const QString counts = lines.filter("single:").value(0);
        QVERIFY2(counts.contains("single: 1") && counts.contains("double: 0") &&
                     counts.contains("HR: 1"),
                 qPrintable(counts));
    }

    // The entries of the season's year in date order with their text; none of another year.
    void journalEntries() {
        const QStringList lines = AllLines(pages_);
        // Each entry's date stands on a line of its own, with the first line of its text on the
        // next line.
        const int winter = lines.indexOf(DateText(2026, 1, 15));
        const int spring = lines.indexOf(DateText(2026, 3, 2));
        QVERIFY(winter > 0 && spring > winter);
        QCOMPARE(lines[winter + 1], QStringLiteral("Winter workouts in the barn"));
        QCOMPARE(lines[spring + 1], QStringLiteral("Opening practice went well"));
        // The last-year entry is checked both by its date and by its text, so neither may leak
        // into the 2026 book.
        QVERIFY(!lines.contains(DateText(2025, 12, 31)));
        QVERIFY(lines.filter("Last year").isEmpty());
    }

    // An entry longer than a page carries over between its lines: every line once, in order.
    void longEntryCarriesOver() {
        const QStringList drills =
            AllLines(pages_).filter(QRegularExpression(QStringLiteral("^Drill \\d{3}$")));
        // The count catches both a line lost and a line repeated across the page break. The loop
        // then checks they come in order.
        QCOMPARE(drills.size(), kDrillLines);
        for (int line = 1; line <= kDrillLines; ++line) {
            QCOMPARE(drills[line - 1], QStringLiteral("Drill %1").arg(line, 3, 10, QChar(u'0')));
        }
        QVERIFY(PageOf(pages_, "Drill 001") <
                PageOf(pages_, QStringLiteral("Drill %1").arg(kDrillLines)));
    }

    void albumDescriptionsAndMissingPicture() {
        const int album = PageOf(pages_, "Photo Album");
        QStringList lines;
        // Lines are gathered from the album's first page to the end, so descriptions that run onto
        // later pages are still found.
        for (size_t page = static_cast<size_t>(album); page < pages_.size(); ++page) {
            lines += PdfLineTexts(pages_[page]);
        }
        // The lines are joined with spaces, so a description wrapped over two lines still matches
        // as one phrase.
        const QString all = lines.join(u' ');
        for (const char* description :
             {"Team picture at the lake", "The lost picture", "Trophy on the shelf"}) {
            QVERIFY2(all.contains(description), description);
        }
        QVERIFY(all.indexOf("Team picture") < all.indexOf("The lost picture"));
        QVERIFY(all.contains("cannot be found"));
        QVERIFY(all.contains("gone.jpg"));
    }

    // The camera picture (on the cover and in the album) is decoded no finer than it prints.
    void picturesAtMost300Dpi() {
        const auto resolutions = PictureResolutions(book_path_);
        QVERIFY(resolutions.size() >= 3);
        for (const auto& [x, y] : resolutions) {
            // The limit is 301 rather than 300 to allow for rounding in the ppi figures pdfimages
            // prints.
            QVERIFY2(x <= 301 && y <= 301, qPrintable(QStringLiteral("%1 x %2 ppi").arg(x).arg(y)));
        }
    }

    void paperOfTheLocale() {
        // With PaperOf set to Germany's locale the book comes out on A4, 595 by 842 points. The
        // book written under the default U.S. locale stays 612 points wide.
        PaperOf a4(QLocale::Germany);
        const QString path = out_.filePath("a4.pdf");
        WriteSeasonBook(*data_, data_->cubsSeason, path);
        const QSizeF size = PdfPageSizes(path).at(0);
        QCOMPARE(qRound(size.width()), 595);
        QCOMPARE(qRound(size.height()), 842);
        QCOMPARE(qRound(PdfPageSizes(book_path_).at(0).width()), 612);
    }

    void sheetLines_data() {
        QTest::addColumn<bool>("everySeason");
        QTest::addColumn<bool>("pitching");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // These lines read 9 at bats, 0.333, 0.400, 0.778, and OPS 1.178. The Tigers line is 1 for
        // 2 with OPS 0.500 + 0.500 = 1.000. The career line combines both seasons: 4 games and 11
        // at bats.
        const QString cubs = "2026 Cubs 3 9 0.333 0.400 0.778 1.178 1 2 0";
        const QString tigers = "2026 Tigers 1 2 0.500 0.500 0.500 1.000 0 0 0";
        const QString career = "Career 4 11 0.364 0.417 0.727 1.144 1 2 0";
        // "2026 Cubs 2" is the start of the season's pitching line. It is found only through the
        // substring check in sheetLines, and is absent when pitching is not ticked.
        QTest::newRow("every season and block")
            << true << true << QStringList{cubs, tigers, career, "2026 Cubs 2"} << QStringList{};
        QTest::newRow("one season: no career line")
            << false << true << QStringList{cubs, "2026 Cubs 2"}
            << QStringList{tigers, career, "Tigers"};
        QTest::newRow("pitching not ticked")
            << true << false << QStringList{cubs, career} << QStringList{"WHIP", "2026 Cubs 2"};
    }
    void sheetLines() {
        QFETCH(bool, everySeason);
        QFETCH(bool, pitching);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The test starts from the whole sheet with every block ticked and narrows only the
        // seasons and pitching for each row.
        SheetChoice choice = WholeSheet(data_->db(), data_->book.user_num());
        if (!everySeason) choice.seasons = {data_->cubsSeason};
        choice.pitching = pitching;
        const QString path = out_.filePath("sheet.pdf");
        WriteSheet(*data_, {.name = "Casey"}, choice, path);
        const std::vector<PdfPage> pages = PdfWords(path);
        // The sheet must fit on a single page in every combination.
        QCOMPARE(pages.size(), size_t{1});
        const QStringList lines = PdfLineTexts(pages[0]);
        for (const QString& line : present) {
            // Exact lines are matched whole. Short texts like "2026 Cubs 2" need the substring
            // filter to find a longer line.
            QVERIFY2(lines.contains(line) || !lines.filter(line).isEmpty(), qPrintable(line));
        }
        for (const QString& text : absent) {
            QVERIFY2(lines.filter(text).isEmpty(), qPrintable(text));
        }
    }

    // Profile lines show what is filled in; an empty one is left out, and an unticked block
    // leaves the profile out altogether.
    void sheetProfile() {
        // School, graduation year, height and weight are left empty, so their lines must be left
        // out.
        SheetProfile profile{.name = "Casey",
                             .bats = "R",
                             .throws = "L",
                             .positions = "SS, P",
                             .contact = "casey@example.org"};
        SheetChoice choice = WholeSheet(data_->db(), data_->book.user_num());
        const QString path = out_.filePath("profile.pdf");
        WriteSheet(*data_, profile, choice, path);
        QStringList lines = PdfLineTexts(PdfWords(path).at(0));
        for (const char* line :
             {"Bats R, throws L", "Positions: SS, P", "Contact: casey@example.org"}) {
            QVERIFY2(lines.contains(line), line);
        }
        QVERIFY(lines.filter("School").isEmpty());
        QVERIFY(lines.filter("Height").isEmpty());
        // Profile and contact are separate ticks, and both are cleared to show neither line is
        // printed. The same file is overwritten.
        choice.profile = false;
        choice.contact = false;
        WriteSheet(*data_, profile, choice, path);
        lines = PdfLineTexts(PdfWords(path).at(0));
        QVERIFY(lines.filter("Bats").isEmpty());
        QVERIFY(lines.filter("casey@").isEmpty());
    }

    // The sheet's profile is the one the player stored, in the words the sheet prints; a user
    // without one has only a name.
    void sheetProfileReadFromTheStoredOne() {
        engine::Database& db = data_->db();
        const int32_t user = data_->book.user_num();
        // Before any profile is saved, ReadSheetProfile leaves bats empty and supplies only the
        // name.
        QCOMPARE(ReadSheetProfile(db, user, "Casey").bats, QString());
        data::PlayerProfile stored;
        stored.bats = "L";
        stored.throws = "R";
        stored.positions = "CF";
        stored.graduation_year = 2027;
        stored.school = "Rivertown High";
        // 71 inches prints as 5' 11" because 71 = 5*12 + 11.
        stored.height_inches = 71;
        stored.weight_pounds = 165;
        stored.contact = "casey.rivera@example.org";
        data::SaveProfile(data_->book.records(), stored);
        const SheetProfile sheet = ReadSheetProfile(db, user, "Casey");
        const QString path = out_.filePath("stored-profile.pdf");
        WriteSheet(*data_, sheet, WholeSheet(db, user), path);
        const QStringList lines = PdfLineTexts(PdfWords(path).at(0));
        for (const char* line : {"Bats L, throws R", "Positions: CF", "Graduation year: 2027",
                                 "School or club: Rivertown High", "Height 5' 11\", weight 165 lb",
                                 "Contact: casey.rivera@example.org"}) {
            QVERIFY2(lines.contains(line), line);
        }
    }

    // The chooser saves a sheet of what is ticked only, and asks for a season when none is.
    void chooserKeepsToWhatIsTicked() {
        PlayerSheetDialog dialog(data_->book.records(), data_->book.host(), {.name = "Casey"});
        auto* seasons = Find<QListWidget>(&dialog, "SeasonList");
        // The list holds both seasons in the order they were added, Cubs first and Tigers second.
        QCOMPARE(seasons->count(), 2);
        QCOMPARE(seasons->item(1)->text(), QStringLiteral("2026 Tigers"));
        seasons->item(1)->setCheckState(Qt::Unchecked);
        Find<QCheckBox>(&dialog, "PitchingBox")->setChecked(false);
        const QString path = out_.filePath("chosen.pdf");
        // The handler is set up before the click because the save dialog is modal. It picks the
        // file and accepts, so the click returns only after the PDF is written.
        WhenModalShows([path](QWidget* modal) {
            auto* save = qobject_cast<QFileDialog*>(modal);
            QVERIFY(save != nullptr);
            save->selectFile(path);
            static_cast<QDialog*>(save)->accept();
        });
        // The recorder is created before both clicks, so it also holds the warning from the later
        // print attempt.
        MsgRecorder recorder;
        Find<QPushButton>(&dialog, "PdfBtn")->click();
        const QStringList lines = PdfLineTexts(PdfWords(path).at(0));
        QVERIFY(lines.contains("2026 Cubs 3 9 0.333 0.400 0.778 1.178 1 2 0"));
        for (const char* text : {"Tigers", "Career", "WHIP"}) {
            QVERIFY2(lines.filter(text).isEmpty(), text);
        }

        // With the Tigers already unticked, unticking the Cubs leaves no season. Print must refuse
        // with a message rather than make a sheet.
        seasons->item(0)->setCheckState(Qt::Unchecked);
        Find<QPushButton>(&dialog, "PrtBtn")->click();
        QCOMPARE(recorder.texts().last(),
                 QStringLiteral("Tick at least one season for the sheet."));
    }

    // The season book's chooser names the player and the season. Print (and Enter) prints the
    // book (here, with no printer, a PDF in Printouts) and closes the chooser; Cancel (and Esc)
    // closes it having made nothing.
    void seasonBookChooser_data() {
        QTest::addColumn<QString>("press");  // a button's name, or "Key:" and a key
        QTest::addColumn<bool>("printed");
        QTest::newRow("Print") << "PrtBtn" << true;
        QTest::newRow("Enter") << "Key:Return" << true;
        QTest::newRow("Cancel") << "CancelBtn" << false;
        QTest::newRow("Esc") << "Key:Escape" << false;
    }
    void seasonBookChooser() {
        QFETCH(QString, press);
        QFETCH(bool, printed);
        // Files-only printing is switched on before the dialog is made, so Print and Enter write
        // into the Printouts folder instead of going to a printer.
        PrintJob::SetFilesOnly(true);
        SeasonBookDialog dialog(
            data_->book.records(), data_->book.host(),
            BookSeasonOf(data_->db(), data_->book.user_num(), data_->cubsSeason),
            BookFixture::date(2026, 12, 1).AsDate());
        QCOMPARE(Find<QLabel>(&dialog, "PlayerLabel")->text(), QStringLiteral("Casey"));
        QCOMPARE(Find<QLabel>(&dialog, "SeasonLabel")->text(), QStringLiteral("2026 Cubs"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QDir printouts(data_->book.host().Env().UserFolder() + "Printouts");
        // The folder is listed before the press, so files left by earlier rows or runs are removed
        // from the comparison below.
        const QStringList before = printouts.entryList(QDir::Files);
        MsgRecorder recorder;
        if (press.startsWith("Key:")) {
            // Return and Escape are sent to the dialog itself, testing its default and cancel
            // handling rather than any one button.
            QTest::keyClick(&dialog, press.endsWith("Return") ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            Find<QPushButton>(&dialog, qPrintable(press))->click();
        }

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), printed ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QStringList made = printouts.entryList(QDir::Files);
        for (const QString& file : before) made.removeOne(file);
        if (!printed) {
            QCOMPARE(made, QStringList());
            QCOMPARE(recorder.texts(), QStringList());
            return;
        }
        QCOMPARE(made.size(), 1);
        // Only the start of the name is checked, because each data row adds another file to the
        // same folder.
        QVERIFY2(made[0].startsWith("Season Book - Casey - 2026 Cubs"), qPrintable(made[0]));
        const QString path = printouts.filePath(made[0]);
        QCOMPARE(recorder.texts(),
                 QStringList("Print Complete\n\nThere is no printer; the printout is in\n" +
                             QDir::toNativeSeparators(path)));
        QVERIFY(PdfLineTexts(PdfWords(path).at(0)).contains("Record 1-1-1"));
    }

    // Save as PDF suggests a name that says whose season book it is, writes the book to the
    // file chosen, remembers its folder for the next PDF and leaves the chooser open.
    void seasonBookSavedAsPdf() {
        SeasonBookDialog dialog(
            data_->book.records(), data_->book.host(),
            BookSeasonOf(data_->db(), data_->book.user_num(), data_->cubsSeason),
            BookFixture::date(2026, 12, 1).AsDate());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A fresh temporary folder makes the remembered export folder checked below differ from
        // any earlier one.
        QTemporaryDir chosen;
        const QString path = chosen.filePath("keepsake.pdf");
        QString suggested;
        WhenModalShows([&](QWidget* modal) {
            auto* save = qobject_cast<QFileDialog*>(modal);
            QVERIFY(save != nullptr);
            // The suggested name is read from the dialog before selectFile replaces it.
            suggested = QFileInfo(save->selectedFiles().value(0)).fileName();
            save->selectFile(path);
            static_cast<QDialog*>(save)->accept();
        });
        MsgRecorder recorder;
        Find<QPushButton>(&dialog, "PdfBtn")->click();

        QCOMPARE(suggested, QStringLiteral("Casey - 2026 Cubs - Season Book.pdf"));
        QVERIFY(PdfLineTexts(PdfWords(path).at(0)).contains("Record 1-1-1"));
        // Exactly one message is expected, and it must name the file written.
        QCOMPARE(recorder.texts().size(), 1);
        QVERIFY2(recorder.texts()[0].contains("keepsake.pdf"), qPrintable(recorder.texts()[0]));
        QCOMPARE(ExportFolder(data_->book.host().Env().Settings(), ExportKind::kPdf),
                 QFileInfo(path).absolutePath());
        QVERIFY(dialog.isVisible());
    }

    // The data tool makes both from the data folder, and names what it cannot find.
    void toolCommands() {
        // The tool's sheet carries the profile the player stored.
        data::PlayerProfile stored;
        // Bats and throws here differ from the earlier saved profile, so the tool's sheet must
        // show this newer one.
        stored.bats = "S";
        stored.throws = "L";
        stored.contact = "555-0142";
        data::SaveProfile(data_->book.records(), stored);
        // The fixture's records are closed before the tool works on the data folder. This test is
        // therefore declared last, since the ones before it read those records.
        data_->book.closeRecords();
        const QString folder = data_->book.programFolder() + "/Data";
        const std::string dir = folder.toStdString();
        // Each run sends the tool's output and errors to files and waits for it to finish. The
        // outcome carries the exit status and the error text.
        const auto run = [&](const std::vector<std::string>& args) {
            return datatool::testing::ToolProcess(args, out_.filePath("out.txt").toStdString(),
                                                  out_.filePath("err.txt").toStdString())
                .Finish();
        };
        const QString book = out_.filePath("tool book.pdf");
        // The player and season are given in lower case and still match "Casey" and "2026 Cubs".
        auto outcome = run({"book", dir, "casey", "2026 cubs", book.toStdString()});
        QCOMPARE(outcome.status, 0);
        QVERIFY(PdfLineTexts(PdfWords(book).at(0)).contains("Record 1-1-1"));

        // "2026" matches both seasons, so the tool exits with status 1, lists both names, and
        // writes no file.
        outcome = run({"book", dir, "Casey", "2026", out_.filePath("x.pdf").toStdString()});
        QCOMPARE(outcome.status, 1);
        QVERIFY2(outcome.err.find("'2026 Cubs', '2026 Tigers'") != std::string::npos,
                 outcome.err.c_str());
        QVERIFY(!QFile::exists(out_.filePath("x.pdf")));
        // An unknown player also gives status 1.
        outcome = run({"book", dir, "Nobody", "2026", out_.filePath("x.pdf").toStdString()});
        QCOMPARE(outcome.status, 1);
        // The folder does not exist, so writing must fail with "cannot write" and status 1.
        outcome = run({"book", dir, "Casey", "2026 Cubs",
                       out_.filePath("no such folder/x.pdf").toStdString()});
        QCOMPARE(outcome.status, 1);
        QVERIFY2(outcome.err.find("cannot write") != std::string::npos, outcome.err.c_str());

        const QString sheet = out_.filePath("tool sheet.pdf");
        outcome = run({"sheet", dir, "Casey", sheet.toStdString()});
        QCOMPARE(outcome.status, 0);
        const std::vector<PdfPage> pages = PdfWords(sheet);
        QCOMPARE(pages.size(), size_t{1});
        const QStringList lines = PdfLineTexts(pages[0]);
        // The tool's sheet includes the whole career, 4 games in 11 at bats, together with the
        // profile saved at the start of this test.
        QVERIFY(lines.contains("Career 4 11 0.364 0.417 0.727 1.144 1 2 0"));
        QVERIFY(lines.contains("Bats S, throws L"));
        QVERIFY(lines.contains("Contact: 555-0142"));
    }

  private:
    QTemporaryDir out_;
    // The season data is built once in initTestCase and shared by every test that follows.
    std::unique_ptr<SeasonData> data_;
    QString book_path_;
    // These are the pages read back from book_path_, indexed from 0 with the cover first.
    std::vector<PdfPage> pages_;
};

QTEST_MAIN(SeasonBookTest)
#include "season_book_test.moc"
