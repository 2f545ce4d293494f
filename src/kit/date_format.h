// The one short date format the program shows and parses dates in. It is fixed once at
// start-up from the system's regional setting and does not follow later changes.
#pragma once

#include <QLocale>
#include <QString>

// The program's format (a QDate format) for a system short date format: month first when
// the system's format starts with a month, day first otherwise; always a two-digit day and
// month and a four-digit year, with the system's date separator.
QString DateFormatFor(const QString& systemShortFormat);

// Fixes the program's format from the locale (the system's at start-up), for the windows and
// for the texts of the record book's fields alike.
void SetDateFormat(const QLocale& locale = QLocale::system());
// Fixes the decimal separator of the values the record book's fields show from the locale
// (the system's at start-up).
void SetDecimalSeparator(const QLocale& locale = QLocale::system());
// The fixed format; day first with "/" until SetDateFormat has run.
const QString& ShortDateFormat();
