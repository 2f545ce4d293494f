// Opening a versioned table: made when missing only when asked to, the folder above the
// database folder made one level at most, an open table left as it is; and a field written
// outside edit or insert.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>

#include "data/versioned_table.h"
#include "engine/engine_error.h"
#include "engine/fault_file_system.h"
#include "book_fixture.h"

namespace data::testing {
namespace {

using engine::testing::FaultFileSystem;

// A file system on which no folder can be made; the root is there.
class NoNewFolders : public FaultFileSystem {
  public:
    // The root is made through the base, so "/" exists while every later CreateDirectories throws.
    NoNewFolders() { FaultFileSystem::CreateDirectories("/"); }
    void CreateDirectories(const std::string& path) override {
        // Thrown as a system_error with EACCES, the error a refused folder creation reports.
        throw std::system_error(EACCES, std::generic_category(), path);
    }
};

struct FolderCase {
    const char* what;
    std::function<void(FaultFileSystem&)> lay_out;  // folders there before the table is made
    bool made;                                      // the table is made; else 11010
};

class FolderAboveTheDatabase : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderAboveTheDatabase, IsMadeOneLevelAtMost) {
    const FolderCase& c = GetParam();
    FaultFileSystem plain;
    NoNewFolders refusing;
    // A case without lay_out runs on the refusing file system; the others run on a plain one
    // holding their folders.
    FaultFileSystem& fs = c.lay_out ? plain : refusing;
    if (c.lay_out) c.lay_out(fs);
    EngineDatabase database("PennantryData", fs);
    // The database folder is two levels below the root: /program, then /program/Data.
    database.SetDirectory("/program/Data");
    database.Connect();
    VersionedTable teams(database, TeamsSchema());
    // Auto-creation is on, so only the folder layout decides whether OpenUp makes the table.
    teams.SetAutoCreate(true);
    // Made: "/program" must exist afterwards, so the one missing level above the database folder
    // was created.
    if (c.made) {
        teams.OpenUp();
        EXPECT_TRUE(teams.Active());
        EXPECT_TRUE(fs.Exists("/program"));
        return;
    }
    // Not made: OpenUp reports the table missing by code and by message, and afterwards the table
    // neither exists nor is active.
    try {
        teams.OpenUp();
        FAIL() << "the table was made";
    } catch (const engine::EEngineError& error) {
        EXPECT_EQ(error.Code(), engine::kTableDoesNotExist);
        EXPECT_STREQ(error.what(), "Engine Error # 11010 Table 'Teams' does not exist");
    }
    EXPECT_FALSE(teams.Exists());
    EXPECT_FALSE(teams.Active());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderAboveTheDatabase,
    ::testing::Values(
        FolderCase{"there", [](FaultFileSystem& fs) { fs.CreateDirectories("/program"); }, true},
        FolderCase{"one level missing", [](FaultFileSystem& fs) { fs.CreateDirectories("/"); },
                   true},
        FolderCase{"two levels missing", [](FaultFileSystem&) {}, false},
        FolderCase{"cannot be made", nullptr, false}),
    [](const ::testing::TestParamInfo<FolderCase>& param) {
        std::string name = param.param.what;
        std::erase(name, ' ');
        return name;
    });

// Without SetAutoCreate, a missing table is not made even when all its folders exist; OpenUp
// throws and the table stays inactive.
TEST(VersionedTable, WithoutAutomaticCreationAMissingTableIsNotMade) {
    FaultFileSystem fs;
    fs.CreateDirectories("/program/Data");
    EngineDatabase database("PennantryData", fs);
    database.SetDirectory("/program/Data");
    database.Connect();
    VersionedTable teams(database, TeamsSchema());
    try {
        teams.OpenUp();
        FAIL() << "a missing table opened";
    } catch (const engine::EEngineError& error) {
        EXPECT_EQ(error.Code(), engine::kTableDoesNotExist);
    }
    EXPECT_FALSE(teams.Exists());
    EXPECT_EQ(teams.State(), DataSetState::kInactive);
}

// On the fault file system, which counts every write.
class OnFaultFiles : public RecordBookTest {
  protected:
    // `records` lives in the base and `fs` here; members die after this body but before the base,
    // so the book is dropped while `fs` still exists.
    ~OnFaultFiles() override { records.reset(); }
    // The book is started on the fault file system, so its step count covers every write.
    OnFaultFiles() : RecordBookTest(NotStarted{}) { Start(nullptr, &fs); }
    FaultFileSystem fs;
};

TEST_F(OnFaultFiles, OpeningAnOpenTableChangesNothing) {
    AddTeam("Cubs");
    const int32_t sox = AddTeam("Sox");
    ASSERT_TRUE(records->FindTeam(sox));
    const std::string row = Teams().Bookmark();
    // Step count, change notices, state and bookmark are taken before the second OpenUp; each must
    // be the same after it.
    const long steps = fs.Steps();
    int notices = 0;
    // The subscription lasts for the whole test; each data-change notice adds one.
    Subscription counting = Teams().OnDataChange([&](const Field*) { ++notices; });
    records->TeamsTable().OpenUp();
    EXPECT_EQ(fs.Steps(), steps) << "something was written";
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(Teams().State(), DataSetState::kBrowse);
    EXPECT_EQ(Teams().Bookmark(), row);
}

TEST_F(OnFaultFiles, WritingAFieldOutsideEditOrInsertIsTheEnginesError) {
    AddTeam("Cubs");
    try {
        // After AddTeam the table is in browse; setting a field without Edit or Insert must throw,
        // and the name must still read "Cubs".
        Teams().FieldByName("Name").SetValue("Sox");
        FAIL() << "the write was taken";
    } catch (const engine::EEngineError& error) {
        EXPECT_EQ(error.Code(), engine::kNotEditing);
        EXPECT_STREQ(error.what(), "Engine Error # 10759 Table is not in edit or insert mode.");
    }
    EXPECT_EQ(Text(Teams(), "Name"), "Cubs");
}

}  // namespace
}  // namespace data::testing
