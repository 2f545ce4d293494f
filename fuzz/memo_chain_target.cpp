// A table's data and BLOB files of any bytes: reading every memo value, then changing and
// deleting rows, which walks and rewrites the chains and the free-block chain.

#include <cstdint>

#include "engine/cursor.h"
#include "fuzz_folder.h"
#include "fuzz_targets.h"

namespace {

// Gives every memo field of the current row a new value of `length` bytes.
void RewriteMemos(engine::Cursor& cursor, size_t length) {
    cursor.Edit();
    for (size_t i = 0; i < cursor.Fields().size(); ++i)
        if (cursor.Fields()[i].type == engine::FieldType::kMemo)
            cursor.Set(static_cast<int>(i), std::string(length, 'm'));
    cursor.Post();
}

}  // namespace

void fuzz::FuzzMemoChain(const uint8_t* data, size_t size) {
    engine::testing::FaultFileSystem fs;
    fuzz::PlaceFiles(fs, fuzz::SplitFiles(data, size, 2));
    fuzz::ExpectingEngineErrors([&] {
        engine::Database database("fuzz", fuzz::kFolder, fs);
        fuzz::ScanTable(database);
        auto cursor = database.OpenCursor(fuzz::kTable);
        for (size_t length : {3000, 10, 0}) {
            cursor->First();
            if (!cursor->HasRow()) break;
            RewriteMemos(*cursor, length);
        }
        cursor->Last();
        if (cursor->HasRow()) cursor->Delete();
        fuzz::ScanTable(database);
    });
}
