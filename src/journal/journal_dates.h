// Dates of journal entries between the table (engine day numbers) and the windows (QDate).
#pragma once

#include <QDate>

#include "engine/value.h"

inline engine::Date ToEngineDate(QDate date) {
    return engine::Date{
        static_cast<int32_t>(date.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1)};
}

inline QDate ToQDate(engine::Date date) {
    return QDate::fromJulianDay(QDate(1, 1, 1).toJulianDay() + date.day - 1);
}
