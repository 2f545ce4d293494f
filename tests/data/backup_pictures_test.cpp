// The pictures a backup carries: every picture a photo or a background names goes into the
// archive once by content, a missing one is listed; a restore leaves a picture that is still
// in its place alone and brings any other back into "Pictures" beside the data with the tables
// in the one swap, so that a crash at any step leaves tables and pictures both old or both
// new; hostile picture members are refused.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "book_fixture.h"
#include "common/file_bytes.h"
#include "data/background_settings.h"
#include "data/backup_archive.h"
#include "data/backup_pictures.h"
#include "data/data_backup.h"
#include "data/durable_files.h"
#include "data/folder_swap.h"
#include "data/record_book.h"
#include "engine/cursor.h"
#include "swap_crash.h"

namespace data::testing {
namespace {

using test_files::ReadFile;
using test_files::WriteFile;

namespace fs = std::filesystem;

// The names of the archive's entries with their bytes.
std::map<std::string, std::string> EntriesOf(const std::string& zip) {
    std::map<std::string, std::string> entries;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_open_filename(a, zip.c_str(), 1 << 14);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        std::string bytes;
        char block[1 << 14];
        for (la_ssize_t got; (got = archive_read_data(a, block, sizeof block)) > 0;)
            bytes.append(block, static_cast<size_t>(got));
        entries[archive_entry_pathname(entry)] = bytes;
    }
    archive_read_free(a);
    return entries;
}

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries,
              const std::map<std::string, std::string>& links = {}) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, path.c_str());
    auto add = [&](const std::string& name, const std::string& bytes, const std::string& link) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, link.empty() ? AE_IFREG : AE_IFLNK);
        if (!link.empty()) archive_entry_set_symlink(entry, link.c_str());
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        archive_entry_set_perm(entry, 0644);
        archive_write_header(a, entry);
        archive_write_data(a, bytes.data(), bytes.size());
        archive_entry_free(entry);
    };
    for (const auto& [name, bytes] : entries) add(name, bytes, "");
    for (const auto& [name, target] : links) add(name, "", target);
    archive_write_close(a);
    archive_write_free(a);
}

size_t PictureMembers(const std::map<std::string, std::string>& entries) {
    size_t count = 0;
    for (const auto& [name, bytes] : entries)
        if (name.starts_with("Pictures/") && !name.ends_with("manifest.txt")) ++count;
    return count;
}

class BackupPicturesTest : public RecordBookTest {
  protected:
    BackupPicturesTest() { AddUser("Casey"); }

    // Adds a photo row of the open user naming `path`.
    void AddPhoto(const std::string& path) {
        const auto photos = records->Database().Engine().OpenCursor("Photos");
        photos->Insert();
        photos->Set("UserNum", engine::Value(int32_t{1}));
        photos->Set("Desc", engine::Value("a photo"));
        photos->Set("Photo", engine::Value(path));
        photos->Post();
    }

    std::string Settings() const { return folder.File("pennantry.INI"); }
    std::string Album(const std::string& name) const { return album.File(name); }
    std::string Zip(const std::string& name = "backup.zip") const { return scratch.File(name); }

    // The album of the round trip: two photos of the same bytes, one of other bytes that is
    // also a background, a background of its own, and a photo whose file is gone.
    void FillAlbum() {
        WriteFile(Album("first.jpg"), "same bytes");
        WriteFile(Album("copy of first.jpg"), "same bytes");
        WriteFile(Album("pitching.png"), "other bytes");
        WriteFile(Album("sky.gif"), "background bytes");
        for (const char* name : {"first.jpg", "copy of first.jpg", "pitching.png", "gone.jpg"})
            AddPhoto(Album(name));
        WriteFile(Settings(), "[Tips]\nShowTips=1\n\n[TMainForm]\nCasey=" + Album("sky.gif") +
                                  "\nMighty=" + Album("pitching.png") + "\n");
    }

    // Each photo row's picture path, in row order.
    static std::vector<std::string> PhotoPathsOf(const std::string& data_folder) {
        engine::Database database("Check", data_folder);
        const auto photos = database.OpenCursor("Photos");
        std::vector<std::string> paths;
        for (photos->First(); photos->HasRow() && !photos->Eof(); photos->Next())
            paths.push_back(photos->Get("Photo").Text());
        return paths;
    }

