// The program's one date field: a one-line edit that shows and reads dates in a given format,
// with a calendar that drops down from the button at its right end (or with Alt+Down or F4).
// A date is typed in the format's order of day, month and year, with any separators
// ("4/11/2026", "04.11.26") or none ("04112026", "041126"); a two-digit year falls in the
// hundred years from 1950. Only a whole, real date between the earliest and the latest date
// is a date: an unfinished or impossible text is none, so the window that reads the field
// refuses it with its own message instead of taking another date. An empty field shows the
// format's order ("MM/DD/YYYY") in grey.
#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;

class DateField : public QLineEdit {
    Q_OBJECT
  public:
    explicit DateField(QWidget* parent);

    // A QDate format of day, month and year ("dd/MM/yyyy"); only their order and the
    // separator count, so "7/4/24" reads as well as "07/04/2024".
    void setDisplayFormat(const QString& format);
    const QString& displayFormat() const { return format_; }
    void setDateRange(QDate earliest, QDate latest);
    // A year typed with two digits falls in the hundred years from this one.
    void setTwoDigitYearEpoch(int epoch) { epoch_ = epoch; }
    // The month the calendar opens on while the field holds no date (today's until set).
    void setCalendarStart(QDate start) { calendar_start_ = start; }

    // The date the field holds; null when it holds none.
    QDate date() const;
    // Nothing typed at all (blanks only).
    bool isBlank() const;
    // Shows the date (an empty field for a null date) and reports it as entered.
    void setDate(QDate date);

    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }
    bool calendarShown() const;

    // `text` read in `format` (day, month and year in the format's order), or a null date.
    static QDate parseDate(const QString& text, const QString& format, int epoch);
    // The format's order as a person reads it: "dd/MM/yyyy" gives "DD/MM/YYYY".
    static QString orderHint(const QString& format);

  signals:
    // The text was changed by typing, by the calendar or by setDate.
    void entered();
    // Just before the calendar shows, and just after it has closed.
    void dropDown();
    void closeUp();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Read-only fields offer no calendar.
    void setEditable(bool editable);

  private:
    QString format_ = QStringLiteral("dd/MM/yyyy");
    QDate earliest_;
    QDate latest_;
    int epoch_ = 1950;
    QDate calendar_start_;
    QAction* drop_button_;
    QFrame* popup_;
    QCalendarWidget* calendar_;
};
