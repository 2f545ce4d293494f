#pragma once
// The nine tables of the record book and the tables kept beside them (the player's profile
// and throwing log): their fields, indexes and structure versions, and the field objects the
// table components show them through. This is the one place they are told.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/schema.h"

namespace data {

// The counted fields Games, Stats and CareerStats share, in their stored order: the ten
// batting counts, then the four pitching counts (a season or career row holds its three
// averages between the two groups). Told here once for the schemas, the defaults of new
// rows and the statistics.
inline constexpr std::array<const char*, 14> kCountedFields = {
    "AtBats", "Hits", "Doubles", "Triples", "HR", "Strikeouts", "RBI", "Walks", "Runs",
    "StolenBases", "PHits", "PRuns", "PWalks", "PStrikeOuts"};
inline constexpr size_t kBattingCountedFields = 10;

enum class FieldKind {
    kStored,      // a field of the table
    kLookup,      // looked up in another table by key, not stored
    kCalculated,  // held with the current row only, not stored
};

struct FieldObjectDef {
    std::string field_name;
    FieldKind kind = FieldKind::kStored;
    bool visible = true;
    // A lookup field reads `lookup_result` of the `lookup_table` row (found on its index
    // `lookup_index`) whose key equals this row's `key_field`.
    std::string key_field;
    std::string lookup_table;
    std::string lookup_index;
    std::string lookup_result;
};

struct TableSchema {
    std::string component_name;  // "GamesTable"
    std::string table_name;      // "Games"
    std::string active_index;    // the index the component runs on; "" is the primary one
    // Fields, indexes and the user version a new table is stamped with.
    engine::TableDefinition definition;
    std::vector<FieldObjectDef> field_objects;  // in the order views list them
};

const TableSchema& UsersSchema();
const TableSchema& JournalSchema();
const TableSchema& PhotosSchema();
const TableSchema& TeamsSchema();
const TableSchema& SeasonsSchema();
const TableSchema& GamesSchema();
const TableSchema& StatsSchema();
const TableSchema& CareerStatsSchema();
const TableSchema& SprayChartsSchema();
// The nine tables above, in that order. Every release of the record book has had all nine,
// and their structure is fixed: other installations read the folder.
const std::vector<const TableSchema*>& RecordBookSchemas();

// One row per user: birth date, bats and throws, positions, graduation year, school or club,
// height (inches), weight (pounds), notes and how a coach reaches the player (1.1; 1.0 had no
// contact).
const TableSchema& ProfilesSchema();
// One row per throwing event of a user: its date and kind (data/workload.h), pitches (or
// throws), innings in outs (games), soreness 0 to 10, a note and, for a game, the game's
// SeasonNum and GameID.
const TableSchema& WorkloadSchema();
// The tables kept beside the nine, with structure versions of their own. A folder without
// them (one of an earlier release) gains them when the record book opens it; a program that
// knows only the nine ignores their files.
const std::vector<const TableSchema*>& AddedTableSchemas();
// The nine, then the added tables.
const std::vector<const TableSchema*>& AllTableSchemas();

}  // namespace data
