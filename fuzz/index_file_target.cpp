// A table whose index file is any bytes (its data and BLOB files too): walking every index,
// seeking keys and ranges, and changing rows, which reads and rewrites the trees' pages.

#include <cstdint>
#include <stdexcept>

#include "engine/cursor.h"
#include "fuzz_folder.h"
#include "fuzz_targets.h"

namespace {

std::vector<engine::Value> CurrentRow(const engine::Cursor& cursor) {
    std::vector<engine::Value> row;
    for (size_t i = 0; i < cursor.Fields().size(); ++i)
        row.push_back(cursor.Get(static_cast<int>(i)));
    return row;
}

// Walks the active index, `index`, then seeks the first row's key and a range from it.
// A damaged index file may name two indexes alike, so that switching by name lands on
// another index than `index`: its key of the wrong kind is refused with
// std::invalid_argument, which is then this harness's doing and ignored.
void ExerciseIndex(engine::Cursor& cursor, const engine::IndexDef& index) {
    cursor.First();
    std::vector<engine::Value> first;
    if (cursor.HasRow()) first = CurrentRow(cursor);
    for (; !cursor.Eof(); cursor.Next()) cursor.Bookmark();
    if (first.empty()) return;
    std::vector<engine::Value> key;
    for (const std::string& name : index.fields)
        key.push_back(first[static_cast<size_t>(cursor.FieldIndex(name))]);
    try {
        cursor.FindKey(key);
        cursor.FindNearest(key);
        cursor.SetRecordNumber(cursor.RecordCount() / 2 + 1);
        cursor.SetRange(key, key);
    } catch (const std::invalid_argument&) {
        return;
    }
    for (cursor.Last(); !cursor.Bof(); cursor.Prior()) cursor.RecordNumber();
    cursor.CancelRange();
}

}  // namespace

void fuzz::FuzzIndexFile(const uint8_t* data, size_t size) {
    engine::testing::FaultFileSystem fs;
    fuzz::PlaceFiles(fs, fuzz::SplitFiles(data, size, 3));
    fuzz::ExpectingEngineErrors([&] {
        engine::Database database("fuzz", fuzz::kFolder, fs);
        auto cursor = database.OpenCursor(fuzz::kTable);
        for (const engine::IndexDef& index : std::vector<engine::IndexDef>(cursor->Indexes())) {
            cursor->SwitchIndex(index.primary ? "" : index.name);
            ExerciseIndex(*cursor, index);
        }
        cursor->SwitchIndex("");
        cursor->First();
        if (!cursor->HasRow() || cursor->Indexes().empty()) return;
        std::vector<engine::Value> row = CurrentRow(*cursor);
        cursor->Delete();
        cursor->Insert();
        for (size_t i = 0; i < row.size(); ++i) cursor->Set(static_cast<int>(i), row[i]);
        cursor->Post();
        ExerciseIndex(*cursor, cursor->Indexes()[0]);
    });
}
