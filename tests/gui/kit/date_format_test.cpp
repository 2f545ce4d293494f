// The program's short date format, fixed from the system's one at start-up, and the decimal
// separator of shown values; the record book's field texts follow both.
#include <QtTest>

#include "data/display_text.h"
#include "engine/day_number.h"
#include "kit/date_format.h"

class DateFormatTest : public QObject {
    Q_OBJECT
  private slots:
    // From these rows, day and month are always widened to two digits and the year to four. A
    // lower-case m is read as the month. A year-first system order becomes day first, the system
    // separator is kept, a dotted, spaced separator collapses to a bare dot, and an empty system
    // format yields "dd/MM/yyyy".
    void followsTheSystemOrder_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("program");
        QTest::newRow("month first, US") << "M/d/yy"
                                         << "MM/dd/yyyy";
        QTest::newRow("month first, lower case") << "m-d-yyyy"
                                                 << "MM-dd-yyyy";
        QTest::newRow("day first, German") << "dd.MM.yy"
                                           << "dd.MM.yyyy";
        QTest::newRow("day first, British") << "dd/MM/yyyy"
                                            << "dd/MM/yyyy";
        QTest::newRow("year first, ISO") << "yyyy-MM-dd"
                                         << "dd-MM-yyyy";
        QTest::newRow("year first, Japanese") << "yyyy/MM/dd"
                                              << "dd/MM/yyyy";
        QTest::newRow("spaced separator") << "d. M. yyyy"
                                          << "dd.MM.yyyy";
        QTest::newRow("empty") << ""
                               << "dd/MM/yyyy";
    }

    void followsTheSystemOrder() {
        QFETCH(QString, system);
        QFETCH(QString, program);
        QCOMPARE(DateFormatFor(system), program);
    }

    // Traced with 2024-03-07: "M/d/yy" becomes "MM/dd/yyyy" and gives "03/07/2024", the ISO system
    // format gives "07-03-2024", and the German-derived "dd.MM.yyyy" parses "07.03.2024" back to
    // the same day.
    void showsTwoDigitDayAndMonthAndFourDigitYear() {
        const QDate date(2024, 3, 7);
        QCOMPARE(date.toString(DateFormatFor(QStringLiteral("M/d/yy"))),
                 QStringLiteral("03/07/2024"));
        QCOMPARE(date.toString(DateFormatFor(QStringLiteral("yyyy-MM-dd"))),
                 QStringLiteral("07-03-2024"));
        QCOMPARE(QDate::fromString(QStringLiteral("07.03.2024"),
                                   DateFormatFor(QStringLiteral("dd.MM.yy"))),
                 date);
    }

    // SetDateFormat must run before the comparison so that ShortDateFormat holds the fixed format.
    // The engine date is stored as a day number built from the civil date, and its plain text must
    // match Qt formatting the same day with that format.
    void dataFieldsShowTheFixedDateFormat() {
        SetDateFormat();
        const engine::Date date{
            static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{2024, 3, 7}))};
        QCOMPARE(QString::fromStdString(data::PlainText(engine::Value(date))),
                 QDate(2024, 3, 7).toString(ShortDateFormat()));
    }

    // SetDecimalSeparator sets the separator that later AverageText calls use. The average 0.25 is
    // shown with three decimals: "0,250" after the German locale and "0.250" after US English.
    void shownDecimalsFollowTheLocale() {
        const engine::Value average(*engine::Decimal::Parse("0.25"));
        SetDecimalSeparator(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QString::fromStdString(data::AverageText(average)), QStringLiteral("0,250"));
        SetDecimalSeparator(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(QString::fromStdString(data::AverageText(average)), QStringLiteral("0.250"));
    }
};

QTEST_MAIN(DateFormatTest)
#include "date_format_test.moc"
