// The background chooser with its picture dialog, the tips dialog and its setting, the help
// window with its topics and search, and the addresses the Help entries hand to the system.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

#include "games/game_results_window.h"
#include "games/statistics_window.h"
#include "journal/journal_window.h"
#include "kit/help_window.h"
#include "kit/picture_dialog.h"
#include "photos/photo_album_window.h"
#include "shell/tips_dialog.h"
#include "spray/spray_chart_window.h"
#include "support/main_window_fixture.h"
#include "support/book_fixture.h"
#include "widgets/drop_down_menu.h"
#include "widgets/image_button.h"
#include "widgets/wallpaper.h"

// Makes a feature window over the record book.
using MakeWindow = std::function<QWidget*(BookFixture&)>;
// Registering the function type lets QTest::addColumn and QFETCH carry window factories as row
// data; the F1 data table depends on it.
Q_DECLARE_METATYPE(MakeWindow)

namespace {

using Action = std::function<void(QWidget*)>;

// Picks the entry through the drop-down's own choose call, so whatever the drop-down does on a
// choice runs as it would for a user; both the menu and the item are found by object name anywhere
// in the form.
void Choose(MainWindow& form, const char* menu, const char* item) {
    Find<DropDownMenu>(&form, menu)->choose(Find<QAction>(&form, item));
}

// Returns the first user entry whose data holds exactly the given name, or null when none matches;
// callers pass the result straight to OpenUserClick.
QAction* UserEntry(MainWindow& form, const QString& name) {
    for (QAction* item : Find<DropDownMenu>(&form, "UserDropDown")->actions()) {
        if (item->data().toString() == name) return item;
    }
    return nullptr;
}

// Builds a handler for the background chooser that ticks the named radio button and then clicks Ok
// with the mouse, so the choice goes through the button's click path; the char pointer is captured
// as is, so it must outlive the call, as string literals do.
Action PickBackType(const char* item) {
    return [item](QWidget* chooser) {
        Find<QRadioButton>(chooser, item)->setChecked(true);
        QTest::mouseClick(Find<ImageButton>(chooser, "OkBtn"), Qt::LeftButton);
    };
}

// The path is captured by value because the handler runs later, while the modal is up, after the
// caller's temporary may be gone.
Action PickFile(const QString& path) {
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // QVERIFY returns only from this lambda on failure, so the remaining steps are skipped and
        // the failure is recorded for the running test.
        QVERIFY(files != nullptr);
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();  // runs the file dialog's own accept
    };
}

// Fills a 16 by 8 image with one colour, so any pixel, such as the top-left one read by
// ShownColour, tells which file is on show; the format follows the suffix, and the path is
// returned so the call can name the file inline.
QString SavePicture(const QString& path, QColor colour) {
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
    return path;
}

// Reads only the top-left pixel of the wallpaper's current picture; with single-colour test
// pictures that is enough to tell them apart.
QColor ShownColour(MainWindow& form) {
    return Find<Wallpaper>(&form, "WallpaperArea")->picture().pixelColor(0, 0);
}

}  // namespace

// Besides the test slots, the object serves as the system's address handler, so addresses the
// program opens are recorded here and never leave the test.
class BackgroundTipsHelpTest : public QObject {
    Q_OBJECT
  public:
    // Holds every address routed to openUrl, in arrival order; tests clear it first because
    // earlier tests in the run may have added to it.
    QList<QUrl> handed;

  public slots:
    // Must stay a public slot with this signature, because setUrlHandler names it as a string and
    // Qt calls it by name.
    void openUrl(const QUrl& url) { handed << url; }

