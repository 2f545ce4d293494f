/*
 * Builds each table's schema once, on first call, inside a function-local static. Small builders
 * fill in field, index and field-object definitions, and Make stamps a schema with its component
 * and table names and its user version. The public functions hand out references to those statics.
 * RecordBookSchemas and AddedTableSchemas collect pointers to them, and AllTableSchemas joins the
 * two lists. Fields are pushed in definition order, and field objects in the order views list
 * them, with lookup and calculated objects slotted in by hand.
 */
#include "data/schema_defs.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace data {
namespace {

using engine::FieldDef;
using engine::FieldType;
using engine::IndexDef;

// size and decimals default to 0, so the types that take neither (integer, autoinc, boolean, date,
// memo) get both zeroed.
FieldDef DefineField(std::string name, FieldType type, int size = 0, int decimals = 0) {
    FieldDef field;
    field.name = std::move(name);
    field.type = type;
    field.size = size;
    field.decimals = decimals;
    return field;
}
// Only text fields set required here; every other builder leaves it as FieldDef default-constructs
// it.
FieldDef Text(std::string name, int size, bool required = false) {
    FieldDef field = DefineField(std::move(name), FieldType::kText, size);
    field.required = required;
    return field;
}
FieldDef Integer(std::string name) { return DefineField(std::move(name), FieldType::kInteger); }
FieldDef AutoInc(std::string name) { return DefineField(std::move(name), FieldType::kAutoInc); }
FieldDef Boolean(std::string name) { return DefineField(std::move(name), FieldType::kBoolean); }
FieldDef Date(std::string name) { return DefineField(std::move(name), FieldType::kDate); }
FieldDef Memo(std::string name) { return DefineField(std::move(name), FieldType::kMemo); }
// Passes size 0 and only the digits after the point: Innings and ERA use 2, the three averages 3.
FieldDef Bcd(std::string name, int decimals) {
    return DefineField(std::move(name), FieldType::kBcd, 0, decimals);
}

// Takes any range of C strings, such as the spans of the counted fields or the std::array
// kCountedFields itself.
template <typename Names>
void AddIntegers(std::vector<FieldDef>& fields, const Names& names) {
    for (const char* name : names) fields.push_back(Integer(name));
}
// A braced list cannot deduce the template's Names, so this overload takes it and forwards with
// the type named.
void AddIntegers(std::vector<FieldDef>& fields, std::initializer_list<const char*> names) {
    AddIntegers<std::initializer_list<const char*>>(fields, names);
}

// The batting counts and the pitching counts among the counted fields.
std::span<const char* const> BattingCounts() {
    // kCountedFields holds ten batting counts, then four pitching ones, so first(10) gives AtBats
    // through StolenBases.
    return std::span(kCountedFields).first(kBattingCountedFields);
}
std::span<const char* const> PitchingCounts() {
    // subspan(10) gives the remaining four, PHits through PStrikeOuts.
    return std::span(kCountedFields).subspan(kBattingCountedFields);
}

// A primary index is always unique. Users and Journal pass true, so keys that differ only in
// letter case count as the same key.
IndexDef Primary(std::vector<std::string> fields, bool case_insensitive = false) {
    IndexDef index;
    index.fields = std::move(fields);
    index.primary = true;
    index.unique = true;
    index.case_insensitive = case_insensitive;
    return index;
}
// Secondary indexes carry a name, which active_index and Lookup refer to, and keep IndexDef's
// defaults for primary and unique.
IndexDef Secondary(std::string name, std::vector<std::string> fields) {
    IndexDef index;
    index.name = std::move(name);
    index.fields = std::move(fields);
    return index;
}

// Defaults to a stored field object, with visible left at true.
FieldObjectDef Object(std::string name, FieldKind kind = FieldKind::kStored) {
    FieldObjectDef object;
    object.field_name = std::move(name);
    object.kind = kind;
    return object;
}

// Every lookup here resolves a team. It reads Name from the Teams row found on its TeamNum index
// by the given key field, as TeamName on TeamID and OpponentName on OpponentID.
FieldObjectDef Lookup(std::string name, std::string key_field) {
    FieldObjectDef object = Object(std::move(name), FieldKind::kLookup);
    object.key_field = std::move(key_field);
    object.lookup_table = "Teams";
    object.lookup_index = "TeamNum";
    object.lookup_result = "Name";
    return object;
}

// One field object per stored field, in definition order, except those left out.
std::vector<FieldObjectDef> StoredObjects(const std::vector<FieldDef>& fields,
                                          std::initializer_list<const char*> hidden,
                                          std::initializer_list<const char*> left_out = {}) {
    // Compares each const char* with the std::string, so names match by content, not by pointer.
    auto listed = [](std::initializer_list<const char*> names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<FieldObjectDef> objects;
    for (const FieldDef& field : fields) {
        // A left-out field gets no object at all, while a hidden one is listed but not visible;
        // Photos leaves out its AutoInc key.
        if (listed(left_out, field.name)) continue;
        FieldObjectDef object = Object(field.name);
        object.visible = !listed(hidden, field.name);
        objects.push_back(std::move(object));
    }
    return objects;
}

// major_version defaults to 3 for the nine record book tables, so Users is stamped 3.0 and Games
// 3.1. The added tables pass kAddedTablesMajor, giving Profiles 1.1 and Workload 1.0.
TableSchema Make(std::string component, std::string table, std::vector<FieldDef> fields,
                 std::vector<IndexDef> indexes, uint16_t minor_version, uint16_t major_version = 3) {
    TableSchema schema;
    schema.component_name = std::move(component);
    schema.table_name = std::move(table);
    schema.definition.fields = std::move(fields);
    schema.definition.indexes = std::move(indexes);
    schema.definition.settings.user_version = engine::UserVersion{major_version, minor_version};
    return schema;
}

// The added tables count their structure versions from 1.0.
constexpr uint16_t kAddedTablesMajor = 1;

// The totals a season row and the career row share, in their stored order: the batting
// counts, the three averages, the pitching counts, innings and earned run average.
void AddRunningTotals(std::vector<FieldDef>& fields) {
    // For a season or career row this adds 19 fields after the leading keys: 10 batting counts, 3
    // averages, 4 pitching counts, then Innings and ERA.
    AddIntegers(fields, BattingCounts());
    for (const char* name : {"BatAverage", "Slugging", "OnBase"}) fields.push_back(Bcd(name, 3));
    AddIntegers(fields, PitchingCounts());
    fields.push_back(Bcd("Innings", 2));
    fields.push_back(Bcd("ERA", 2));
}

}  // namespace

const TableSchema& UsersSchema() {
    // The lambda runs once, and later calls return the same object, so pointers into it stay valid
    // for the whole program.
    static const TableSchema schema = [] {
        TableSchema s = Make("UserTable", "Users",
                             {Text("User", 30, true), AutoInc("UserNum"), Text("Password", 10),
                              Boolean("WantPassword")},
                             {Primary({"User"}, true)}, 0);
        // Only User stays visible; the number, password and password flag are hidden.
        s.field_objects = StoredObjects(s.definition.fields, {"UserNum", "Password", "WantPassword"});
        return s;
    }();
    return schema;
}

const TableSchema& JournalSchema() {
    static const TableSchema schema = [] {
        TableSchema s = Make("JournalTable", "Journal",
                             {Integer("UserNum"), Date("Date"), Memo("Memo")},
                             {Primary({"UserNum", "Date"}, true), Secondary("DateIndex", {"Date"})},
                             0);
        s.field_objects = StoredObjects(s.definition.fields, {"UserNum"});
        return s;
    }();
    return schema;
}

const TableSchema& PhotosSchema() {
    static const TableSchema schema = [] {
        TableSchema s = Make("PhotoTable", "Photos",
                             {Integer("UserNum"), AutoInc("AutoInc"), Text("Desc", 250),
                              Text("Photo", 250)},
                             {Primary({"UserNum", "AutoInc"})}, 0);
        // Photos hides nothing but drops AutoInc, so its objects are UserNum, Desc and Photo.
        s.field_objects = StoredObjects(s.definition.fields, {}, {"AutoInc"});
        return s;
    }();
    return schema;
}

const TableSchema& TeamsSchema() {
    static const TableSchema schema = [] {
        TableSchema s = Make("TeamsTable", "Teams",
                             {AutoInc("TeamID"), Text("Name", 30), Integer("UsedNum")},
                             {Primary({"Name"}), Secondary("TeamNum", {"TeamID"})}, 0);
        // Teams is primary on Name, so team names are unique, while the component runs on TeamNum
        // in TeamID order, the index Lookup reads through.
        s.active_index = "TeamNum";
        s.field_objects = StoredObjects(s.definition.fields, {"TeamID", "UsedNum"});
        return s;
    }();
    return schema;
}

const TableSchema& SeasonsSchema() {
    static const TableSchema schema = [] {
        TableSchema s = Make("SeasonsTable", "Seasons",
                             {Integer("UserNum"), Text("Year", 4), Integer("TeamID"),
                              Integer("UsedNum"), AutoInc("SeasonNum"), Integer("GameLength")},
                             {Primary({"UserNum", "Year", "TeamID"})}, 1);
        // Seasons lists its objects by hand, not through StoredObjects: Year, TeamID and UsedNum,
        // then the TeamName lookup on TeamID, then UserNum, SeasonNum and GameLength, all visible.
        for (const char* name : {"Year", "TeamID", "UsedNum"}) s.field_objects.push_back(Object(name));
        s.field_objects.push_back(Lookup("TeamName", "TeamID"));
        for (const char* name : {"UserNum", "SeasonNum", "GameLength"}) {
            s.field_objects.push_back(Object(name));
        }
        return s;
    }();
    return schema;
}

const TableSchema& GamesSchema() {
    static const TableSchema schema = [] {
        std::vector<FieldDef> fields = {Text("Year", 4), Integer("SeasonNum"), Integer("PlayerID"),
                                        Date("GameDate"), AutoInc("GameID")};
        // With these the stored order is Year, SeasonNum, PlayerID, GameDate, GameID, these eight
        // game fields, the fourteen counted fields, Innings, Won, Lost and GameLength: 31 fields.
        AddIntegers(fields, {"OpponentID", "TeamID", "TeamRuns", "OppRuns", "TeamHits", "OppHits",
                             "TeamErrs", "OppErrs"});
        AddIntegers(fields, kCountedFields);
        fields.push_back(Bcd("Innings", 2));
        fields.push_back(Boolean("Won"));
        fields.push_back(Boolean("Lost"));
        fields.push_back(Integer("GameLength"));
        TableSchema s = Make("GamesTable", "Games", std::move(fields),
                             {Primary({"Year", "SeasonNum", "PlayerID", "GameDate", "GameID"})}, 1);
        // OpponentName is slotted in right after OppErrs, between the score fields and the counted
        // fields.
        for (FieldObjectDef& object : StoredObjects(s.definition.fields, {})) {
            const bool after_opp_errs = object.field_name == "OppErrs";
            s.field_objects.push_back(std::move(object));
            if (after_opp_errs) s.field_objects.push_back(Lookup("OpponentName", "OpponentID"));
        }
        // Selected is added last and has no FieldDef behind it; every other Games object is stored
        // or a lookup.
        s.field_objects.push_back(Object("Selected", FieldKind::kCalculated));
        return s;
    }();
    return schema;
}

const TableSchema& StatsSchema() {
    static const TableSchema schema = [] {
        std::vector<FieldDef> fields = {Integer("SeasonID"), Integer("PlayerID")};
        AddRunningTotals(fields);
        // Wins, Losses and GameLength follow the running totals, after the SeasonID and PlayerID
        // key.
        AddIntegers(fields, {"Wins", "Losses", "GameLength"});
        TableSchema s = Make("StatsTable", "Stats", std::move(fields),
                             {Primary({"SeasonID", "PlayerID"})}, 1);
        s.field_objects = StoredObjects(s.definition.fields, {});
        return s;
    }();
    return schema;
}

const TableSchema& CareerStatsSchema() {
    static const TableSchema schema = [] {
        std::vector<FieldDef> fields = {Integer("PlayerID")};
        AddRunningTotals(fields);
        // The career row has no season key; its extra integers come after the running totals.
        AddIntegers(fields, {"Wins", "Losses", "PRuns6", "PRuns7", "PRuns8", "PRuns9"});
        TableSchema s = Make("CareerStatsTable", "CareerStats", std::move(fields),
                             {Primary({"PlayerID"})}, 1);
        s.field_objects = StoredObjects(s.definition.fields, {});
        return s;
    }();
    return schema;
}

const TableSchema& SprayChartsSchema() {
    static const TableSchema schema = [] {
        std::vector<FieldDef> fields = {AutoInc("EventID")};
        AddIntegers(fields, {"SeasonNum", "GameID", "Event", "X", "Y"});
        TableSchema s = Make("SprayChartsTable", "SprayCharts", std::move(fields),
                             {Primary({"EventID"}), Secondary("GameID", {"SeasonNum", "GameID"})},
                             1);
        // The component runs on the GameID index, over SeasonNum then GameID, so a game's events
        // sit together, while EventID stays the unique primary key.
        s.active_index = "GameID";
        s.field_objects = StoredObjects(s.definition.fields, {});
        return s;
    }();
    return schema;
}

const std::vector<const TableSchema*>& RecordBookSchemas() {
    // These are pointers to the function-local statics above, which live until the program exits.
    static const std::vector<const TableSchema*> schemas = {
        &UsersSchema(),   &JournalSchema(), &PhotosSchema(),      &TeamsSchema(),
        &SeasonsSchema(), &GamesSchema(),   &StatsSchema(),       &CareerStatsSchema(),
        &SprayChartsSchema()};
    return schemas;
}

const TableSchema& ProfilesSchema() {
    static const TableSchema schema = [] {
        TableSchema s = Make("ProfilesTable", "Profiles",
                             {Integer("UserNum"), Date("BirthDate"), Text("Bats", 1),
                              Text("Throws", 1), Text("Positions", 40), Integer("GradYear"),
                              Text("School", 60), Integer("Height"), Integer("Weight"),
                              Text("Notes", 250), Text("Contact", 80)},
                             {Primary({"UserNum"})}, 1, kAddedTablesMajor);
        s.field_objects = StoredObjects(s.definition.fields, {"UserNum"});
        return s;
    }();
    return schema;
}

const TableSchema& WorkloadSchema() {
    static const TableSchema schema = [] {
        TableSchema s = Make("WorkloadTable", "Workload",
                             {Integer("UserNum"), AutoInc("EventID"), Date("Date"),
                              Text("Kind", 10), Integer("Pitches"), Integer("Outs"),
                              Integer("Soreness"), Text("Note", 100), Integer("SeasonNum"),
                              Integer("GameID")},
                             {Primary({"UserNum", "EventID"}),
                              Secondary("GameID", {"SeasonNum", "GameID"})},
                             0, kAddedTablesMajor);
        s.field_objects = StoredObjects(s.definition.fields, {"UserNum", "EventID"});
        return s;
    }();
    return schema;
}

const std::vector<const TableSchema*>& AddedTableSchemas() {
    static const std::vector<const TableSchema*> schemas = {&ProfilesSchema(), &WorkloadSchema()};
    return schemas;
}

const std::vector<const TableSchema*>& AllTableSchemas() {
    static const std::vector<const TableSchema*> schemas = [] {
        // Copies the nine first, so the added tables always follow them, in the order
        // AddedTableSchemas lists.
        std::vector<const TableSchema*> all = RecordBookSchemas();
        all.insert(all.end(), AddedTableSchemas().begin(), AddedTableSchemas().end());
        return all;
    }();
    return schemas;
}

}  // namespace data
