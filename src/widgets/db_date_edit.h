// A date picker for one date field: a one-line edit that shows and reads dates in a given
// format, with a calendar that drops down from the button at its right end (or with Alt+Down
// or F4). Like every data-aware control it is read-only unless the field's table holds an
// insert or edit; then what the edit shows goes straight into the field. Only a whole date
// between the earliest and the latest date is taken: an empty edit, an unfinished or
// impossible date and a date outside that range all store null.
#pragma once

#include <QDate>
#include <QLineEdit>

#include "widgets/db_field_link.h"

class QCalendarWidget;
class QFrame;

class DbDateEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DbDateEdit(QWidget* parent);

    void setField(const data::DataSource& source, data::Field& field);
    // A QDate format of day, month and year ("dd/MM/yyyy"); only their order and the
    // separator count, so "7/4/24" reads as well as "07/04/2024".
    void setDisplayFormat(const QString& format);
    void setDateRange(QDate earliest, QDate latest);
    // A year typed with one or two digits falls in the hundred years from this one.
    void setTwoDigitYearEpoch(int epoch) { epoch_ = epoch; }

    // The date the edit holds; null when it holds none.
    QDate date() const;
    // Shows the date (and stores it while the table is being edited).
    void setDate(QDate date);

    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }
    bool calendarShown() const;

    // `text` read in `format` (day, month and year in the format's order, any non-digits
    // between them), or a null date.
    static QDate parseDate(const QString& text, const QString& format, int epoch);

  signals:
    // Just before the calendar shows, and just after it has closed.
    void dropDown();
    void closeUp();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showField(const data::Field* changed);
    void storeText(const QString& text);
    void followState();
    QDate dateInRange(const QString& text) const;

    DbFieldLink link_;
    QString format_ = QStringLiteral("dd/MM/yyyy");
    QDate earliest_;
    QDate latest_;
    int epoch_ = 1950;
    QAction* dropButton_;
    QFrame* popup_;
    QCalendarWidget* calendar_;
};
