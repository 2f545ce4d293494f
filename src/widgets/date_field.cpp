/*
 * Reads a typed date by splitting the text into day, month and year in the order their letters
 * take in the format, then builds a QDate, which is invalid for an impossible day; date() also
 * drops dates outside the set range. A popup frame holding a calendar drops below the field, and a
 * picked day is written back through setDate. An event filter on the popup turns its hiding into
 * closeUp.
 */
#include "widgets/date_field.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

namespace {

enum Part { kDay, kMonth, kYear };

// The typed numbers of day, month and year (by Part), or none when the text is no date in
// the format's order: three numbers with separators, or six or eight digits in a row.
std::optional<std::array<QString, 3>> TypedParts(const QString& text, const QString& format) {
    // Day, month and year come in the order of their first letters in the format.
    const qsizetype places[3] = {format.indexOf(u'd'), format.indexOf(u'M'), format.indexOf(u'y')};
    // Sorted by where each letter first appears: for "MM/dd/yyyy" the order becomes month, day,
    // year, and order[i] names the part that the i-th number holds.
    std::array<Part, 3> order = {kDay, kMonth, kYear};
    std::sort(order.begin(), order.end(),
              [&](Part left, Part right) { return places[left] < places[right]; });

    // Three runs of digits split by anything that is neither a digit nor a letter, so "04.11.26"
    // and "4 / 11 / 2026" both match.
    static const QRegularExpression kSeparated(
        QStringLiteral("^(\\d+)[^\\d\\p{L}]+(\\d+)[^\\d\\p{L}]+(\\d+)$"));
    static const QRegularExpression kRun(QStringLiteral("^\\d{6}$|^\\d{8}$"));
    const QString typed = text.trimmed();
    std::array<QString, 3> parts;
    if (const QRegularExpressionMatch match = kSeparated.match(typed); match.hasMatch()) {
        for (int i = 0; i < 3; ++i) parts[order[i]] = match.captured(i + 1);
    } else if (kRun.match(typed).hasMatch()) {
        // Two digits each for day and month; the year takes the rest.
        qsizetype at = 0;
        for (const Part part : order) {
            // In "dd/MM/yyyy" order, "04112026" gives 04, 11 and the four-digit year 2026;
            // "041126" leaves two digits, 26, for the year.
            const qsizetype width = part == kYear ? typed.size() - 4 : 2;
            parts[part] = typed.mid(at, width);
            at += width;
        }
    } else {
        return std::nullopt;
    }
    const bool shortDayAndMonth = parts[kDay].size() <= 2 && parts[kMonth].size() <= 2;
    // A year of one or three digits is one still being typed.
    const bool wholeYear = parts[kYear].size() == 2 || parts[kYear].size() == 4;
    // A day or month of three or more digits, or a year not of two or four digits, gives no date;
    // a value such as month 13 is left for QDate to refuse.
    if (!shortDayAndMonth || !wholeYear) return std::nullopt;
    return parts;
}

}  // namespace

DateField::DateField(QWidget* parent)
    : QLineEdit(parent), popup_(new QFrame(this, Qt::Popup)), calendar_(new QCalendarWidget) {
    drop_button_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    connect(drop_button_, &QAction::triggered, this, &DateField::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateField::entered);
    setPlaceholderText(orderHint(format_));

    popup_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The field watches its popup so that every hiding, by a pick or by a click elsewhere, emits
    // closeUp.
    popup_->installEventFilter(this);
    const auto pick = [this](QDate date) {
        setDate(date);
        popup_->hide();
    };
    connect(calendar_, &QCalendarWidget::clicked, this, pick);
    connect(calendar_, &QCalendarWidget::activated, this, pick);
}

void DateField::setDisplayFormat(const QString& format) {
    format_ = format;
    setPlaceholderText(orderHint(format_));
}

void DateField::setDateRange(QDate earliest, QDate latest) {
    earliest_ = earliest;
    latest_ = latest;
    calendar_->setDateRange(earliest, latest);
}

QDate DateField::date() const {
    const QDate typed = parseDate(text(), format_, epoch_);
    if (!typed.isValid()) return {};
    if (earliest_.isValid() && typed < earliest_) return {};
    if (latest_.isValid() && typed > latest_) return {};
    return typed;
}

bool DateField::isBlank() const {
    return text().trimmed().isEmpty();
}

void DateField::setDate(QDate date) {
    setText(date.isValid() ? date.toString(format_) : QString());
    emit entered();
}

bool DateField::calendarShown() const {
    return popup_->isVisible();
}

void DateField::showCalendar() {
    // A read-only field opens no calendar, even by F4 or Alt+Down, which also come here.
    if (isReadOnly()) return;
    emit dropDown();
    const QDate shown = date();
    const QDate start = shown.isValid()            ? shown
                        : calendar_start_.isValid() ? calendar_start_
                                                   : QDate::currentDate();
    calendar_->setSelectedDate(start);
    calendar_->setCurrentPage(start.year(), start.month());
    popup_->adjustSize();
    // Placed just under the field's bottom-left corner, in screen coordinates.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

QDate DateField::parseDate(const QString& text, const QString& format, int epoch) {
    const std::optional<std::array<QString, 3>> parts = TypedParts(text, format);
    if (!parts) return {};
    const QString& yearText = (*parts)[kYear];
    int year = yearText.toInt();
    if (yearText.size() == 2) {
        // The year of those last two digits within the hundred years from the epoch.
        year += epoch - epoch % 100;
        if (year < epoch) year += 100;
    }
    // QDate is invalid for an impossible day such as 31 February, so parseDate returns a null date
    // for it.
    return QDate(year, (*parts)[kMonth].toInt(), (*parts)[kDay].toInt());
}

QString DateField::orderHint(const QString& format) {
    return format.toUpper();
}

void DateField::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Hide) emit closeUp();
    return QLineEdit::eventFilter(watched, event);
}

void DateField::setEditable(bool editable) {
    setReadOnly(!editable);
    drop_button_->setEnabled(editable);
}
