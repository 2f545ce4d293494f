/*
 * Builds a closed table's index file from its rows. The callback handed to IndexFile::Rebuild
 * walks every slot that holds a row, in slot order, and passes each row to the rebuild's sink. On
 * the way it keeps, for each unique or primary index, the first slot seen for each encoded key, so
 * later rows with the same key come back as duplicates rather than being left out.
 */
#include "engine/table_reindex.h"

#include <map>

#include "engine/data_file.h"
#include "engine/key_codec.h"
#include "engine/row_store.h"
#include "engine/storage.h"
#include "engine/table.h"

namespace engine {

DataFileStamp StampOf(const DataHeader& header) {
    return {header.change_counter, header.slots_plus_one, header.last_counter, header.write_time};
}

std::vector<DuplicateKey> RebuildIndexFile(Storage& storage, const RowStore& rows,
                                           const std::vector<IndexDef>& indexes) {
    const std::string& table = rows.TableName();
    struct UniqueIndex {
        std::string name;
        KeyCodec codec;
        std::map<std::string, uint32_t> first_slots;  // by key
    };
    std::vector<UniqueIndex> unique;
    for (const IndexDef& index : indexes) {
        if (index.unique || index.primary) {
            unique.push_back({IndexDisplayName(index), KeyCodec(rows.Fields(), index, table), {}});
        }
    }
    std::vector<DuplicateKey> duplicates;
    StoredFile& file = storage.OpenFile(Table::IndexFileName(table), table, true);
    IndexFile::Rebuild(file, rows.Fields(), indexes, StampOf(rows.Header()),
                       [&](const IndexFile::RowSink& sink) {
        for (uint32_t slot = 1; slot <= rows.SlotCount(); ++slot) {
            if (!rows.HoldsRow(slot)) continue;
            std::vector<Value> row = rows.ReadRow(slot);
            for (UniqueIndex& index : unique) {
                // emplace keeps the slot already stored for a key, so a duplicate always names the
                // earliest row: rows in slots 3, 7 and 9 sharing a key give the pairs (3, 7) and
                // (3, 9).
                auto [first, added] = index.first_slots.emplace(index.codec.EncodeRow(row), slot);
                if (!added) duplicates.push_back({index.name, first->second, slot});
            }
            sink(slot, row);
        }
    });
    return duplicates;
}

}  // namespace engine
