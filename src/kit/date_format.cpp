#include "kit/date_format.h"

#include <QLocale>

#include "data/display_text.h"

namespace {

QString& FixedFormat() {
    static QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}

// The first character of the format that is not part of a field or quoted text.
QChar DateSeparator(const QString& systemShortFormat) {
    for (const QChar c : systemShortFormat) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'') return c;
    }
    return u'/';
}

}  // namespace

QString DateFormatFor(const QString& systemShortFormat) {
    const QString separator = DateSeparator(systemShortFormat);
    const bool monthFirst = systemShortFormat.left(1).toUpper() == QStringLiteral("M");
    const QString pattern =
        monthFirst ? QStringLiteral("MM%1dd%1yyyy") : QStringLiteral("dd%1MM%1yyyy");
    return pattern.arg(separator);
}

void SetDateFormat(const QLocale& locale) {
    FixedFormat() = DateFormatFor(locale.dateFormat(QLocale::ShortFormat));
    // The record book reads the same day, month and year fields ("dd", "MM", "yyyy").
    data::SetShortDateFormat(FixedFormat().toStdString());
}

void SetDecimalSeparator(const QLocale& locale) {
    data::SetDecimalSeparator(locale.decimalPoint().toStdString());
}

const QString& ShortDateFormat() {
    return FixedFormat();
}
