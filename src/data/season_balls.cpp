/*
 * Reads a season's plotted balls by query and returns them ordered by EventID; a null number reads
 * as 0 through IntegerOrZero.
 */
#include "data/season_balls.h"

#include <algorithm>

#include "data/query_reads.h"
#include "engine/query.h"

namespace data {

std::vector<PlottedBall> SeasonBallsOf(engine::Database& db, int32_t season_num) {
    engine::Query query(db,
                        "SELECT EventID, Event, X, Y FROM SprayCharts WHERE SeasonNum = :season");
    query.SetParam("season", engine::Value(season_num));
    query.Open();
    std::vector<PlottedBall> balls;
    balls.reserve(static_cast<size_t>(query.RowCount()));
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const auto number = [&](const char* field) {
            return static_cast<int32_t>(IntegerOrZero(query.Get(row, field)));
        };
        balls.push_back({number("EventID"), number("Event"), number("X"), number("Y")});
    }
    // The query asks for no order, so sorting by EventID, the autoincrement key of SprayCharts,
    // gives the order the balls were plotted in.
    std::sort(balls.begin(), balls.end(),
              [](const PlottedBall& a, const PlottedBall& b) { return a.event_id < b.event_id; });
    return balls;
}

}  // namespace data