  private slots:
    void initTestCase() {
        InitShellForTests();
        // Routes https and mailto addresses handed to QDesktopServices::openUrl to this object for
        // the whole run; any other scheme is not caught.
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "openUrl");
    }

    void customPictureIsShownAndKept() {
        MainWindowFixture fixture({1024, 768}, {"Casey"});
        MainWindow& form = fixture.create();
        form.OpenUserClick(UserEntry(form, "Casey"));
        const QString red = SavePicture(fixture.programFolder() + "BitMaps/red.png", Qt::red);
        QString startFolder;
        QStringList filters;
        // Two handlers, one per modal: the chooser gets Custom, then the file dialog reports its
        // start folder and filters through the captured references before picking the red picture,
        // so both values are read only after Choose returns.
        WhenModalsShow({PickBackType("CustomItem"), [&](QWidget* dialog) {
                            auto* files = qobject_cast<QFileDialog*>(dialog);
                            startFolder = files->directory().absolutePath();
                            filters = files->nameFilters();
                            PickFile(red)(dialog);
                        }});
        Choose(form, "UtilityDropDown", "BackgroundMenu");
        // The dialog's directory has no trailing slash, so one is added to match the fixture's
        // folder, which ends in a slash.
        QCOMPARE(startFolder + u'/', fixture.programFolder() + "BitMaps/");
        QVERIFY2(filters.join(u' ').contains("*.png") && filters.join(u' ').contains("*.jpg"),
                 qPrintable(filters.join(u' ')));
        QCOMPARE(form.Background().File(), red);
        QVERIFY(!form.Background().DefaultShown());
        QCOMPARE(ShownColour(form), QColor(Qt::red));
        // Read afresh from the file on disk, so this shows the choice was written at once under
        // the user's name, not just held in memory.
        QCOMPARE(SettingsFile(fixture.settingsPath()).ReadString("TMainForm", "Casey", ""), red);

        // The chooser offers Custom now; Default forgets the picture.
        bool customOffered = false;
        // Before picking Default, the handler notes whether Custom is already ticked, which shows
        // the chooser opens on the current choice.
        WhenModalsShow({[&](QWidget* chooser) {
            customOffered = Find<QRadioButton>(chooser, "CustomItem")->isChecked();
            PickBackType("DefaultItem")(chooser);
        }});
        Choose(form, "UtilityDropDown", "BackgroundMenu");
        QVERIFY(customOffered);
        QVERIFY(form.Background().DefaultShown());
        // With "-" as the fallback, an absent key reads "-" while a kept empty value would read
        // "", so the match shows Default removed the user's entry.
        QCOMPARE(SettingsFile(fixture.settingsPath()).ReadString("TMainForm", "Casey", "-"),
                 QStringLiteral("-"));
    }

    // A file that does not decode is reported; so is nothing else, and the picture stays.
    void unreadableOrCancelledPictureChangesNothing_data() {
        // cancel picks between rejecting the file dialog and choosing the junk file; messages is
        // the exact list of message texts expected, so an empty list means no message at all.
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("undecodable file")
            << false << QStringList{"Sorry, that Picture cannot be Read"};
        QTest::newRow("file dialog cancelled") << true << QStringList{};
    }

    void unreadableOrCancelledPictureChangesNothing() {
        QFETCH(bool, cancel);
        QFETCH(QStringList, messages);
        MainWindowFixture fixture({1024, 768}, {"Casey"});
        const QString blue = SavePicture(fixture.programFolder() + "blue.png", Qt::blue);
        // The blue picture is stored before the window is created, so it is the background the
        // failed choice must leave alone.
        fixture.writeSettings("[TMainForm]\nCasey=" + blue + "\n");
        const QString junk = fixture.programFolder() + "junk.png";
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text under a .png name, so the suffix passes any filter but decoding fails.
        file.write("no picture here");
        file.close();
        MainWindow& form = fixture.create();
        form.OpenUserClick(UserEntry(form, "Casey"));
        MsgRecorder recorder;
        // Both branches are wrapped as Action so the conditional has one type; the cancel branch
        // rejects the file dialog without selecting anything.
        WhenModalsShow({PickBackType("CustomItem"), cancel ? Action([](QWidget* dialog) {
                            qobject_cast<QDialog*>(dialog)->reject();
                        })
                                                           : PickFile(junk)});
        Choose(form, "UtilityDropDown", "BackgroundMenu");
        QCOMPARE(recorder.texts(), messages);
        QCOMPARE(form.Background().File(), blue);
        QCOMPARE(ShownColour(form), QColor(Qt::blue));
        // Checked through the settings held in memory, so neither the on-disk nor the live copy
        // may have changed.
        QCOMPARE(fixture.env().Settings().ReadString("TMainForm", "Casey", ""), blue);
    }

    void previewShowsThePictureUnderThePointer() {
        QTemporaryDir folder;
        const QString green = SavePicture(folder.filePath("green.png"), Qt::green);
        PictureOpenDialog dialog(folder.path(), nullptr);
        // The signal is emitted directly, as the file dialog does when the highlighted file
        // changes; the preview label must then hold a pixmap of that file.
        emit dialog.currentChanged(green);
        const QPixmap shown = Find<QLabel>(&dialog, "PicturePreview")->pixmap();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.toImage().pixelColor(0, 0), QColor(Qt::green));
    }

    void tipsStepRoundAndNumberByPlace() {
        // Starting at index 4 shows "Tip #5", so numbers count from one; one Next step from there
        // wraps back to "Tip #1".
        TipsDialog tips(true, 4, nullptr);
        auto* number = Find<QLabel>(&tips, "TipNumberLabel");
        auto* text = Find<QLabel>(&tips, "TipText");
        QCOMPARE(number->text(), QStringLiteral("Tip #5"));
        QVERIFY(text->text().startsWith("You can jump right to a photo"));
        tips.NextTipBtnClick();
        QCOMPARE(number->text(), QStringLiteral("Tip #1"));
        QVERIFY(text->text().startsWith("If more than 1 person uses the program"));
    }

    // Unticking the box is written at the end of the run and read at the next start.
    void tipsSettingSurvivesTheEndOfTheProgram() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        WhenModalShows([](QWidget* tips) {
            QVERIFY(Find<QCheckBox>(tips, "ShowTipsBox")->isChecked());
            Find<QCheckBox>(tips, "ShowTipsBox")->setChecked(false);
            QTest::mouseClick(Find<QWidget>(tips, "CloseBtn"), Qt::LeftButton);
        });
        form.TipsMenuClick();
        QVERIFY(!form.Env().options.show_tips_at_start);
        // No settings file exists yet, so the unticked box is held in memory; destroy writes it at
        // the end, and the next create must read it back.
        QVERIFY(!QFile::exists(fixture.settingsPath()));
        fixture.destroy();
        QVERIFY(!fixture.create().Env().options.show_tips_at_start);
    }

    void helpFileOpensAtItsContents() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        QUrl shown;
        // The handler reads the page before accepting, so shown stays empty unless the help window
        // comes up as a modal.
        WhenModalShows([&](QWidget* help) {
            shown = qobject_cast<HelpWindow*>(help)->Page();
            qobject_cast<QDialog*>(help)->accept();
        });
        Choose(form, "HelpDropDown", "HelpMenu");
        QCOMPARE(shown, QUrl("qrc:/help/index.html"));
    }

    void everyTopicHasItsPage_data() {
        // topic is the number passed to HelpWindow; title is the documentTitle of the page loaded.
        // The unknown number 1 must fall back to the contents page.
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("photo album") << 450 << "Photo album";
        QTest::newRow("journal") << 490 << "Journal";
        QTest::newRow("game results") << 510 << "Game results";
        QTest::newRow("statistics") << 535 << "Statistics";
        QTest::newRow("spray chart") << 570 << "Spray chart";
        QTest::newRow("unknown topic") << 1 << "Pennantry Help: Contents";
    }

    void everyTopicHasItsPage() {
        QFETCH(int, topic);
        QFETCH(QString, title);
        HelpWindow help(topic, nullptr);
        QCOMPARE(Find<QTextBrowser>(&help, "HelpView")->documentTitle(), title);
    }

    // F1 in a feature window opens the help at the window's own page.
    void f1InAFeatureWindowOpensItsTopic_data() {
        // Each row pairs a factory for a feature window over a fresh record book with the help
        // page F1 should open there.
        QTest::addColumn<MakeWindow>("make");
        QTest::addColumn<QString>("page");
        QTest::newRow("journal") << MakeWindow([](BookFixture& b) {
            return new JournalWindow(b.records(), b.host());
        }) << "journal.html";
        QTest::newRow("photo album")
            << MakeWindow([](BookFixture& b) { return new PhotoAlbumWindow(b.records(), b.host()); })
            << "photo_album.html";
        QTest::newRow("game results")
            << MakeWindow([](BookFixture& b) { return new GameResultsWindow(b.records(), b.host()); })
            << "game_results.html";
        QTest::newRow("statistics")
            << MakeWindow([](BookFixture& b) { return new StatisticsWindow(b.records(), b.host()); })
            << "statistics.html";
        QTest::newRow("spray chart")
            << MakeWindow([](BookFixture& b) { return new SprayChartWindow(b.records(), b.host()); })
            << "spray_chart.html";
    }

    void f1InAFeatureWindowOpensItsTopic() {
        QFETCH(MakeWindow, make);
        QFETCH(QString, page);
        BookFixture book;
        // The unique_ptr deletes the window when the test ends.
        std::unique_ptr<QWidget> window(make(book));
        window->show();
        // Waiting for the window to be shown and active before the key is sent keeps F1 from
        // arriving while it is still coming up.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QUrl shown;
        WhenModalShows([&](QWidget* help) {
            shown = qobject_cast<HelpWindow*>(help)->Page();
            qobject_cast<QDialog*>(help)->accept();
        });
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(shown, QUrl("qrc:/help/" + page));
    }

    // Every link of every page leads to a page that exists.
    void helpLinksLeadToPages() {
        // Lists the .html files directly in the :/help resource folder; subfolders are not
        // searched.
        QDirIterator pages(":/help", {"*.html"}, QDir::Files);
        int count = 0;
        while (pages.hasNext()) {
            QFile page(pages.next());
            QVERIFY(page.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(page.readAll());
            // A link counts only if its target has no quote, '#' or ':', so href="users.html" is
            // checked, while addresses with a scheme and links with an anchor, such as
            // "index.html#top", do not match and are skipped.
            static const QRegularExpression link("href=\"([^\"#:]+)\"");
            for (const auto& match : link.globalMatch(html)) {
                QVERIFY2(QFile::exists(":/help/" + match.captured(1)),
                         qPrintable(pages.fileName() + " -> " + match.captured(1)));
            }
            ++count;
        }
        // Requiring more than 10 pages keeps an empty or misnamed resource folder from passing
        // with nothing checked.
        QVERIFY(count > 10);
    }

    void searchListsThePagesThatMentionEveryWord() {
        HelpWindow help(kHelpContents, nullptr);
        auto* view = Find<QTextBrowser>(&help, "HelpView");
        // The results appear in the view as HTML, so the page file names show up in toHtml;
        // users.html must be listed and journal.html must not.
        help.Search("forgotten password");
        QVERIFY2(view->toHtml().contains("users.html"), qPrintable(view->toPlainText()));
        QVERIFY(!view->toHtml().contains("journal.html"));
        help.Search("zyzzyva");
        // A word no page contains replaces the view with this exact plain-text line.
        QCOMPARE(view->toPlainText(), QStringLiteral("No help page mentions \"zyzzyva\"."));
    }

    void helpEntriesHandTheAddressesToTheSystem() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        handed.clear();
        // Each Help entry is chosen in turn; the exact list comparison checks the order and that
        // every entry hands over exactly one address.
        for (const char* item : {"TutorialMenu", "WebPageMenu", "EmailMenu"})
            Choose(form, "HelpDropDown", item);
        QCOMPARE(handed, QList<QUrl>({QUrl("https://pennantry.example.org/tutorial/"),
                                      QUrl("https://pennantry.example.org/"),
                                      QUrl("MAILTO:support@pennantry.example.org?subject="
                                           "Pennantry Version 3.0 Support Question")}));
    }

    void upgradeNamesTheVersionAndOpensTheDownloadPage() {
        MainWindowFixture fixture;
        MainWindow& form = fixture.create();
        handed.clear();
        MsgRecorder recorder;
        Choose(form, "UtilityDropDown", "UpgradeMenu");
        // Exactly one message must appear, and it must name the version, before the download page
        // is handed over.
        QCOMPARE(recorder.texts().size(), 1);
        QVERIFY2(recorder.texts().first().contains("Pennantry Version 3.0"),
                 qPrintable(recorder.texts().first()));
        QCOMPARE(handed, QList<QUrl>({QUrl("https://pennantry.example.org/download/")}));
    }
};

QTEST_MAIN(BackgroundTipsHelpTest)
#include "background_tips_help_test.moc"
