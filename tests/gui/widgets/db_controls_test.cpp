// The data-aware controls on live tables: the grid's rows, colours, tick boxes, multiple
// selection and its following of the table (also with two grids on one table), the label,
// and the lookup list following its list table.
#include <QtTest>

#include "support/book_fixture.h"
#include "widgets/db_grid.h"
#include "widgets/db_label.h"
#include "widgets/db_lookup_combo.h"

namespace {

// Reads the field on the table's current row, which is the test's view of where the table's cursor
// stands.
QString Current(data::EngineTable& table, const char* field) {
    return QString::fromStdString(table.FieldByName(field).AsString());
}

}  // namespace

class DbControlsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this once, before any test slot runs.
    void initTestCase() { InitShellForTests(); }

    void gridFollowsTheTableBothWays() {
        BookFixture book;
        book.addTeam("Cubs");
        book.addTeam("Mets");
        book.addTeam("Reds");
        // Both grids share one DataSource, so a move made in one grid moves the table, and the
        // table then moves the other grid.
        const data::DataSource source(book.teams());
        QWidget window;
        DbGrid first(&window);
        DbGrid second(&window);
        for (DbGrid* grid : {&first, &second}) {
            grid->setColumns({{"Name", 30}});
            grid->setDataSource(source);
        }

        book.teams().First();
        QCOMPARE(first.currentRow(), 0);
        QCOMPARE(second.currentRow(), 0);
        // Picking row 2 in the first grid moves the table to "Reds", and the second grid follows
        // to the same row.
        first.setCurrentIndex(first.model()->index(2, 0));
        QCOMPARE(Current(book.teams(), "Name"), QString("Reds"));
        QCOMPARE(second.currentRow(), 2);

        // A change of a row shows at once in both.
        book.teams().Edit();
        book.teams().FieldByName("Name").SetValue("Reds Legs");
        // The check comes after Post, which ends the edit and is what both grids redraw from.
        book.teams().Post();
        QCOMPARE(first.cellText(2, 0), QString("Reds Legs"));
        QCOMPARE(second.cellText(2, 0), QString("Reds Legs"));
    }

    void gridColoursTicksAndSelection() {
        BookFixture book;
        // The users table already holds Casey, whose box is ticked; Babe is added unticked and is
        // listed first.
        data::EngineTable& users = book.records().UserTable();
        users.Insert();
        users.FieldByName("User").SetValue("Babe");
        users.FieldByName("WantPassword").SetValue(false);
        users.Post();
        const data::DataSource source(users);
        DbGrid grid(nullptr);
        // The trailing true on the second column is what makes ticked() report on column 1.
        grid.setColumns({{"User", 30}, {"WantPassword", 2, Qt::AlignCenter, true}});
        // The callback reads the table's current row, not a row index, and gives no colours where
        // WantPassword is false. So row 0, Babe, has none, and row 1 gets red text on a white
        // background.
        grid.setRowColors([&users]() -> std::optional<DbGridRowColors> {
            if (!users.FieldByName("WantPassword").AsBoolean()) return std::nullopt;
            return DbGridRowColors{Qt::red, Qt::white};
        });
        grid.setMultiSelect(true);
        grid.setDataSource(source);

        QCOMPARE(grid.rowCount(), 2);  // Babe, Casey
        QVERIFY(!grid.ticked(0, 1));
        QVERIFY(grid.ticked(1, 1));
        QVERIFY(!grid.rowColors(0));
        QCOMPARE(grid.rowColors(1)->text, QColor(Qt::red));

        // Two whole rows are selected, and selectedBookmarks gives one bookmark for each of them.
        grid.selectionModel()->select(grid.model()->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid.selectionModel()->select(grid.model()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const std::vector<std::string> selected = grid.selectedBookmarks();
        QCOMPARE(selected.size(), size_t{2});
        // After refresh the selection is rebuilt from those bookmarks, so the list must come back
        // equal.
        grid.refresh();
        QVERIFY(grid.selectedBookmarks() == selected);
    }

    void labelAndLookupFollowTheirTables() {
        BookFixture book;
        const int32_t cubs = book.addTeam("Cubs");
        book.addSeason("2020", cubs);
        const data::DataSource seasons(book.seasons());
        DbLabel label(nullptr);
        // The label shows TeamName from the season's row, while the combo below maps the season's
        // TeamID to the Name of the matching team.
        label.setField(seasons, book.seasons().FieldByName("TeamName"));
        DbLookupCombo teams(nullptr);
        teams.setField(seasons, book.seasons().FieldByName("TeamID"), book.teams(), "TeamID",
                       "Name");

        QCOMPARE(label.text(), QString("Cubs"));
        QCOMPARE(teams.currentText(), QString("Cubs"));
        QVERIFY(!teams.isEnabled());  // nothing can be chosen while the season is stored

        // The lookup list grows as soon as a team is added, without being set up again.
        book.addTeam("Mets");
        QCOMPARE(teams.count(), 2);
        book.seasons().Edit();
        QVERIFY(teams.isEnabled());
        // Emitting activated acts as the user's choice: the combo writes the chosen team's TeamID
        // into the season being edited, and the label shows "Mets" before any Post.
        emit teams.activated(teams.findText("Mets"));
        QCOMPARE(label.text(), QString("Mets"));
        // Cancel drops the edit, and the combo goes back to the stored team.
        book.seasons().Cancel();
        QCOMPARE(teams.currentText(), QString("Cubs"));
    }
};

QTEST_MAIN(DbControlsTest)
#include "db_controls_test.moc"
