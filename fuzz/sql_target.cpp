// Any text as a query over a small table: parsing, binding (each parameter given a value of
// a kind picked by its name) and running it, then reading every value of the result.

#include <cstdint>
#include <string>

#include "engine/cursor.h"
#include "engine/query.h"
#include "fuzz_folder.h"
#include "fuzz_targets.h"

namespace {

using engine::FieldType;

// Writes six rows. Year alternates between 2024 for even i and 2023 for odd i, SeasonNum cycles 0,
// 1, 2, and Notes is i * 100 bytes long, so the first row's memo is empty.
void AddRows(engine::Database& database) {
    auto cursor = database.OpenCursor("Games");
    for (int32_t i = 0; i < 6; ++i) {
        cursor->Insert();
        cursor->Set("Year", i % 2 ? "2023" : "2024");
        cursor->Set("SeasonNum", i % 3);
        cursor->Set("GameDate", engine::Date{738000 + i});
        // Row 4 leaves Hits null; the other rows get 0, 2, 4, 6 and 10.
        cursor->Set("Hits", i == 4 ? engine::Value() : engine::Value(i * 2));
        cursor->Set("Won", i % 2 == 0);
        cursor->Set("Innings", engine::Decimal(i * 125, 2));
        cursor->Set("Notes", std::string(static_cast<size_t>(i) * 100, 'n'));
        cursor->Post();
    }
}

// A small table of games, made once and shared by every input (queries only read it).
struct GamesFolder {
    engine::testing::FaultFileSystem fs;
    // Declared after fs, so fs is built before the database that uses it and is destroyed after
    // it.
    engine::Database database{"fuzz", fuzz::kFolder, fs};

    GamesFolder() {
        database.CreateTable("Games", {{{"Year", FieldType::kText, 4},
                                        {"SeasonNum", FieldType::kInteger},
                                        {"GameDate", FieldType::kDate},
                                        {"GameID", FieldType::kAutoInc},
                                        {"Hits", FieldType::kInteger},
                                        {"Won", FieldType::kBoolean},
                                        {"Innings", FieldType::kBcd, 0, 2},
                                        {"Notes", FieldType::kMemo}},
                                       {{"", {"GameID"}, true, true, false}},
                                       {}});
        AddRows(database);
    }
};

// Picks the parameter's kind from the length of its name modulo 5: a 5-character name gets 2, a
// 6-character one gets the text 2024, and a 4-character one falls through to null. The same name
// always gets the same value, so a replayed input binds alike.
engine::Value ParamValue(const std::string& name) {
    switch (name.size() % 5) {
        case 0:
            return engine::Value(2);
        case 1:
            return engine::Value("2024");
        case 2:
            return engine::Value(engine::Date{738002});
        case 3:
            return engine::Value(true);
    }
    return engine::Value();
}

}  // namespace

void fuzz::FuzzSql(const uint8_t* data, size_t size) {
    // Being static, the table is built on the first input only, and every later input queries the
    // same six rows.
    static GamesFolder folder;
    engine::Database& database = folder.database;
    fuzz::ExpectingEngineErrors([&] {
        // Takes the input bytes as the query text, embedded zero bytes included.
        engine::Query query(database, std::string(reinterpret_cast<const char*>(data), size));
        for (const std::string& name : query.ParamNames()) query.SetParam(name, ParamValue(name));
        query.Open();
        // Reads every cell, row by row and column by column, so that each of the result's values
        // is produced.
        for (int64_t row = 0; row < query.RowCount(); ++row)
            for (size_t column = 0; column < query.Columns().size(); ++column)
                query.Get(row, static_cast<int>(column));
    });
}
