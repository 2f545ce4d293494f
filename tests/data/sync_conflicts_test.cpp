// The copies sync services make beside a table's files or the journal when two computers
// changed them at once are found by name and said what they are; the record book's own files,
// other files and the program's backups are not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/sync_conflicts.h"
#include "engine/temp_dir.h"

namespace data::testing {
namespace {

namespace fs = std::filesystem;

TEST(SyncConflicts, ConflictCopyNamesByService) {
    struct Case {
        const char* name;
        const char* copy_of;  // empty: not a conflict copy
    };
    const Case cases[] = {
        {"Games (conflicted copy 2026-05-01).DAT", "Games.DAT"},
        {"Games (LAPTOP's conflicted copy 2026-05-01).DAT", "Games.DAT"},
        {"Games (conflicted copy 2026-05-01 101010).IDX", "Games.IDX"},
        {"Games.sync-conflict-20260501-101010-ABCDEF.DAT", "Games.DAT"},
        {"Journal.sync-conflict-20260501-101010-ABCDEF.BLB", "Journal.BLB"},
        {"Games (1).DAT", "Games.DAT"},
        {"CareerStats (12).dat", "CareerStats.DAT"},
        {"Stats 2.DAT", "Stats.DAT"},
        {"Pennantry (conflicted copy 2026-05-01).JNL", "Pennantry.JNL"},
        {"Pennantry.sync-conflict-20260501-101010-ABCDEF.JNL", "Pennantry.JNL"},
        {"Games.DAT", ""},
        {"Pennantry.JNL", ""},
        {"Games (old).DAT", ""},
        {"Games (1).txt", ""},
        {"Games-old.DAT", ""},
        {"Gamesx (1).DAT", ""},
        {"Notes (conflicted copy 2026-05-01).DAT", ""},
        {"Games ().DAT", ""},
        {"Games .DAT", ""},
        {"auto-20260501-101010.zip", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ConflictCopyOf(each.name), each.copy_of);
    }
}

TEST(SyncConflicts, OnlyCopiesBesideTheTablesAreReported) {
    const engine::testing::TempDir folder;
    for (const char* name :
         {"Games.DAT", "Games (1).DAT", "Pennantry (conflicted copy).JNL", "Backups/Games (1).DAT",
          "Backups/repair-20260501-101010/Games 2.DAT", "Pennantry.LEASE", "notes.txt"}) {
        fs::create_directories(fs::path(folder.File(name)).parent_path());
        std::ofstream(folder.File(name)) << "x";
    }
    fs::create_directories(folder.File("Users (1).DAT"));  // a folder of that name is no copy
    const std::vector<ConflictCopy> copies = FindConflictCopies(folder.Path());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].file_name, "Games (1).DAT");
    EXPECT_EQ(copies[1].file_name, "Pennantry (conflicted copy).JNL");
    const std::string text = ConflictCopiesText(copies);
    EXPECT_NE(text.find("Games (1).DAT: a copy of the table file Games.DAT"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Pennantry (conflicted copy).JNL: a copy of the journal"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace data::testing