    // Stages with `stage` under the data folder's lock, then crashes before each step of the
    // swap in turn, until one goes through, and runs the start-up's recovery: the data is then
    // the old, whole (its photo rows and settings untouched, no pictures put in place), or the
    // new, which `check_new` looks at with the photo rows' paths. The old data is put back
    // before the next step.
    void CrashAtEveryStep(const std::function<std::string(const DataFolderLock&)>& stage,
                          const std::function<void(const std::vector<std::string>&)>& check_new) {
        const std::string target = DataFolder();
        const std::string pictures = PicturesFolderOf(target);
        const std::vector<std::string> old_paths = PhotoPathsOf(target);
        const std::string old_settings = ReadFile(Settings());
        bool completed = false;
        for (int crash_step = 1; !completed; ++crash_step) {
            SCOPED_TRACE("crash before step " + std::to_string(crash_step));
            completed = SwapCrashingBefore(crash_step, target, Settings(), stage);

            const std::vector<std::string> paths = PhotoPathsOf(target);
            if (paths == old_paths) {
                EXPECT_FALSE(fs::exists(pictures));
                EXPECT_EQ(ReadFile(Settings()), old_settings);
                EXPECT_EQ(crash_step, 1);  // once the marker is written the swap goes through
                continue;
            }
            check_new(paths);
            EXPECT_FALSE(fs::exists(StagingRootOf(target)));
            fs::remove_all(pictures);
            fs::remove_all(target);
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
                if (entry.path().filename().string().starts_with("Data-replaced-"))
                    fs::rename(entry.path(), target);
            WriteFile(Settings(), old_settings);
            ASSERT_EQ(PhotoPathsOf(target), old_paths);
        }
    }

    engine::testing::TempDir album;
    engine::testing::TempDir scratch;
};

TEST_F(BackupPicturesTest, BackupTakesEachPictureOnceAndListsTheMissingOne) {
    FillAlbum();
    const std::vector<std::string> missing = BackUpDatabase(records->Database(), Settings(), Zip());
    EXPECT_EQ(missing, std::vector<std::string>{Album("gone.jpg")});
    EXPECT_EQ(MissingPicturesText({"/a.jpg", "/b.jpg"}),
              "2 pictures could not be found and are not in the backup: /a.jpg, /b.jpg");
    EXPECT_EQ(MissingPicturesText({"/a.jpg"}),
              "1 picture could not be found and is not in the backup: /a.jpg");

    const std::map<std::string, std::string> entries = EntriesOf(Zip());
    EXPECT_EQ(PictureMembers(entries), 3u);  // the two same files once, the background once
    std::map<std::string, std::string> stored;
    for (const ManifestEntry& entry : ReadManifest(entries.at("Pictures/manifest.txt")))
        stored[entry.stored_path] = entries.at("Pictures/" + entry.member);
    EXPECT_EQ(stored,
              (std::map<std::string, std::string>{{Album("first.jpg"), "same bytes"},
                                                  {Album("copy of first.jpg"), "same bytes"},
                                                  {Album("pitching.png"), "other bytes"},
                                                  {Album("sky.gif"), "background bytes"}}));

    // Left out on request: the tables and settings only.
    EXPECT_TRUE(BackUpDatabase(records->Database(), Settings(), Zip("small.zip"),
                               BackupPicturesChoice::kLeftOut)
                    .empty());
    EXPECT_EQ(PictureMembers(EntriesOf(Zip("small.zip"))), 0u);
    EXPECT_FALSE(EntriesOf(Zip("small.zip")).contains("Pictures/manifest.txt"));
}

