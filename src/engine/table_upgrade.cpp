/*
 * Reads one byte, the format mark, from a table's data file and accepts only the current mark; any
 * other mark raises a version error.
 */
#include "engine/table_upgrade.h"

#include "engine/data_file.h"
#include "engine/engine_error.h"
#include "engine/storage.h"
#include "engine/table.h"

namespace engine {

void UpgradeTable(Storage& storage, const std::string& table) {
    const StoredFile& data = storage.OpenFile(Table::DataFileName(table), table, false);
    // The size must exceed the mark's offset, or the mark's byte lies past the end of the file.
    if (data.Size() <= kDataFormatMarkOffset) throw EEngineError(kHeaderCorrupt, {table});
    uint8_t mark = 0;
    data.Read(kDataFormatMarkOffset, &mark, 1);
    if (mark == kDataFormat) return;
    const char* writer = mark < kDataFormat ? "an older engine" : "a newer engine";
    throw EEngineError(kWrongVersion,
                       {table + " (written by " + writer + " that this program cannot convert)"});
}

}  // namespace engine
