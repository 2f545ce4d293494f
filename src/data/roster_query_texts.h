// The two stored queries of the roster print, as the program stores them, line for line.
#pragma once

namespace data {

// Every year in which any user had a season with the team; parameter TeamID.
inline constexpr const char* kYearQueryText =
    "Select Distinct Year, TeamID\r\n"
    "From Seasons\r\n"
    "Where (:TeamID = TeamID)";
// One row per game date of a team in one year, summed over every user's games of that date;
// parameters Year and TeamID.
inline constexpr const char* kSelectQueryText =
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

}  // namespace data
