#include "print/roster_queries.h"

#include "engine/query.h"

const char* const kYearQueryText =
    "Select Distinct Year, TeamID\r\n"
    "From Seasons\r\n"
    "Where (:TeamID = TeamID)";

const char* const kSelectQueryText =
    "Select GameDate, TeamID, OpponentID, Year, \r\n"
    "           Sum(AtBats) as AB,\r\n"
    "           Sum(Hits) as H, \r\n"
    "           Sum(Doubles) as B2, \r\n"
    "           Sum(Triples) as B3,\r\n"
    "           Sum(HR) as HR, \r\n"
    "           Sum(Strikeouts) as K, \r\n"
    "           Sum(Runs) as R,\r\n"
    "           Sum(RBI) as RBI, \r\n"
    "           Sum(Walks) as BB, \r\n"
    "           Sum(StolenBases) as SB,\r\n"
    "           Sum(PHits) as PH, \r\n"
    "           Sum(PRuns) as PR, \r\n"
    "           Sum(PWalks) as PBB,\r\n"
    "           Sum(PStrikeouts) as PK, \r\n"
    "           Sum(Innings) as I,\r\n"
    "           Sum(Cast(Won as SmallInt)) as W, \r\n"
    "           Sum(Cast(Lost as SmallInt)) as L,\r\n"
    "           GameLength\r\n"
    "From Games\r\n"
    "Where (:Year = Year) and (:TeamID = TeamID)\r\n"
    "Group By GameDate";

std::map<int32_t, QString> TeamNames(engine::Database& database) {
    engine::Query query(database, "Select TeamID, Name From Teams");
    query.Open();
    std::map<int32_t, QString> names;
    for (int64_t row = 0; row < query.RowCount(); ++row) {
        const engine::QueryValue& id = query.Get(row, "TeamID");
        const engine::QueryValue& name = query.Get(row, "Name");
        if (id.IsInteger() && name.IsText()) {
            names[static_cast<int32_t>(id.Integer())] = QString::fromStdString(name.Text());
        }
    }
    return names;
}
