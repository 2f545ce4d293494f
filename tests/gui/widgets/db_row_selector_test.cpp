// The drop-down of a table's rows: what it lists, the row it shows, and choosing a row.
#include <QtTest>

#include "support/book_fixture.h"
#include "widgets/db_row_selector.h"

namespace {

// Collects the texts the selector lists, in the order it shows them.
QStringList Items(const DbRowSelector& selector) {
    QStringList items;
    for (int i = 0; i < selector.count(); ++i) items << selector.itemText(i);
    return items;
}

QString Year(data::EngineTable& seasons) {
    return QString::fromStdString(seasons.FieldByName("Year").AsString());
}

// A user's pick does both of these: it sets the index shown and emits the activated signal the
// selector acts on.
void Choose(DbRowSelector& selector, int index) {
    selector.setCurrentIndex(index);
    emit selector.activated(index);
}

}  // namespace

class DbRowSelectorTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    void listsTheRangeAndFollowsTheTable() {
        BookFixture book;
        const int32_t team = book.addTeam("Cubs");
        book.addSeason("2023", team);
        book.addSeason("2021", team);
        data::EngineTable& seasons = book.seasons();
        const data::DataSource source(seasons);
        DbRowSelector selector(nullptr);
        // Years are listed in order (2021 before 2023), though they were added the other way
        // round.
        selector.setDataSource(source, "Year");
        QCOMPARE(Items(selector), (QStringList{"2021", "2023"}));
        QCOMPARE(selector.currentText(), Year(seasons));

        Choose(selector, 0);
        QCOMPARE(Year(seasons), QString("2021"));
        seasons.Last();
        QCOMPARE(selector.currentText(), QString("2023"));

        // The new row joins the list in its place, and the selector shows 2022 because that is
        // where the table stands after the add.
        book.addSeason("2022", team);
        QCOMPARE(Items(selector), (QStringList{"2021", "2022", "2023"}));
        QCOMPARE(selector.currentText(), QString("2022"));

        // A row being entered is never posted by a choice.
        seasons.Insert();
        Choose(selector, 0);
        QVERIFY(seasons.State() == data::DataSetState::kInsert);
        seasons.Cancel();
        // Cancelling the row being entered leaves three years, so the choice made while inserting
        // added nothing.
        QCOMPARE(Items(selector).size(), 3);
    }
};

QTEST_MAIN(DbRowSelectorTest)
#include "db_row_selector_test.moc"
