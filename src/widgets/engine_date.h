// Dates between the tables (engine day numbers) and the windows (QDate): one conversion for
// every window, so that a date reads back as the day it was stored.
#pragma once

#include <QDate>

#include "engine/value.h"

// The table date of a valid QDate (years 1 to 9999).
engine::Date ToEngineDate(QDate date);
QDate ToQDate(engine::Date date);
// Today as a table date.
engine::Date TodayAsEngineDate();
