// Every window that shows the user's seasons follows a season saved, changed or deleted while
// it is open, told by the record book alone: its season list and its Previous and Next.
#include <QComboBox>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "data/season_team_flows.h"
#include "games/game_results_window.h"
#include "games/statistics_window.h"
#include "spray/spray_chart_window.h"
#include "support/book_fixture.h"
#include "widgets/image_button.h"

namespace {

using MakeWindow = std::function<QWidget*(BookFixture&)>;

// The years the window lists, from its season drop-down or its season grid.
QStringList YearsShown(QWidget* window) {
    QStringList years;
    if (auto* selector = window->findChild<QComboBox*>("DateSelector")) {
        for (int i = 0; i < selector->count(); ++i) years << selector->itemText(i);
    } else if (auto* grid = window->findChild<QTableView*>("SeasonGrid")) {
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            years << grid->model()->index(row, 0).data().toString();
        }
    }
    return years;
}

// "prev next" as enabled ("+") or not ("-"); "" for a window without the buttons.
QString SeasonButtons(QWidget* window) {
    auto* prev = window->findChild<ImageButton*>("PrevBtn");
    auto* next = window->findChild<ImageButton*>("NextBtn");
    if (prev == nullptr || next == nullptr) return QString();
    return QString(prev->isEnabled() ? "+" : "-") + (next->isEnabled() ? "+" : "-");
}

}  // namespace

class SeasonFollowersTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void followsSeasonsSavedChangedAndDeleted_data() {
        QTest::addColumn<MakeWindow>("make");
        QTest::addColumn<bool>("hasButtons");
        QTest::newRow("game results") << MakeWindow([](BookFixture& b) {
            return new GameResultsWindow(b.records(), b.host());
        }) << true;
        QTest::newRow("spray chart") << MakeWindow([](BookFixture& b) {
            return new SprayChartWindow(b.records(), b.host());
        }) << true;
        QTest::newRow("statistics") << MakeWindow([](BookFixture& b) {
            return new StatisticsWindow(b.records(), b.host());
        }) << false;
    }

    void followsSeasonsSavedChangedAndDeleted() {
        QFETCH(MakeWindow, make);
        QFETCH(bool, hasButtons);
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        book.addSeason("2022", cubs);
        book.addSeason("2023", cubs);
        std::unique_ptr<QWidget> window(make(book));
        window->show();
        QCOMPARE(YearsShown(window.get()), (QStringList{"2022", "2023"}));
        const auto buttons = [&](const char* expected) {
            return SeasonButtons(window.get()) == (hasButtons ? QString(expected) : QString());
        };
        QVERIFY(buttons("+-"));  // on the last season

        // Saved: the new season is current and last.
        book.addSeason("2024", cubs);
        QCOMPARE(YearsShown(window.get()), (QStringList{"2022", "2023", "2024"}));
        QVERIFY(buttons("+-"));

        // Changed: the first season moves a year back; it is current and first.
        data::EngineTable& seasons = book.seasons();
        seasons.First();
        seasons.Edit();
        seasons.FieldByName("Year").SetValue(std::string("2021"));
        data::SaveSeason(book.records());
        QCOMPARE(YearsShown(window.get()), (QStringList{"2021", "2023", "2024"}));
        QVERIFY(buttons("-+"));

        // Deleted: the last season goes; the one before it is the last now.
        seasons.Last();
        data::DeleteSeason(book.records());
        QCOMPARE(YearsShown(window.get()), (QStringList{"2021", "2023"}));
        QCOMPARE(QString::fromStdString(seasons.FieldByName("Year").AsString()), QString("2023"));
        QVERIFY(buttons("+-"));
    }
};

QTEST_MAIN(SeasonFollowersTest)
#include "season_followers_test.moc"
