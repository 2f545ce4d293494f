/*
 * Converts dates between QDate and engine day numbers by way of an `engine::CivilDate` of year,
 * month and day. `TodayAsEngineDate` applies this to the current local date.
 */
#include "widgets/engine_date.h"

#include "engine/day_number.h"

engine::Date ToEngineDate(QDate date) {
    return engine::Date{static_cast<int32_t>(
        engine::DayNumberOf(engine::CivilDate{date.year(), date.month(), date.day()}))};
}

QDate ToQDate(engine::Date date) {
    const engine::CivilDate civil = engine::CivilDateOf(date.day);
    return QDate(static_cast<int>(civil.year), civil.month, civil.day);
}

engine::Date TodayAsEngineDate() {
    return ToEngineDate(QDate::currentDate());
}
