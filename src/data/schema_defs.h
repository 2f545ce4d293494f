#pragma once
// The nine tables of the record book: their fields, indexes and structure versions, and the
// field objects the table components show them through. This is the one place they are told.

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
// The nine tables above, in that order.
const std::vector<const TableSchema*>& RecordBookSchemas();

}  // namespace data
