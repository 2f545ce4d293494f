// The layout check over every window and dialog the program shows, each empty and filled
// (names of 30 characters, four-digit years, dates in the program's format, disabled
// buttons): no clipped text, no overlapping controls, no list that scrolls sideways unseen;
// and ticks, chosen dots, captions and selected rows that stand out from what they lie on.
// A window added to the program is covered by adding it to the table below. The test runs
// once at the usual size and once at twice the size (QT_SCALE_FACTOR=2).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "care/arm_care_window.h"
#include "care/profile_dialog.h"
#include "care/workload_event_dialog.h"
#include "data/game_flows.h"
#include "games/game_entry_dialog.h"
#include "games/game_results_window.h"
#include "games/opponent_lines_window.h"
#include "games/seasons_window.h"
#include "games/statistics_window.h"
#include "games/teams_window.h"
#include "games/trends_window.h"
#include "journal/journal_date_dialog.h"
#include "journal/journal_print_dialog.h"
#include "journal/journal_window.h"
#include "kit/date_format.h"
#include "kit/help_window.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "photos/photo_album_window.h"
#include "print/games_report.h"
#include "print/player_sheet_dialog.h"
#include "print/print_selection_dialog.h"
#include "print/roster_year_dialog.h"
#include "print/season_book_dialog.h"
#include "shell/about_box.h"
#include "shell/background_dialog.h"
#include "shell/new_password_dialog.h"
#include "shell/password_check_dialog.h"
#include "shell/setup_wizard.h"
#include "shell/tips_dialog.h"
#include "shell/user_name_dialog.h"
#include "shell/window_size_dialog.h"
#include "spray/spray_chart_window.h"
#include "support/book_fixture.h"
#include "support/layout_check.h"
#include "support/main_window_fixture.h"
#include "support/state_contrast.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"

