#include "kit/game_result_color.h"

#include "data/engine_table.h"
#include "engine/day_number.h"

QColor GameResultColor(const data::EngineTable& games, const QDate& today) {
    const int32_t team = games.FieldByName("TeamRuns").AsInteger();
    const int32_t opponent = games.FieldByName("OppRuns").AsInteger();
    if (team > opponent) return {0x00, 0x80, 0x00};
    if (team < opponent) return {0xff, 0x00, 0x00};
    const engine::Value played = games.FieldByName("GameDate").Value();
    const int64_t todayNumber =
        engine::DayNumberOf(engine::CivilDate{today.year(), today.month(), today.day()});
    if (played.IsDate() && played.AsDate().day <= todayNumber) return {0x80, 0x80, 0x80};
    return Qt::black;
}
