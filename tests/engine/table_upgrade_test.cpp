/*
 * Tests that UpgradeTable leaves a table at the current format mark byte for byte alone. It must
 * refuse marks 4 and 6 with a wrong-version engine error that names which engine wrote the table.
 * SetUp creates and commits a one-row 'Teams' table in a memory folder, so its files exist before
 * each test.
 */
#include "engine/table_upgrade.h"

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/row_store.h"
#include "sample_tables.h"

namespace engine {
namespace {

struct UpgradeTest : ::testing::Test {
    testing::MemoryFolder folder;

    void SetUp() override {
        RowStore::Create(folder.storage, "Teams", testing::Journal());
        RowStore rows(folder.storage, "Teams");
        std::vector<Value> row{1, Date{700000}, "memo"};
        rows.InsertRow(row);
        folder.storage.Commit();
    }
    StoredFile& Data() { return folder.storage.OpenFile("Teams.DAT", "Teams", false); }
    // Reads the whole file into a string for byte comparison.
    std::string Bytes(StoredFile& file) {
        std::string bytes(file.Size(), '\0');
        file.Read(0, bytes.data(), bytes.size());
        return bytes;
    }
};

// No pending writes and identical bytes in both files show the upgrade wrote nothing.
TEST_F(UpgradeTest, CurrentGenerationChangesNoByte) {
    StoredFile& blobs = folder.storage.OpenFile("Teams.BLB", "Teams", false);
    std::string data_before = Bytes(Data()), blobs_before = Bytes(blobs);
    UpgradeTable(folder.storage, "Teams");
    EXPECT_FALSE(folder.storage.HasPendingWrites());
    EXPECT_EQ(Bytes(Data()), data_before);
    EXPECT_EQ(Bytes(blobs), blobs_before);
}

TEST_F(UpgradeTest, OtherGenerationsAreRefusedWithTheReason) {
    for (auto [mark, writer] : {std::pair<uint8_t, const char*>{4, "an older engine"}, {6, "a newer engine"}}) {
        // Byte 8 holds the format mark. Each pass overwrites it, so the second pass tests 6 on its
        // own.
        Data().Write(8, &mark, 1);
        try {
            UpgradeTable(folder.storage, "Teams");
            ADD_FAILURE() << "upgraded mark " << int{mark};
        } catch (const EEngineError& e) {
            EXPECT_EQ(e.Code(), kWrongVersion);
            EXPECT_EQ(std::string(e.what()),
                      std::string("Engine Error # 12035 The table 'Teams (written by ") + writer +
                          " that this program cannot convert)' is not the correct version");
        }
    }
}

}  // namespace
}  // namespace engine