TEST_F(BackupPicturesTest, RestoreBringsBackWhatIsGoneAndLeavesWhatIsInPlace) {
    FillAlbum();
    BackUpDatabase(records->Database(), Settings(), Zip());
    fs::remove(Album("first.jpg"));
    fs::remove(Album("copy of first.jpg"));
    fs::remove(Album("sky.gif"));

    const engine::testing::TempDir home;
    const std::string target = home.File("Data");
    const std::string settings = home.File("pennantry.INI");
    {
        const DataFolderLock lock(target);
        ASSERT_EQ(StageRestore(lock, Zip(), true), "");
        EXPECT_FALSE(fs::exists(PicturesFolderOf(target)));  // nothing outside the staging yet
        ReplaceData(lock, settings);
    }

    const std::vector<std::string> paths = PhotoPathsOf(target);
    ASSERT_EQ(paths.size(), 4u);
    const std::string pictures = home.File("Pictures");
    EXPECT_EQ(FolderOf(paths[0]), pictures);
    EXPECT_EQ(ReadFile(paths[0]), "same bytes");
    EXPECT_EQ(paths[1], paths[0]);               // the same bytes, brought back once
    EXPECT_EQ(paths[2], Album("pitching.png"));  // still in place with its bytes
    EXPECT_EQ(paths[3], Album("gone.jpg"));      // never in the backup: as it was
    EXPECT_EQ(BackgroundPathsIn(settings),
              (std::vector<std::string>{pictures + "/sky.gif", Album("pitching.png")}));
    EXPECT_EQ(ReadFile(pictures + "/sky.gif"), "background bytes");
    EXPECT_EQ(ReadFile(settings).substr(0, 20), "[Tips]\nShowTips=1\n\n[");

    // A second restore finds the brought-back pictures in place and adds none.
    const DataFolderLock again(target);
    ASSERT_EQ(StageRestore(again, Zip(), true), "");
    ReplaceData(again, settings);
    EXPECT_EQ(PhotoPathsOf(target), paths);
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 2);
}

// The name a brought-back picture gets is its own file name, made plain, never one taken.
TEST_F(BackupPicturesTest, BroughtBackPictureTakesAFreePlainName) {
    WriteFile(Album("x; rm -rf.JPG"), "odd");
    AddPhoto(Album("x; rm -rf.JPG"));
    BackUpDatabase(records->Database(), "", Zip());
    fs::remove(Album("x; rm -rf.JPG"));

    const engine::testing::TempDir home;
    WriteFile(home.File("Pictures/x_ rm -rf.jpg"), "a picture already there");
    const DataFolderLock lock(home.File("Data"));
    ASSERT_EQ(StageRestore(lock, Zip(), false), "");
    ReplaceData(lock, "");
    EXPECT_EQ(PhotoPathsOf(home.File("Data")),
              std::vector<std::string>{home.File("Pictures/x_ rm -rf (2).jpg")});
    EXPECT_EQ(ReadFile(home.File("Pictures/x_ rm -rf (2).jpg")), "odd");
    EXPECT_EQ(ReadFile(home.File("Pictures/x_ rm -rf.jpg")), "a picture already there");
}

TEST_F(BackupPicturesTest, HostilePictureMembersAreRefusedAndNothingIsTouched) {
    WriteFile(Album("first.jpg"), "bytes");
    AddPhoto(Album("first.jpg"));
    BackUpDatabase(records->Database(), "", Zip());
    std::map<std::string, std::string> good = EntriesOf(Zip());
    const std::string manifest = good.at("Pictures/manifest.txt");

    struct Case {
        const char* what;
        std::map<std::string, std::string> add;
        std::map<std::string, std::string> links = {};
    };
    const Case cases[] = {
        {"a step up", {{"Pictures/../1.jpg", "x"}}},
        {"a folder within", {{"Pictures/a/1.jpg", "x"}}},
        {"an absolute name", {{"/Pictures/1.jpg", "x"}}},
        {"a name of its own", {{"Pictures/holiday.jpg", "x"}}},
        {"a name with a path in its extension", {{"Pictures/1.j/g", "x"}}},
        {"a link", {}, {{"Pictures/2.jpg", "/etc/passwd"}}},
        {"a manifest of another form", {{"Pictures/manifest.txt", "1:/a\n1:../x\n"}}},
        {"a manifest naming a path as member",
         {{"Pictures/manifest.txt", "pennantry pictures 1\n2:/a\n5:../x\n"}}},
    };
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        std::map<std::string, std::string> entries = good;
        for (const auto& [name, bytes] : hostile.add) entries[name] = bytes;
        WriteZip(Zip("hostile.zip"), entries, hostile.links);
        const engine::testing::TempDir home;
        const DataFolderLock lock(home.File("Data"));
        EXPECT_NE(StageRestore(lock, Zip("hostile.zip"), false), "");
        EXPECT_FALSE(fs::exists(StagingRootOf(home.File("Data"))));
        EXPECT_FALSE(fs::exists(home.File("Pictures")));
        EXPECT_FALSE(fs::exists(home.File("1.jpg")));
    }
}