namespace {

// Thirty characters, the most a team's or a user's name holds.
const std::string kLongTeam = "Lakeside Pirates Baseball Club";
// Also 30 characters long; it is the filled book's own team, so both team names in a filled window
// have the longest length a name can have.
const std::string kOwnTeam = "Rivertown Cubs of the Valley U";

// A user with a season of the year 2026. Filled, the season's team and its opponent have
// names of 30 characters and the season holds games (one more than a list shows), journal
// entries and a long notice; empty, the season has no game yet.
class LayoutBook : public BookFixture {
  public:
    // filled chooses the long names and adds games and journal entries. An empty book keeps two
    // short team names and the season of 2026 only.
    explicit LayoutBook(bool filled) {
        const int32_t own = addTeam(filled ? kOwnTeam : "Cubs");
        const int32_t rival = addTeam(filled ? kLongTeam : "Sox");
        addSeason("2026", own);
        if (!filled) return;
        // The day of each game is 17 + day % 12, so day 1 gives 18 and day 11 gives 28, while day
        // 12 wraps to 17. The twelve games thus fall on twelve distinct days from 17 to 28
        // December.
        for (int day = 1; day <= 12; ++day) {
            addGame({.opponent = rival,
                     .month = 12,
                     .day = 17 + day % 12,
                     .team_runs = 12,
                     .opp_runs = 10,
                     .at_bats = 5,
                     .singles = 2,
                     .doubles = 1,
                     .home_runs = 1,
                     .innings = "7.67",
                     .won = true});
        }
        // Nine journal entries for the book's user, one on each day from 20 to 28 December, each
        // with a short RTF memo.
        data::EngineTable& journal = records().JournalTable();
        for (int day = 20; day <= 28; ++day) {
            // The fields are set between Insert and Post, so each entry is stored with its user,
            // date and memo.
            journal.Insert();
            journal.FieldByName("UserNum").SetValue(user_num());
            journal.FieldByName("Date").SetValue(ToEngineDate(QDate(2026, 12, day)));
            journal.FieldByName("Memo").SetValue(std::string("{\\rtf1\\ansi Went 2 for 4.\\par}"));
            journal.Post();
        }
    }
};

using Opened = std::unique_ptr<QWidget>;

// One row of the window table: the name that labels the test row, and a function that builds the
// window from the book and the user list.
struct WindowCase {
    const char* name;
    // The function hands the window over in a unique_ptr, so the test owns it and destroys it at
    // the end of the row.
    std::function<Opened(LayoutBook& book, FakeData& users)> open;
};

// Opens any window whose constructor takes only the records and the host; the user list is not
// used.
template <typename Window>
Opened Over(LayoutBook& book, FakeData&) {
    return std::make_unique<Window>(book.records(), book.host());
}

// Every window and dialog of the program (the main window has a case of its own).
const std::vector<WindowCase>& Windows() {
    // Built once, on the first call. The data function and the test function both index into it,
    // so they see the same order and size.
    static const std::vector<WindowCase> windows = {
        {"game results", Over<GameResultsWindow>},
        {"game entry",
         [](LayoutBook& book, FakeData&) -> Opened {
             // A game entry is begun in the records before the dialog is built over them.
             data::BeginGameEntry(book.records(), false);
             return std::make_unique<GameEntryDialog>(book.records(), book.host(),
                                                      QDate(2026, 12, 28));
         }},
        {"seasons", Over<SeasonsWindow>},
        {"teams", Over<TeamsWindow>},
        {"statistics", Over<StatisticsWindow>},
        {"trends", Over<TrendsWindow>},
        {"opponents",
         [](LayoutBook& book, FakeData&) -> Opened {
             return std::make_unique<OpponentLinesWindow>(book.records(), book.host(), std::nullopt,
                                                          QStringLiteral("Career"));
         }},
        {"spray chart", Over<SprayChartWindow>},
        {"spray chart season heat",
         [](LayoutBook& book, FakeData& users) -> Opened {
             // The spray chart again, but with the controls named SeasonView and HeatChoice turned
             // on, so the layout of that state is checked as well.
             Opened form = Over<SprayChartWindow>(book, users);
             Find<QRadioButton>(form.get(), "SeasonView")->setChecked(true);
             Find<QCheckBox>(form.get(), "HeatChoice")->setChecked(true);
             return form;
         }},
        {"window size",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<WindowSizeDialog>(150, nullptr);
         }},
        {"journal", Over<JournalWindow>},
        {"journal date",
         [](LayoutBook& book, FakeData&) -> Opened {
             // The date callback returns false for every date.
             return std::make_unique<JournalDateDialog>(book.host(), [](QDate) { return false; });
         }},
        {"journal print", Over<JournalPrintDialog>},
        {"photo album", Over<PhotoAlbumWindow>},
        {"print selection",
         [](LayoutBook& book, FakeData&) -> Opened {
             return std::make_unique<PrintSelectionDialog>(
                 book.host(), std::make_unique<GamesReportSource>(book.records()));
         }},
        {"roster year", Over<RosterYearDialog>},
        {"player sheet",
         [](LayoutBook& book, FakeData&) -> Opened {
             return std::make_unique<PlayerSheetDialog>(
                 book.records(), book.host(), SheetProfile{.name = QString::fromStdString(kLongTeam)});
         }},
        {"season book",
         [](LayoutBook& book, FakeData&) -> Opened {
             // The season is the one whose SeasonNum is read from the seasons table; its user is
             // then replaced by the 30-character name.
             BookSeason season =
                 BookSeasonOf(book.records().Database().Engine(), book.user_num(),
                              book.records().SeasonsTable().FieldByName("SeasonNum").AsInteger());
             season.user = QString::fromStdString(kLongTeam);
             return std::make_unique<SeasonBookDialog>(book.records(), book.host(), season,
                                                       ToEngineDate(QDate(2026, 12, 29)));
         }},
        {"profile", Over<ProfileDialog>},
        {"arm care",
         [](LayoutBook& book, FakeData&) -> Opened {
             return std::make_unique<ArmCareWindow>(book.records(), book.host(),
                                                    ToEngineDate(QDate(2026, 12, 29)));
         }},
        {"throwing event",
         [](LayoutBook&, FakeData&) -> Opened {
             data::WorkloadEvent event;
             event.date = ToEngineDate(QDate(2026, 12, 29));
             // The event carries a pitch count and a note of 30 characters.
             event.pitches = 85;
             event.note = kLongTeam;
             return std::make_unique<WorkloadEventDialog>(nullptr, event);
         }},
        {"message",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<MessageDialog>(
                 QStringLiteral("Do you want to save your changes?"), mbYes | mbNo, nullptr);
         }},
        {"user name",
         [](LayoutBook&, FakeData& users) -> Opened {
             // The dialog starts from the 30-character name and gets the fake user list.
             return std::make_unique<UserNameDialog>(QString::fromStdString(kLongTeam), users,
                                                     nullptr);
         }},
        {"password check",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<PasswordCheckDialog>(
                 UserRecord{QString::fromStdString(kLongTeam), 0, {}, true}, nullptr);
         }},
        {"new password",
         [](LayoutBook&, FakeData& users) -> Opened {
             return std::make_unique<NewPasswordDialog>(users, nullptr);
         }},
        {"background",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<BackgroundDialog>(true, nullptr);
         }},
        {"setup wizard",
         [](LayoutBook& book, FakeData&) -> Opened {
             return std::make_unique<SetupWizard>(book.host());
         }},
        {"tips",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<TipsDialog>(true, 4, nullptr);
         }},
        {"about",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<AboutBox>(false, nullptr);
         }},
        {"help",
         [](LayoutBook&, FakeData&) -> Opened {
             return std::make_unique<HelpWindow>(kHelpContents, nullptr);
         }},
    };
    return windows;
}

