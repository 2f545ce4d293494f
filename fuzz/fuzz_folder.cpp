/*
 * Turns one fuzzer input into up to `count` files and back again, and reads a table through a
 * cursor. SplitFiles parses the length-prefixed entries that JoinFiles writes. PlaceFiles stores
 * them in the in-memory folder under T's file names, and ScanTable then opens T and reads every
 * row in both directions.
 */
#include "fuzz_folder.h"

#include <algorithm>

#include "engine/cursor.h"

namespace fuzz {

std::vector<std::string> SplitFiles(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> files;
    size_t at = 0;
    // Stops once `count` files are made, or when fewer than 4 bytes remain for a length; trailing
    // bytes of 1 to 3 are ignored.
    while (files.size() < count && at + 4 <= size) {
        // The length is little-endian: bytes 05 00 00 00 give 5. The top byte is widened to size_t
        // before its shift of 24.
        size_t length = data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                        static_cast<size_t>(data[at + 3]) << 24;
        at += 4;
        // Clamps the length to what remains: a header of 100 with only 10 bytes left gives a
        // 10-byte file, and the loop then ends.
        length = std::min(length, size - at);
        files.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    return files;
}

std::string JoinFiles(const std::vector<std::string>& files) {
    std::string joined;
    for (const std::string& file : files) {
        // Writes the length low byte first, as SplitFiles reads it; any bits of the size above 32
        // are dropped.
        for (int shift = 0; shift < 32; shift += 8)
            joined += static_cast<char>(file.size() >> shift & 0xFF);
        joined += file;
    }
    return joined;
}

void PlaceFiles(engine::testing::FaultFileSystem& fs, const std::vector<std::string>& files) {
    // Files beyond the three names are ignored, and fewer files leave the remaining names unset.
    for (size_t i = 0; i < files.size() && i < kTableFiles.size(); ++i)
        fs.SetContents(std::string(kFolder) + "/" + kTableFiles[i], files[i]);
}

namespace {

std::vector<engine::IndexDef> HeldIndexes(engine::Database& database) {
    engine::TableDefinition definition = database.ReadDefinition(kTable);
    for (const engine::FieldDef& field : definition.fields)
        if (field.type != engine::FieldType::kMemo)
            return {engine::IndexDef{"", {field.name}, true, false, false}};
    return {};
}

void ReadRow(const engine::Cursor& cursor) {
    for (size_t i = 0; i < cursor.Fields().size(); ++i) cursor.Get(static_cast<int>(i));
}

}  // namespace

void ScanTable(engine::Database& database) {
    std::vector<engine::IndexDef> held = HeldIndexes(database);
    auto cursor = database.OpenCursor(kTable, &held);
    for (cursor->First(); !cursor->Eof(); cursor->Next()) ReadRow(*cursor);
    // Reads every row backwards after the forward pass, so the Last, Prior and Bof steps are
    // exercised too.
    for (cursor->Last(); !cursor->Bof(); cursor->Prior()) ReadRow(*cursor);
    cursor->RecordCount();
}

}  // namespace fuzz
