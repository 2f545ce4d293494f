// The master/detail chain of the record book: the current user ranges the user's tables, the
// current season ranges its games and totals, the current game (or season) its spray chart
// rows; new rows take their defaults from the rows above them; usage counters; season marks.

#include "data/notices_held.h"
#include "data/record_book.h"
#include "engine/day_number.h"

namespace data {

using engine::Decimal;
using engine::Value;

namespace {

// Ranges an open table; tables not open are left alone.
void RangeTo(EngineTable& table, std::vector<Value> start, std::vector<Value> end) {
    // Only an open table is ranged. The start and end vectors are moved into SetRange.
    if (table.Active()) table.SetRange(std::move(start), std::move(end));
}

// With one key as both start and end, the range holds the rows whose leading key fields equal it.
void RangeTo(EngineTable& table, const std::vector<Value>& key) { RangeTo(table, key, key); }

Value IntegerOf(const EngineTable& table, const char* field) {
    return Value(table.FieldByName(field).AsInteger());
}

// Accepts any range of names that gives const char*, such as kCountedFields, so it and the braced
// lists share one loop.
template <typename Names>
void SetZero(EngineTable& table, const Names& fields) {
    for (const char* name : fields) table.FieldByName(name).SetValue(Value(int32_t{0}));
}
// A braced list cannot deduce Names for the template, so this overload takes it and names the type
// itself.
void SetZero(EngineTable& table, std::initializer_list<const char*> fields) {
    SetZero<std::initializer_list<const char*>>(table, fields);
}

// Each named field gets a zero Decimal with `decimals` places, e.g. 3 for averages, 2 for innings
// and ERA.
void SetZeroDecimal(EngineTable& table, std::initializer_list<const char*> fields, int decimals) {
    for (const char* name : fields) table.FieldByName(name).SetValue(Value(Decimal(0, decimals)));
}

}  // namespace

// Each handler fills a new row from the current row of its parent tables. The season (and, for
// spray charts, the game) must therefore be the current row before Insert is called on a child.
void RecordBook::AttachAfterInsertHandlers() {
    user_table_.SetAfterInsert([this] { user_table_.FieldByName("WantPassword").SetValue(true); });

    // A new game takes its year, season number, user, team and game length from the current
    // season. Its scores and counts start at zero, and Won and Lost start false.
    games_table_.SetAfterInsert([this] {
        EngineTable& season = seasons_table_;
        games_table_.FieldByName("Year").SetValue(season.FieldByName("Year").AsString());
        games_table_.FieldByName("SeasonNum").SetValue(IntegerOf(season, "SeasonNum"));
        games_table_.FieldByName("PlayerID").SetValue(IntegerOf(season, "UserNum"));
        games_table_.FieldByName("TeamID").SetValue(IntegerOf(season, "TeamID"));
        SetZero(games_table_, {"TeamRuns", "OppRuns", "TeamHits", "OppHits", "TeamErrs", "OppErrs"});
        SetZero(games_table_, kCountedFields);
        SetZeroDecimal(games_table_, {"Innings"}, 2);
        games_table_.FieldByName("Won").SetValue(false);
        games_table_.FieldByName("Lost").SetValue(false);
        games_table_.FieldByName("GameLength").SetValue(IntegerOf(season, "GameLength"));
    });

    // The stats row's SeasonID and PlayerID come from the current season's SeasonNum and UserNum.
    stats_table_.SetAfterInsert([this] {
        stats_table_.FieldByName("SeasonID").SetValue(IntegerOf(seasons_table_, "SeasonNum"));
        stats_table_.FieldByName("PlayerID").SetValue(IntegerOf(seasons_table_, "UserNum"));
        SetZero(stats_table_, kCountedFields);
        SetZero(stats_table_, {"Wins", "Losses"});
        SetZeroDecimal(stats_table_, {"BatAverage", "Slugging", "OnBase"}, 3);
        SetZeroDecimal(stats_table_, {"Innings", "ERA"}, 2);
        stats_table_.FieldByName("GameLength").SetValue(IntegerOf(seasons_table_, "GameLength"));
    });

    // Career stats take only the player from the current season; there is no season key, as a
    // career spans all seasons.
    career_stats_table_.SetAfterInsert([this] {
        career_stats_table_.FieldByName("PlayerID")
            .SetValue(IntegerOf(seasons_table_, "UserNum"));
        SetZero(career_stats_table_, kCountedFields);
        SetZero(career_stats_table_, {"Wins", "Losses"});
        SetZero(career_stats_table_, {"PRuns6", "PRuns7", "PRuns8", "PRuns9"});
        SetZeroDecimal(career_stats_table_, {"BatAverage", "Slugging", "OnBase"}, 3);
        SetZeroDecimal(career_stats_table_, {"Innings", "ERA"}, 2);
    });

    // A spray chart row belongs to the current season and the current game.
    spray_charts_table_.SetAfterInsert([this] {
        spray_charts_table_.FieldByName("SeasonNum")
            .SetValue(IntegerOf(seasons_table_, "SeasonNum"));
        spray_charts_table_.FieldByName("GameID").SetValue(IntegerOf(games_table_, "GameID"));
    });
}

// Only a notice without a field re-ranges; a notice naming a field returns at once. The tables are
// ranged first and the season marks renewed next, so listeners of user_changed_ see the new user's
// rows.
void RecordBook::UserDataSourceDataChange(const Field* field) {
    if (field) return;
    RangeToCurrentUser();
    RenewSeasonRange();
    user_changed_.Emit();
}

void RecordBook::RangeToCurrentUser() {
    // The journal runs from the user alone to the user on the last day 9999-12-31, so all of the
    // user's dated rows fall within it.
    static const Value kLastDay(engine::Date{
        static_cast<int32_t>(engine::DayNumberOf(engine::CivilDate{9999, 12, 31}))});
    const Value user = IntegerOf(user_table_, "UserNum");
    RangeTo(journal_table_, {user}, {user, kLastDay});
    RangeTo(photo_table_, {user});
    RangeTo(seasons_table_, {user});
    RangeTo(career_stats_table_, {user});
    RangeTo(profiles_table_, {user});
    RangeTo(workload_table_, {user});
}

void RecordBook::SeasonsDataSourceDataChange(const Field* field) {
    // The current season's bookmark is taken only on a notice without a field. PriorSeasonOffered
    // and NextSeasonOffered compare it with the first and last marks.
    if (!field) current_season_mark_ = seasons_table_.Bookmark();
    const Value year(seasons_table_.FieldByName("Year").AsString());
    const Value season = IntegerOf(seasons_table_, "SeasonNum");
    // SprayCharts first: the games' notice lets the spray chart range them to its game.
    RangeTo(spray_charts_table_, {season});
    // Games are ranged by the season's year, its number and its user.
    RangeTo(games_table_, {year, season, IntegerOf(seasons_table_, "UserNum")});
    // Stats are ranged by the season number and the user table's current UserNum.
    RangeTo(stats_table_, {season, IntegerOf(user_table_, "UserNum")});
}

// When found, FindKey leaves the teams table on that team, which ChangeTeamUsage then edits.
bool RecordBook::FindTeam(int32_t team_id) { return teams_table_.FindKey({Value(team_id)}); }

// Edits the teams table's current row: UsedNum plus delta, which may be negative, is posted at
// once.
void RecordBook::ChangeTeamUsage(int delta) {
    teams_table_.Edit();
    Field& used = teams_table_.FieldByName("UsedNum");
    used.SetValue(used.AsInteger() + delta);
    teams_table_.Post();
}

void RecordBook::ChangeTeamUsageIfFound(int32_t team_id, int delta) {
    if (FindTeam(team_id)) ChangeTeamUsage(delta);
}

// Works on whatever season is current, so the caller positions seasons_table_ first.
void RecordBook::ChangeSeasonUsage(int delta) {
    seasons_table_.Edit();
    Field& used = seasons_table_.FieldByName("UsedNum");
    used.SetValue(used.AsInteger() + delta);
    seasons_table_.Post();
}

void RecordBook::MarkSeasonRange() {
    RenewSeasonRange();
    ShowLastSeason();
}

void RecordBook::RenewSeasonRange() {
    if (!seasons_table_.Active()) return;
    // The cursor moves to Last and First run while kept lives. The marks are the bookmarks of the
    // last and first rows in the seasons' current range.
    const NoticesHeld kept(seasons_table_, NoticesHeld::Row::kKeep);
    seasons_table_.Last();
    last_season_mark_ = seasons_table_.Bookmark();
    seasons_table_.First();
    first_season_mark_ = seasons_table_.Bookmark();
}

void RecordBook::ShowLastSeason() { seasons_table_.Last(); }

void RecordBook::NotifySeasonsChanged() {
    RenewSeasonRange();
    seasons_changed_.Emit();
}

// A closed table offers neither move. Otherwise the bookmarks compare by position, so Prior is
// offered only when the current season lies after the first.
bool RecordBook::PriorSeasonOffered() const {
    return seasons_table_.Active() && current_season_mark_ > first_season_mark_;
}

bool RecordBook::NextSeasonOffered() const {
    return seasons_table_.Active() && current_season_mark_ < last_season_mark_;
}

}  // namespace data