// A small window with one fault of each kind the checks look for, each made by `spoil`.
struct SpoiltCase {
    // The name labels the row that checks this case.
    const char* name;
    // Adds the faulty child widgets to the window it is given, which is 200 by 100 pixels (see
    // checksFindFaults).
    std::function<void(QWidget& window)> spoil;
    const char* found;  // a part of the fault reported
};

// Each case holds one fault. found is matched as a substring of all faults joined together, so the
// case passes whatever other faults are reported.
const std::vector<SpoiltCase>& Spoilt() {
    static const std::vector<SpoiltCase> cases = {
        {"label narrowed by 3 px",
         [](QWidget& window) {
             auto* label = new QLabel(QStringLiteral("Rivertown Cubs"), &window);
             label->setObjectName("TeamLabel");
             // The label is 3 px narrower than its size hint, the smallest clipping the check has
             // to find.
             label->setGeometry(10, 10, label->sizeHint().width() - 3, 20);
         },
         "QLabel TeamLabel: \"Rivertown Cubs\" needs"},
        {"button caption crowded by its glyph",
         [](QWidget& window) {
             auto* button = new ImageButton(&window);
             button->setObjectName("GamesBtn");
             // A glyph beside the caption, in a button 60 px wide, leaves the caption too little
             // room.
             button->setGlyphs(ButtonGlyphs().pixmap(19), QPixmap(), QPixmap());
             // The & marks a mnemonic, so the fault names the caption as "Games", without it.
             button->setText(QStringLiteral("&Games"));
             button->setGeometry(10, 10, 60, 32);
         },
         "ImageButton GamesBtn: \"Games\" needs"},
        {"controls overlapping",
         [](QWidget& window) {
             (new QLabel(QStringLiteral("From"), &window))->setGeometry(10, 10, 60, 20);
             // The label spans x 10 to 70 and the line edit starts at x 60, so they overlap by 10
             // px.
             auto* date = new QLineEdit(QStringLiteral("12/13/2026"), &window);
             date->setObjectName("FromDate");
             date->setGeometry(60, 10, 100, 22);
         },
         "overlaps QLineEdit FromDate"},
        {"date box too narrow",
         [](QWidget& window) {
             auto* date = new QLineEdit(QStringLiteral("11/04/2026"), &window);
             date->setObjectName("DateEdit");
             // At 50 px the box is too narrow for a date of ten characters.
             date->setGeometry(10, 10, 50, 22);
         },
         "QLineEdit DateEdit: \"11/04/2026\" needs"},
        {"list scrolling sideways unseen",
         [](QWidget& window) {
             auto* list = new QTableWidget(1, 2, &window);
             list->setObjectName("GameGrid");
             // The scroll bar is off, and column 1 alone is 200 px inside a 160 px view, so the
             // row runs past the right edge with nothing to show it.
             list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("12/18/2026")));
             list->setItem(0, 1, new QTableWidgetItem(QString::fromStdString(kLongTeam)));
             list->setColumnWidth(1, 200);
             list->setGeometry(10, 10, 160, 60);
         },
         "sideways without a scroll bar"},
        {"pale tick",
         [](QWidget& window) {
             auto* box = new QCheckBox(QStringLiteral("Heat"), &window);
             box->setObjectName("HeatChoice");
             // The checked and unchecked fills of the indicator are close greys, c0c0c0 and
             // b8b8b8, so the tick does not stand out.
             box->setStyleSheet(QStringLiteral(
                 "QCheckBox::indicator { background: #c0c0c0; border: 1px solid #b0b0b0; }"
                 "QCheckBox::indicator:checked { background: #b8b8b8; }"));
             box->setGeometry(10, 10, 80, 20);
         },
         "the tick stands out"},
    };
    return cases;
}

