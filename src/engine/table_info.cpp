// Database::Describe: the headers of a table's files, read through the row store and the
// index file without opening the table (no index rebuild, nothing written).

#include "engine/table_info.h"

#include <cmath>

#include "engine/data_file.h"
#include "engine/database.h"
#include "engine/day_number.h"
#include "engine/engine_error.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "engine/table.h"

namespace engine {
namespace {

// The header stores local time as days since 30 December 1899 minus that day's number.
constexpr double kDayNumberOf30Dec1899 = 693594;
constexpr int kSecondsPerDay = 86400;

std::optional<HeaderTime> HeaderTimeOf(double stored) {
    // Adding the day number twice undoes the stored subtraction and gives a day number. Example:
    // 30 December 1899 is stored as -693594, giving 693594.
    double days = stored + 2 * kDayNumberOf30Dec1899;
    double last_day = static_cast<double>(DayNumberOf({9999, 12, 31}));
    // Times before day 1 or after 31 December 9999, and NaN or infinite values, give no time.
    if (!std::isfinite(days) || days < 1 || days >= last_day + 1) return std::nullopt;
    double whole = std::floor(days);
    // A fraction of 0.5 gives 43200 seconds. Rounding can reach 86400 just before midnight, so the
    // value is clamped to 86399.
    int seconds = static_cast<int>(std::lround((days - whole) * kSecondsPerDay));
    return HeaderTime{Date{static_cast<int32_t>(whole)}, std::min(seconds, kSecondsPerDay - 1)};
}

// Describes without rebuilding anything. An absent file reports present false, and an unusable one
// no indexes. Entry counts are read only when the file is fresh, since a stale index may not match
// the rows.
IndexFileInfo DescribeIndexFile(Storage& storage, FileSystem& fs, const std::string& table,
                                const DataFileStamp& stamp) {
    IndexFileInfo info;
    std::string name = Table::IndexFileName(table);
    info.present = fs.Exists(storage.PathOf(name));
    if (!info.present) return info;
    StoredFile& file = storage.OpenFile(name, table, false);
    info.state = IndexFile::Inspect(file, stamp);
    if (info.state == IndexFileState::kUnusable) return info;
    IndexFile index(file);
    info.indexes = index.Indexes();
    if (info.state == IndexFileState::kFresh)
        for (size_t i = 0; i < info.indexes.size(); ++i) info.entries.push_back(index.Count(i));
    return info;
}

}  // namespace

TableInfo Database::Describe(const std::string& table) {
    if (!TableExists(table)) throw EEngineError(kTableDoesNotExist, {table});
    RowStore rows(*storage_, table);
    const DataHeader& header = rows.Header();
    TableInfo info;
    info.name = table;
    info.format_mark = kDataFormat;  // RowStore opens no other generation
    info.settings = rows.Settings();
    info.fields = rows.Fields();
    info.record_size = header.record_size;
    info.blob_field_count = header.blob_field_count;
    info.change_counter = header.change_counter;
    info.last_write = HeaderTimeOf(header.write_time);
    info.slot_count = rows.SlotCount();
    // The row count comes from scanning every slot, so freed slots are not counted.
    for (uint32_t slot = 1; slot <= rows.SlotCount(); ++slot)
        if (rows.HoldsRow(slot)) ++info.row_count;
    info.free_slot = header.free_slot;
    info.last_autoinc = header.last_counter;
    info.last_blob_id = header.last_blob_id;
    // The blob file is opened only when the data header says fields use it.
    if (header.blob_field_count > 0) {
        StoredFile& file = storage_->OpenFile(Table::BlobFileName(table), table, false);
        // The header is read without its checks, so a damaged blob file can still be described.
        BlobFile::Header blob = BlobFile::ReadHeaderUnchecked(file);
        info.blob_file = BlobFileInfo{header.BlobBlockSize(), blob.blocks_plus_one - 1,
                                      blob.free_block, blob.change_counter};
    }
    // The stamp is built from the header fields, the same fields Table::Stamp takes, so the index
    // file's state is judged as opening the table would judge it.
    DataFileStamp stamp{header.change_counter, header.slots_plus_one, header.last_counter,
                        header.write_time};
    info.index_file = DescribeIndexFile(*storage_, fs_, table, stamp);
    return info;
}

}  // namespace engine