// A crash before each step of the swap of a restore, then the start-up's recovery: the photo
// rows name the old pictures, untouched, or the brought-back ones, each there with its bytes.
TEST_F(BackupPicturesTest, CrashAtAnyStepLeavesTablesAndPicturesBothOldOrBothNew) {
    FillAlbum();
    BackUpDatabase(records->Database(), Settings(), Zip());
    records.reset();
    fs::remove(Album("first.jpg"));
    fs::remove(Album("copy of first.jpg"));
    fs::remove(Album("sky.gif"));
    const std::string pictures = PicturesFolderOf(DataFolder());
    CrashAtEveryStep([&](const DataFolderLock& lock) { return StageRestore(lock, Zip(), true); },
                     [&](const std::vector<std::string>& paths) {
                         ASSERT_EQ(paths.size(), 4u);
                         EXPECT_EQ(ReadFile(paths[0]), "same bytes");
                         EXPECT_EQ(FolderOf(paths[0]), pictures);
                         EXPECT_EQ(BackgroundPathsIn(Settings()).front(), pictures + "/sky.gif");
                         EXPECT_EQ(ReadFile(pictures + "/sky.gif"), "background bytes");
                     });
}

// The same for an import, whose pictures come from the other installation's "Pictures" folder
// and whose settings go in with the data.
TEST_F(BackupPicturesTest,
       CrashAtAnyStepOfAnImportLeavesTablesPicturesAndSettingsBothOldOrBothNew) {
    const engine::testing::TempDir other;
    { const RecordBook created(other.Path()); }
    {
        engine::Database database("Other", other.File("Data"));
        const auto photos = database.OpenCursor("Photos");
        photos->Insert();
        photos->Set("UserNum", engine::Value(int32_t{1}));
        photos->Set("Photo", engine::Value(std::string("/old computer/Pictures/catch.jpg")));
        photos->Post();
    }
    WriteFile(other.File("Pictures/catch.jpg"), "catch bytes");
    WriteFile(other.File("Pictures/sky.gif"), "sky bytes");
    WriteFile(other.File("pennantry.INI"), "[TMainForm]\nVeteran=/old computer/Pictures/sky.gif\n");
    WriteFile(Settings(), "[Tips]\nShowTips=1\n");
    records.reset();
    const std::string pictures = PicturesFolderOf(DataFolder());
    CrashAtEveryStep(
        [&](const DataFolderLock& lock) {
            const std::string problem =
                StageImport({other.File("Data"), other.File("pennantry.INI")}, lock);
            // The settings the program leaves, staged as it stages them: here the imported
            // installation's as they are.
            if (problem.empty())
                DurableCopy(ImportedSettingsOf(lock.Folder()), StagedSettingsOf(lock.Folder()));
            return problem;
        },
        [&](const std::vector<std::string>& paths) {
            EXPECT_EQ(paths, std::vector<std::string>{pictures + "/catch.jpg"});
            EXPECT_EQ(ReadFile(pictures + "/catch.jpg"), "catch bytes");
            EXPECT_EQ(BackgroundPathsIn(Settings()),
                      std::vector<std::string>{pictures + "/sky.gif"});
            EXPECT_EQ(ReadFile(pictures + "/sky.gif"), "sky bytes");
        });
}

