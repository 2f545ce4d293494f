#include "engine/storage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_error.h"
#include "temp_dir.h"

namespace engine {
namespace {

std::string ReadAll(const StoredFile& file) {
    std::string out(file.Size(), '\0');
    file.Read(0, out.data(), out.size());
    return out;
}

TEST(Storage, CommitKeepsAndRollbackForgetsWrites) {
    testing::TempDir dir;
    std::string path = dir.File("T.DAT");
    {
        Storage storage(DefaultFileSystem());
        StoredFile& file = storage.OpenFile(path, "T", true);
        file.Write(0, "hello", 5);
        file.Write(5000, "far", 3);  // across a page boundary, leaving a gap of zeros
        EXPECT_EQ(file.Size(), 5003u);
        storage.Commit();
        file.Write(0, "HELLO", 5);
        file.Truncate(10);
        EXPECT_EQ(ReadAll(file), std::string("HELLO") + std::string(5, '\0'));
        storage.Rollback();
        EXPECT_EQ(file.Size(), 5003u);
        EXPECT_EQ(ReadAll(file).substr(0, 5), "hello");
        EXPECT_FALSE(storage.HasPendingWrites());
    }
    Storage reopened(DefaultFileSystem());
    StoredFile& file = reopened.OpenFile(path, "T", false);
    std::string all = ReadAll(file);
    EXPECT_EQ(all.size(), 5003u);
    EXPECT_EQ(all.substr(0, 5), "hello");
    EXPECT_EQ(all.substr(5, 10), std::string(10, '\0'));
    EXPECT_EQ(all.substr(5000), "far");
}

TEST(Storage, TruncatedTailReadsAsZerosWhenRegrown) {
    testing::TempDir dir;
    Storage storage(DefaultFileSystem());
    StoredFile& file = storage.OpenFile(dir.File("T.DAT"), "T", true);
    file.Write(0, std::string(9000, 'x').data(), 9000);
    storage.Commit();
    file.Truncate(100);
    storage.Commit();
    file.Write(8999, "y", 1);
    std::string all = ReadAll(file);
    EXPECT_EQ(all.substr(0, 100), std::string(100, 'x'));
    EXPECT_EQ(all.substr(100, 8899), std::string(8899, '\0'));
}

TEST(Storage, ErrorsNameTheTable) {
    testing::TempDir dir;
    Storage storage(DefaultFileSystem());
    try {
        storage.OpenFile(dir.File("Missing.DAT"), "Missing", false);
        FAIL() << "opened a missing file";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kTableDoesNotExist);
    }
    StoredFile& file = storage.OpenFile(dir.File("T.DAT"), "T", true);
    char byte;
    try {
        file.Read(0, &byte, 1);
        FAIL() << "read past the end";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.Code(), kReadError);
        EXPECT_NE(std::string(e.what()).find("'T'"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
