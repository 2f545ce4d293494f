/*
 * Small builders make a FieldDef from a name plus a size, a type or a count of decimals. The table
 * builders combine such fields with a user version in TableSettings. The order in which each
 * builder lists its fields is the order row vectors for that table must follow.
 */
#pragma once
// Tables of the record book for the file format tests, and a database folder in memory.

#include <string>
#include <vector>

#include "engine/schema.h"
#include "engine/storage.h"
#include "fault_file_system.h"

namespace engine::testing {

inline FieldDef Text(const std::string& name, int size) { return {name, FieldType::kText, size}; }
inline FieldDef Of(const std::string& name, FieldType type) { return {name, type}; }
// A decimal field gives no size, only its count of decimals.
inline FieldDef Bcd(const std::string& name, int decimals) {
    return {name, FieldType::kBcd, 0, decimals};
}

// Default settings except for the user version.
inline TableSettings Version(uint16_t major, uint16_t minor) {
    TableSettings settings;
    settings.user_version = {major, minor};
    return settings;
}

// User is required, so an insert with a null or empty User fails.
inline TableDefinition Users() {
    FieldDef user = Text("User", 30);
    user.required = true;
    return {{user, Of("UserNum", FieldType::kAutoInc), Text("Password", 10),
             Of("WantPassword", FieldType::kBoolean)},
            {},
            Version(3, 0)};
}

inline TableDefinition Journal() {
    return {{Of("UserNum", FieldType::kInteger), Of("Date", FieldType::kDate),
             Of("Memo", FieldType::kMemo)},
            {},
            Version(3, 0)};
}

// Year, SeasonNum, PlayerID, GameDate, GameID, then 22 integer fields, then Innings, Won, Lost and
// GameLength: 31 fields in all.
inline TableDefinition Games() {
    TableDefinition games{{Text("Year", 4), Of("SeasonNum", FieldType::kInteger),
                           Of("PlayerID", FieldType::kInteger), Of("GameDate", FieldType::kDate),
                           Of("GameID", FieldType::kAutoInc)},
                          {},
                          Version(3, 1)};
    for (const char* name : {"OpponentID", "TeamID", "TeamRuns", "OppRuns", "TeamHits", "OppHits",
                             "TeamErrs", "OppErrs", "AtBats", "Hits", "Doubles", "Triples", "HR",
                             "Strikeouts", "RBI", "Walks", "Runs", "StolenBases", "PHits", "PRuns",
                             "PWalks", "PStrikeOuts"}) {
        games.fields.push_back(Of(name, FieldType::kInteger));
    }
    games.fields.push_back(Bcd("Innings", 2));
    games.fields.push_back(Of("Won", FieldType::kBoolean));
    games.fields.push_back(Of("Lost", FieldType::kBoolean));
    games.fields.push_back(Of("GameLength", FieldType::kInteger));
    return games;
}

// A database folder held in memory.
struct MemoryFolder {
    // Declared before storage, so the Storage is built on a file system that already exists.
    FaultFileSystem fs;
    Storage storage{fs, "/db"};
};

}  // namespace engine::testing