// The installation an import reads keeps its pictures in its own "Pictures" folder, named by
// paths of its own computer: those this computer lacks come along with the data in the swap,
// found by their last name; the source is only read.
TEST_F(BackupPicturesTest, ImportBringsAlongThePicturesOnlyTheOtherInstallationHolds) {
    const std::string theirs = folder.File("Pictures");
    WriteFile(theirs + "/first.jpg", "first bytes");
    WriteFile(theirs + "/win.png", "windows bytes");
    WriteFile(theirs + "/sky.gif", "background bytes");
    WriteFile(Album("here.jpg"), "here bytes");
    fs::create_symlink(Album("here.jpg"), theirs + "/link.jpg");
    const std::vector<std::string> stored = {
        "/home/old/pennantry/Pictures/first.jpg",  // brought
        "C:\\Old Pictures\\win.png",               // brought, by its last name
        Album("here.jpg"),                         // on this computer: left alone
        "/home/old/gone.jpg",                      // nowhere: as it was
        "/home/old/link.jpg",                      // a link there is not followed
        "/home/old/..",                            // no picture's name
        "/home/old/pennantry/Pictures/first.jpg",  // named twice, brought once
    };
    for (const std::string& path : stored) AddPhoto(path);
    WriteFile(Settings(), "[TMainForm]\nCasey=/home/old/pennantry/Pictures/sky.gif\n");
    records.reset();
    const std::string source_photos = ReadFile(DataFolder() + "/Photos.DAT");

    const engine::testing::TempDir home;
    const std::string target = home.File("Data");
    const std::string pictures = home.File("Pictures");
    {
        const DataFolderLock lock(target);
        ASSERT_EQ(StageImport({DataFolder(), Settings()}, lock), "");
        EXPECT_FALSE(fs::exists(pictures));  // nothing outside the staging yet
        EXPECT_EQ(BackgroundPathsIn(ImportedSettingsOf(target)),
                  std::vector<std::string>{pictures + "/sky.gif"});
        EXPECT_TRUE(ComesWithSwap(target, pictures + "/sky.gif"));
        EXPECT_FALSE(ComesWithSwap(target, pictures + "/gone.jpg"));
        EXPECT_FALSE(ComesWithSwap(target, theirs + "/sky.gif"));
        ReplaceData(lock, "");
    }

    EXPECT_EQ(
        PhotoPathsOf(target),
        (std::vector<std::string>{pictures + "/first.jpg", pictures + "/win.png", Album("here.jpg"),
                                  stored[3], stored[4], stored[5], pictures + "/first.jpg"}));
    EXPECT_EQ(ReadFile(pictures + "/first.jpg"), "first bytes");
    EXPECT_EQ(ReadFile(pictures + "/win.png"), "windows bytes");
    EXPECT_EQ(ReadFile(pictures + "/sky.gif"), "background bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 3);
    EXPECT_EQ(ReadFile(DataFolder() + "/Photos.DAT"), source_photos);
    EXPECT_EQ(PhotoPathsOf(DataFolder()), stored);
    EXPECT_EQ(ReadFile(theirs + "/first.jpg"), "first bytes");
}

// The backgrounds are found and changed as the settings file's reader reads them; every other
// line stays as it was.
TEST(BackgroundSettings, OnlyTheBackgroundsSectionChanges) {
    const engine::testing::TempDir scratch;
    const std::string file = scratch.File("pennantry.INI");
    struct Case {
        const char* what;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"a plain section", "[TMainForm]\nCasey=/old.jpg\n", "[TMainForm]\nCasey=/new.jpg\n"},
        {"the section's name in other capitals, blanks around",
         "[ tmainform ]\n  Casey = /old.jpg  \r\n", "[ tmainform ]\n  Casey =/new.jpg\n"},
        {"another section with the same value stays",
         "[Other]\nCasey=/old.jpg\n[TMainForm]\nSam=/old.jpg\n",
         "[Other]\nCasey=/old.jpg\n[TMainForm]\nSam=/new.jpg\n"},
        {"comments and other paths stay", "[TMainForm]\n;Casey=/old.jpg\nSam=/other.jpg\n",
         "[TMainForm]\n;Casey=/old.jpg\nSam=/other.jpg\n"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        WriteFile(file, each.before);
        RepointBackgrounds(file, {{"/old.jpg", "/new.jpg"}});
        EXPECT_EQ(ReadFile(file), each.after);
    }
    EXPECT_TRUE(BackgroundPathsIn(scratch.File("none.INI")).empty());
}

}  // namespace
}  // namespace data::testing
