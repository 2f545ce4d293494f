// The program's date field: dates typed in the program's order for a locale, with or without
// separators, two-digit years from 1950, unfinished and impossible texts read as no date,
// the order shown while empty, and the month the calendar opens on.
#include <QCalendarWidget>
#include <QtTest>

#include "kit/date_format.h"
#include "widgets/date_field.h"

namespace {

// The program's format under a locale, as fixed at start-up.
QString ProgramFormat(const QString& locale) {
    // QLocale supplies only the raw short format; every row below expects the order that
    // DateFormatFor derives from it, so a change in that mapping fails rows in all three locales
    // at once.
    return DateFormatFor(QLocale(locale).dateFormat(QLocale::ShortFormat));
}

}  // namespace

class DateFieldTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives a locale, the keys typed and the date the field should read, where an invalid
    // QDate() means it must read no date; the rows for 49 and 50 fix the two-digit window, so
    // "4/11/49" gives 2049 but "4/11/50" gives 1950.
    void typedTextIsReadInTheProgramsOrder_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("read");
        // One date is shared so the orders can be compared: en_US types it month first as 04/11,
        // while C and de_DE type it day first as 11/04.
        const QDate april11(2026, 4, 11);
        QTest::newRow("en_US slashes") << "en_US" << "04/11/2026" << april11;
        QTest::newRow("en_US short numbers") << "en_US" << "4/11/26" << april11;
        QTest::newRow("en_US eight digits") << "en_US" << "04112026" << april11;
        // Six digits split as two, two and two, so "041126" is month 04, day 11 and year 26, which
        // gives 2026.
        QTest::newRow("en_US six digits") << "en_US" << "041126" << april11;
        QTest::newRow("en_US blanks around") << "en_US" << " 4-11-2026 " << april11;
        QTest::newRow("en_US year 49") << "en_US" << "4/11/49" << QDate(2049, 4, 11);
        QTest::newRow("en_US year 50") << "en_US" << "4/11/50" << QDate(1950, 4, 11);
        QTest::newRow("en_US year 99") << "en_US" << "041199" << QDate(1999, 4, 11);
        // The digits are well formed here, but the calendar has no such day or month, so the field
        // reads none.
        QTest::newRow("en_US no 31 April") << "en_US" << "04/31/2026" << QDate();
        QTest::newRow("en_US no month 13") << "en_US" << "13/01/2026" << QDate();
        // A year of one or three digits counts as unfinished and is not padded out to a full year.
        QTest::newRow("en_US year unfinished") << "en_US" << "04/11/2" << QDate();
        QTest::newRow("en_US year of three") << "en_US" << "04/11/202" << QDate();
        QTest::newRow("en_US no year") << "en_US" << "04/11" << QDate();
        // Seven digits fit neither the two, two, four split nor the two, two, two split, so they
        // give no date.
        QTest::newRow("en_US seven digits") << "en_US" << "0411202" << QDate();
        QTest::newRow("en_US letters") << "en_US" << "Apr 11 2026" << QDate();
        QTest::newRow("en_US empty") << "en_US" << "" << QDate();
        QTest::newRow("C day first") << "C.UTF-8" << "11/04/2026" << april11;
        QTest::newRow("C eight digits") << "C.UTF-8" << "11042026" << april11;
        // The same text that en_US reads as 8 April is read here as 4 August, because C puts the
        // day first.
        QTest::newRow("C 4 August") << "C.UTF-8" << "04/08/2026" << QDate(2026, 8, 4);
        QTest::newRow("C leap day") << "C.UTF-8" << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("C no leap day") << "C.UTF-8" << "29/02/2025" << QDate();
        QTest::newRow("C no month 13") << "C.UTF-8" << "04/13/2026" << QDate();
        QTest::newRow("de_DE points") << "de_DE.UTF-8" << "11.04.2026" << april11;
        QTest::newRow("de_DE short") << "de_DE.UTF-8" << "11.4.26" << april11;
        QTest::newRow("de_DE six digits") << "de_DE.UTF-8" << "110426" << april11;
        // Separators are interchangeable: slashes are read under de_DE, whose format uses points,
        // just as a dash is read under en_US above.
        QTest::newRow("de_DE slashes") << "de_DE.UTF-8" << "11/04/2026" << april11;
        QTest::newRow("de_DE unfinished") << "de_DE.UTF-8" << "11.04." << QDate();
    }

    // keyClicks sends one key at a time, so the field reads every partial text on the way, and
    // only the date it holds at the end is compared.
    void typedTextIsReadInTheProgramsOrder() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, read);
        DateField field(nullptr);
        // The format has to be set before typing, because it decides which number is the day and
        // which is the month.
        field.setDisplayFormat(ProgramFormat(locale));
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.date(), read);
    }

    // The hint spells out the order in upper-case letters, with the locale's own separator and a
    // four-letter year.
    void anEmptyFieldShowsTheOrder_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("hint");
        QTest::newRow("en_US") << "en_US" << "MM/DD/YYYY";
        QTest::newRow("C") << "C.UTF-8" << "DD/MM/YYYY";
        QTest::newRow("de_DE") << "de_DE.UTF-8" << "DD.MM.YYYY";
    }

    void anEmptyFieldShowsTheOrder() {
        QFETCH(QString, locale);
        QFETCH(QString, hint);
        DateField field(nullptr);
        field.setDisplayFormat(ProgramFormat(locale));
        QCOMPARE(field.placeholderText(), hint);
    }

    // With the range set to 2024, "7/4/23" reads as 4 July 2023 and falls outside it, so the field
    // holds no date.
    void aDateOutsideTheRangeIsNone() {
        DateField field(nullptr);
        field.setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        field.setDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        QTest::keyClicks(&field, "7/4/23");
        QCOMPARE(field.date(), QDate());
        // Without clear() the second keyClicks would add to the first text instead of replacing
        // it.
        field.clear();
        QTest::keyClicks(&field, "7/4/24");
        QCOMPARE(field.date(), QDate(2024, 7, 4));
    }

    // The calendar opens on the field's date; while the field holds none, on the month it
    // was given, else on today's; opening it changes nothing in the field.
    void theCalendarOpensOnTheFieldsMonth() {
        DateField field(nullptr);
        field.setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        // The field is shown before the calendar is opened, because the calendar is a popup of a
        // visible field.
        field.show();
        field.showCalendar();
        QCOMPARE(field.calendar()->monthShown(), QDate::currentDate().month());
        QCOMPARE(field.calendar()->yearShown(), QDate::currentDate().year());
        // The calendar's window is hidden so that the next showCalendar opens it afresh.
        field.calendar()->window()->hide();

        // The start month only steers the calendar; the test checks that the field's text stays
        // empty.
        field.setCalendarStart(QDate(2024, 4, 15));
        field.showCalendar();
        QCOMPARE(field.calendar()->monthShown(), 4);
        QCOMPARE(field.calendar()->yearShown(), 2024);
        QVERIFY(field.text().isEmpty());
        field.calendar()->window()->hide();

        QTest::keyClicks(&field, "8/9/2025");
        field.showCalendar();
        QCOMPARE(field.calendar()->selectedDate(), QDate(2025, 8, 9));
        // The text stays as typed, "8/9/2025", and is not rewritten as 08/09/2025 even though the
        // format is MM/dd/yyyy.
        QCOMPARE(field.text(), QStringLiteral("8/9/2025"));
    }
};

QTEST_MAIN(DateFieldTest)
#include "date_field_test.moc"
