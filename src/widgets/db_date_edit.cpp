#include "widgets/db_date_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/engine_date.h"

namespace {

QDate QDateOf(const engine::Value& value) {
    return value.IsDate() ? ToQDate(value.AsDate()) : QDate();
}

engine::Value ValueOf(QDate date) {
    return date.isValid() ? engine::Value(ToEngineDate(date)) : engine::Value();
}

}  // namespace

DbDateEdit::DbDateEdit(QWidget* parent)
    : QLineEdit(parent), popup_(new QFrame(this, Qt::Popup)), calendar_(new QCalendarWidget) {
    dropButton_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    connect(dropButton_, &QAction::triggered, this, &DbDateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DbDateEdit::storeText);

    popup_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    popup_->installEventFilter(this);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) {
        setDate(date);
        popup_->hide();
    });
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate date) {
        setDate(date);
        popup_->hide();
    });
}

void DbDateEdit::setField(const data::DataSource& source, data::Field& field) {
    link_.bind(
        source, field, [this](const data::Field* changed) { showField(changed); },
        [this] { followState(); });
}

void DbDateEdit::setDisplayFormat(const QString& format) {
    format_ = format;
}

void DbDateEdit::setDateRange(QDate earliest, QDate latest) {
    earliest_ = earliest;
    latest_ = latest;
    calendar_->setDateRange(earliest, latest);
}

QDate DbDateEdit::date() const {
    return dateInRange(text());
}

void DbDateEdit::setDate(QDate date) {
    setText(date.isValid() ? date.toString(format_) : QString());
    storeText(text());
}

bool DbDateEdit::calendarShown() const {
    return popup_->isVisible();
}

void DbDateEdit::showCalendar() {
    if (isReadOnly()) return;
    emit dropDown();
    const QDate shown = date();
    if (shown.isValid()) calendar_->setSelectedDate(shown);
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

QDate DbDateEdit::parseDate(const QString& text, const QString& format, int epoch) {
    static const QRegularExpression kNumbers(
        QStringLiteral("^\\D*(\\d+)\\D+(\\d+)\\D+(\\d+)\\D*$"));
    const QRegularExpressionMatch match = kNumbers.match(text);
    if (!match.hasMatch()) return {};
    // Day, month and year come in the order of their first letters in the format.
    const qsizetype places[3] = {format.indexOf(u'd'), format.indexOf(u'M'), format.indexOf(u'y')};
    const auto typed = [&](int part) {
        int capture = 1;
        for (const qsizetype other : places) capture += other < places[part] ? 1 : 0;
        return match.captured(capture);
    };
    const QString yearText = typed(2);
    int year = yearText.toInt();
    if (yearText.size() <= 2) {
        // The year of those last two digits within the hundred years from the epoch.
        year += epoch - epoch % 100;
        if (year < epoch) year += 100;
    }
    return QDate(year, typed(1).toInt(), typed(0).toInt());
}

void DbDateEdit::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool DbDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Hide) emit closeUp();
    return QLineEdit::eventFilter(watched, event);
}

void DbDateEdit::showField(const data::Field* changed) {
    const QDate stored = QDateOf(link_.field()->Value());
    // The echo of the edit's own change leaves the text, and the caret, alone.
    if (changed != nullptr && stored == date()) return;
    setText(stored.isValid() ? stored.toString(format_) : QString());
}

void DbDateEdit::storeText(const QString& text) {
    if (!link_.editing()) return;
    link_.field()->SetValue(ValueOf(dateInRange(text)));
}

void DbDateEdit::followState() {
    setReadOnly(!link_.editing());
    dropButton_->setEnabled(link_.editing());
}

QDate DbDateEdit::dateInRange(const QString& text) const {
    const QDate typed = parseDate(text, format_, epoch_);
    if (!typed.isValid()) return {};
    if (earliest_.isValid() && typed < earliest_) return {};
    if (latest_.isValid() && typed > latest_) return {};
    return typed;
}