// With LAYOUT_SCREENSHOTS naming a folder, each window as checked is saved there to be
// looked at (at the scale the test runs at).
void SaveScreenshot(QWidget& form, const QString& name) {
    // Nothing is saved unless the variable names a folder.
    const QString folder = qEnvironmentVariable("LAYOUT_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QString file = name;
    // Each run of characters other than ASCII letters and digits becomes one dash, so "game
    // results, filled" is saved as game-results-filled.png.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    form.grab().save(QDir(folder).filePath(file + QStringLiteral(".png")));
}

// Puts each fault on its own indented line after a line break, or gives an empty string when there
// are no faults.
QString Report(const QStringList& faults) {
    return faults.isEmpty() ? QString()
                            : QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  "));
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, before any test function.
    void initTestCase() { InitShellForTests(); }

    // The checks see each kind of fault they are there for.
    void checksFindFaults_data() {
        QTest::addColumn<int>("spoilt");
        // One row per spoilt case, holding its index into Spoilt() and labelled with its name.
        for (int spoilt = 0; spoilt < static_cast<int>(Spoilt().size()); ++spoilt) {
            QTest::newRow(Spoilt()[spoilt].name) << spoilt;
        }
    }

    void checksFindFaults() {
        QFETCH(int, spoilt);
        QWidget window;
        window.resize(200, 100);
        Spoilt()[spoilt].spoil(window);
        // The window is shown and exposed before the checks, so they see it laid out and drawn.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both checks run on every case, since the faults a case holds may concern layout or
        // contrast.
        const QStringList faults = LayoutFaults(window) + StateContrastFaults(window);
        QVERIFY2(faults.join('\n').contains(QString::fromLatin1(Spoilt()[spoilt].found)),
                 qPrintable(Report(faults)));
    }

    void everyWindowIsReadable_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("filled");
        for (int window = 0; window < static_cast<int>(Windows().size()); ++window) {
            // Two rows per window, empty and filled, labelled for example "game results, empty".
            for (const bool filled : {false, true}) {
                const QString row = QStringLiteral("%1, %2").arg(
                    QString::fromLatin1(Windows()[window].name),
                    filled ? QStringLiteral("filled") : QStringLiteral("empty"));
                QTest::newRow(qPrintable(row)) << window << filled;
            }
        }
    }

    void everyWindowIsReadable() {
        QFETCH(int, window);
        QFETCH(bool, filled);
        MsgRecorder answers;
        // book and users are declared before form, so the window is destroyed before the data it
        // was built over.
        LayoutBook book(filled);
        FakeData users;
        // The user list holds one user with the 30-character name.
        users.users = {QString::fromStdString(kLongTeam)};
        const Opened form = Windows()[window].open(book, users);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The row's data tag becomes the screenshot's file name.
        SaveScreenshot(*form, QString::fromLatin1(QTest::currentDataTag()));
        const QStringList faults = LayoutFaults(*form) + StateContrastFaults(*form);
        // Any fault fails the row, and the message lists them all, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(Report(faults)));
    }

    // The button bar at the screen sizes the program packs it for, with and without a user.
    void mainWindowIsReadable_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("userOpen");
        // Four rows: two screen sizes, each with and without an open user.
        for (const QSize screen : {QSize(640, 480), QSize(1280, 1024)}) {
            for (const bool userOpen : {false, true}) {
                QTest::addRow("%dx%d, %s", screen.width(), screen.height(),
                              userOpen ? "user open" : "no user")
                    << screen << userOpen;
            }
        }
    }

    void mainWindowIsReadable() {
        QFETCH(QSize, screen);
        QFETCH(bool, userOpen);
        // The fixture gets the screen size and one user with the 30-character name.
        MainWindowFixture fixture(screen, {QString::fromStdString(kLongTeam)});
        MainWindow& form = fixture.create();
        if (userOpen)
            fixture.data.SelectUser(QString::fromStdString(kLongTeam), [] { return true; });
        // Sized to the whole screen before it is shown, so the button bar is laid out for that
        // screen.
        form.resize(screen);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SaveScreenshot(form,
                       QStringLiteral("main ") + QString::fromLatin1(QTest::currentDataTag()));
        const QStringList faults = LayoutFaults(form) + StateContrastFaults(form);
        QVERIFY2(faults.isEmpty(), qPrintable(Report(faults)));
    }
};

// QTEST_MAIN supplies main, which runs the private slots in order. The included moc file holds the
// meta-object code that Q_OBJECT needs for a class declared in this source file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
