// The built pennantry-data program run on a scratch folder, as a player or support would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/file_bytes.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/engine_error.h"
#include "engine/temp_dir.h"
#include "tool_process.h"

namespace datatool {
namespace {

using test_files::ReadFile;
using test_files::WriteFile;

using engine::FieldDef;
using engine::FieldType;
using engine::Value;

using Outcome = testing::ToolOutcome;

// Overwrites bytes of a file in place, as a damaged disk or a stray program would.
void Patch(const std::string& path, size_t offset, const std::string& bytes) {
    // Replaces bytes.size() bytes starting at offset. When that range lies inside the file, the
    // file's length stays the same.
    std::string contents = ReadFile(path);
    contents.replace(offset, bytes.size(), bytes);
    WriteFile(path, contents);
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "";
    return files;
}

// Where things are in Box.DAT: 7 descriptors, then slots of 88 bytes; in a slot, Played's
// date at 32 and Won's boolean at 37.
constexpr size_t kSlot1 = 127 + 7 * 768;
// Offsets within a slot. Added to kSlot1, they reach fields of the slot that check reports as slot
// 1, holding the first inserted row.
constexpr size_t kPlayed = 32, kWon = 37;

// Box scores: every field type, a memo, a counter as the primary key and a unique index.
engine::TableDefinition BoxScores() {
    // Name is required, and the ByName index keeps it unique ignoring case. A load that breaks
    // either rule fails with an engine error.
    FieldDef name{"Name", FieldType::kText, 20};
    name.required = true;
    return {{name,
             {"Id", FieldType::kAutoInc},
             {"Played", FieldType::kDate},
             {"Won", FieldType::kBoolean},
             {"Runs", FieldType::kInteger},
             {"Innings", FieldType::kBcd, 0, 2},
             {"Notes", FieldType::kMemo}},
            {{"", {"Id"}, true, true, false}, {"ByName", {"Name"}, false, true, true}},
            {}};
}

class ProgramTest : public ::testing::Test {
  protected:
    // Creates Box with three rows that between them hold set and null values of every type, and an
    // empty Copy with the same definition for load to fill.
    void SetUp() override {
        std::filesystem::create_directories(Dir());
        engine::Database database("test", Dir());
        database.CreateTable("Box", BoxScores());
        database.CreateTable("Copy", BoxScores());
        auto cursor = database.OpenCursor("Box");
        const std::vector<std::vector<Value>> rows = {
            {"Al \"Bat\" Jones",
             {},
             engine::Date{739007},
             true,
             7,
             *engine::Decimal::Parse("6.33"),
             "Hit, ran\r\nand \"scored\"; caf\xC3\xA9"},
            {"Bo", {}, Value(), false, -2, Value(), ""},  // an empty memo reads as null
            {"Cy", {}, engine::Date{1}, Value(), Value(), *engine::Decimal::Parse("-0.5"), Value()},
        };
        for (const auto& row : rows) {
            cursor->Insert();
            for (size_t i = 0; i < row.size(); ++i)
                if (i != 1) cursor->Set(static_cast<int>(i), row[i]);
            cursor->Post();
        }
    }

    // Runs the program with the arguments; its output and errors go to files of the folder.
    Outcome Run(const std::vector<std::string>& args) {
        // The outcome carries the exit status and the text written to each stream.
        return testing::ToolProcess(args, scratch_.File("out"), scratch_.File("err")).Finish();
    }

    // A folder within the scratch one: what a writing command keeps beside the data folder
    // (its lock) goes with the scratch folder.
    std::string Dir() const { return folder_.File("Data"); }

    engine::testing::TempDir folder_;
    engine::testing::TempDir scratch_;
};

constexpr const char* kBoxCsv =
    "Name,Id,Played,Won,Runs,Innings,Notes\n"
    "\"Al \"\"Bat\"\" Jones\",1,2024-05-01,true,7,6.33,\"Hit, ran\r\nand \"\"scored\"\"; "
    "caf\xC3\xA9\"\n"
    "Bo,2,,false,-2,,\n"
    "Cy,3,0001-01-01,,,-0.50,\n";

TEST_F(ProgramTest, DumpWritesEveryRowAsCsvOrJson) {
    // CSV is the format when no flag is given, and --csv gives the same bytes.
    Outcome csv = Run({"dump", Dir(), "Box"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, kBoxCsv);
    EXPECT_EQ(Run({"dump", Dir(), "Box", "--csv"}).out, kBoxCsv);

    // A flag may stand before the positionals.
    Outcome json = Run({"dump", "--json", Dir(), "Box"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"Name\": \"Al \\\"Bat\\\" Jones\", \"Id\": 1, \"Played\": \"2024-05-01\", "
              "\"Won\": true, \"Runs\": 7, \"Innings\": 6.33, "
              "\"Notes\": \"Hit, ran\\r\\nand \\\"scored\\\"; caf\xC3\xA9\"},\n"
              "  {\"Name\": \"Bo\", \"Id\": 2, \"Played\": null, \"Won\": false, \"Runs\": -2, "
              "\"Innings\": null, \"Notes\": null},\n"
              "  {\"Name\": \"Cy\", \"Id\": 3, \"Played\": \"0001-01-01\", \"Won\": null, "
              "\"Runs\": null, \"Innings\": -0.50, \"Notes\": null}\n"
              "]\n");
}

TEST_F(ProgramTest, WhatDumpWritesLoadTakesBackUnchanged) {
    // The Id column carries 1, 2 and 3 into Copy, so dumping Copy reproduces kBoxCsv byte for
    // byte.
    WriteFile(scratch_.File("box.csv"), Run({"dump", Dir(), "Box"}).out);
    Outcome load = Run({"load", Dir(), "Copy", scratch_.File("box.csv")});
    EXPECT_EQ(load.status, 0) << load.err;
    EXPECT_EQ(load.out, "Added 3 rows to Copy.\n");
    EXPECT_EQ(Run({"dump", Dir(), "Copy"}).out, kBoxCsv);
}

TEST_F(ProgramTest, ABadRowAddsNoRowAndNamesItsLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Dee,,2024-13-01,true,1,,\n", "line 4: field 'Played': '2024-13-01' is not a date"},
        {"Dee,,,maybe,1,,\n", "line 4: field 'Won': 'maybe' is not true or false"},
        {"Dee,,,,,6.125,\n", "line 4: field 'Innings': '6.125' is not a number with at most 2"},
        {"Al \"\"Bat\"\" Jones,,,,,,\n", "line 4: a quote inside a field"},
        {"\"AL \"\"BAT\"\" JONES\",,,,,,\n", "line 4: Engine Error # 9729"},  // unique name
        {",,,,,,\n", "line 4: Engine Error # 9732"},                          // required name
        {"Dee,,,,,,\"never closed\nat all\n", "line 4: a quoted field is not closed"},
        {"Dee,,,true\n", "line 4: 4 values for 7 fields"},
    };
    for (const auto& [bad_row, message] : cases) {
        // Two good rows on lines 2 and 3, then the bad one.
        WriteFile(scratch_.File("bad.csv"),
                  "Name,Id,Played,Won,Runs,Innings,Notes\nEd,,,,,,\n\"Flo\",,,,,,x\n" + bad_row);
        Outcome load = Run({"load", Dir(), "Box", scratch_.File("bad.csv")});
        EXPECT_EQ(load.status, 1) << bad_row;
        EXPECT_NE(load.err.find(message), std::string::npos) << load.err;
        EXPECT_NE(load.err.find("no row was added"), std::string::npos) << load.err;
        EXPECT_EQ(Run({"dump", Dir(), "Box"}).out, kBoxCsv) << bad_row;
    }
}

TEST_F(ProgramTest, LoadRefusesColumnsOtherThanTheTablesFields) {
    for (const char* header :
         {"Name,Id,Played,Won,Runs,Innings\n", "Id,Name,Played,Won,Runs,Innings,Notes\n", ""}) {
        WriteFile(scratch_.File("cols.csv"), std::string(header) + "Ed,,,,,,\n");
        Outcome load = Run({"load", Dir(), "Box", scratch_.File("cols.csv")});
        EXPECT_EQ(load.status, 1) << header;
        EXPECT_NE(load.err.find("line 1: the columns must be the table's fields in order: "
                                "Name,Id,Played,Won,Runs,Innings,Notes"),
                  std::string::npos)
            << load.err;
    }
}

TEST_F(ProgramTest, SqlBindsParametersAsValuesOfTheirFieldsTypes) {
    const char* query = "SELECT Name, Runs AS R FROM Box WHERE Runs > :Least AND Played >= :Since";
    // Parameter names match ignoring case, so since fills :Since. Each value is read as the type
    // of the field it meets, so Least=0 is a number and 2024-01-01 a date.
    Outcome sql = Run({"sql", Dir(), query, "--param", "Least=0", "--param", "since=2024-01-01"});
    EXPECT_EQ(sql.status, 0) << sql.err;
    EXPECT_EQ(sql.out, "Name,R\n\"Al \"\"Bat\"\" Jones\",7\n");

    // The quoted value is bound as text, not spliced into the query, so no name equals it and
    // every row counts. SUM skips Cy's null Runs: 7 + -2 = 5.
    Outcome json = Run({"sql", Dir(), "SELECT SUM(Runs) AS Total FROM Box WHERE Name <> :Name",
                        "--json", "--param", "Name=' OR Name = 'Bo"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "[\n  {\"Total\": 5}\n]\n");
}

TEST_F(ProgramTest, SqlErrorsAreDataErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"SELECT Name FROM Box WHERE Runs > :Least"},                           // no value
        {"SELECT Name FROM Box WHERE Runs > :Least", "--param", "Least=many"},  // not a number
        {"SELECT Name FROM Box", "--param", "Least=1"},                         // no such parameter
        {"SELECT Name FROM Box WHERE"},                                         // does not parse
        {"SELECT Nobody FROM Box"},                                             // no such field
    };
    for (auto args : cases) {
        args.insert(args.begin(), {"sql", Dir()});
        Outcome sql = Run(args);
        // Each case fails with status 1, writes nothing to standard output, and puts an error on
        // standard error that begins with the program name.
        EXPECT_EQ(sql.status, 1) << args[2];
        EXPECT_EQ(sql.out, "");
        EXPECT_EQ(sql.err.rfind("pennantry-data: ", 0), 0u) << sql.err;
    }
}

TEST_F(ProgramTest, InfoShowsHeaderFieldsCountsAndDefinitions) {
    Outcome info = Run({"info", Dir(), "Box"});
    EXPECT_EQ(info.status, 0) << info.err;
    // Each line is searched for anywhere in the output, so their order and any other lines are not
    // checked.
    for (const char* line :
         {"Table: Box\n", "File format: 5\n", "User version: 0.0\n", "Fields: 7 (1 memo)\n",
          "Rows: 3\n", "Record slots: 3\n", "Last auto-increment value: 3\n",
          "BLOB block size: 512\n", "Index file: in step with the data file\n",
          "Index: primary (Id) unique: 3 entries\n",
          "Index: ByName (Name) unique case-insensitive: 3 entries\n",
          "Field: Name text(20) required\n", "Field: Innings bcd(32,2)\n"}) {
        EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;
    }
}

TEST_F(ProgramTest, RepairChecksWithoutChangingAnythingThenRepairs) {
    std::string dat = Dir() + "/Box.DAT";
    // Cutting five bytes leaves the last slot partial.
    std::filesystem::resize_file(dat, std::filesystem::file_size(dat) - 5);  // cut mid-slot
    std::string damaged = ReadFile(dat);

    // --check reports the damage with status 1 and leaves the file's bytes as they were.
    Outcome check = Run({"repair", Dir(), "Box", "--check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out,
              "Box:\n"
              "  Physical records not aligned on even record size boundaries\n"
              "  Physical record count not correct\n");
    EXPECT_EQ(ReadFile(dat), damaged);

    // Without a table name, repair goes through every table, here Box and then Copy. Before
    // mending, it copies the files into a repair- folder under Backups.
    Outcome repair = Run({"repair", Dir()});
    EXPECT_EQ(repair.status, 0) << repair.err;
    const std::string kept = "  the files as they were are kept in " + Dir() + "/Backups/repair-";
    size_t at = repair.out.find(kept);
    ASSERT_NE(at, std::string::npos) << repair.out;
    EXPECT_EQ(repair.out.substr(0, at),
              "Box:\n"
              "  Physical records not aligned on even record size boundaries, error fixed\n"
              "  Physical record count not correct, error fixed\n");
    EXPECT_TRUE(repair.out.ends_with("\nCopy:\n  no damage found\n")) << repair.out;
    Outcome recheck = Run({"repair", "--check", Dir()});
    EXPECT_EQ(recheck.status, 0);
    EXPECT_EQ(recheck.out, "Box:\n  no damage found\nCopy:\n  no damage found\n");
    std::string rows = kBoxCsv;
    // The rows before Cy survive, and Cy, whose slot was cut, is gone.
    EXPECT_EQ(Run({"dump", Dir(), "Box"}).out, rows.substr(0, rows.find("Cy,")));  // the cut row
}

// Values a reader refuses: check finds them, dump and sql write the rest and say what they
// left out, repair sets them null.
TEST_F(ProgramTest, ValuesThatCannotBeWrittenAreFoundReportedAndRepaired) {
    std::string dat = Dir() + "/Box.DAT";
    Patch(dat, kSlot1 + kPlayed, std::string("\xfb\xff\xff\xff", 4));  // day number -5
    // Won gets bytes that check reports as an invalid value.
    Patch(dat, kSlot1 + kWon, std::string("\x07\x00", 2));

    Outcome check = Run({"repair", Dir(), "Box", "--check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out,
              "Box:\n"
              "  Invalid value in field 'Played' of slot 1\n"
              "  Invalid value in field 'Won' of slot 1\n");

    // Dump still writes every row, with the bad date as an empty field, and exits with 1, naming
    // the row, field and day number on standard error. The damaged Won is still written as true
    // and is not reported.
    Outcome dump = Run({"dump", Dir(), "Box"});
    EXPECT_EQ(dump.status, 1);
    std::string rows = kBoxCsv;
    rows.replace(rows.find("2024-05-01"), 10, "");
    EXPECT_EQ(dump.out, rows);
    EXPECT_EQ(dump.err,
              "pennantry-data: table 'Box', row 1, field 'Played': a date outside the years 1 to "
              "9999 (day number -5); written as null\n");

    Outcome sql = Run({"sql", Dir(), "SELECT Name, Played FROM Box", "--json"});
    // The sql output still holds Cy's row after the bad one, and the error counts result rows from
    // 1 as dump does.
    EXPECT_EQ(sql.status, 1);
    EXPECT_NE(sql.out.find("\"Name\": \"Cy\""), std::string::npos) << sql.out;
    EXPECT_EQ(sql.err,
              "pennantry-data: table 'Box', result row 1, column 'Played': a date outside the years "
              "1 to 9999 (day number -5); written as null\n");

    Outcome repair = Run({"repair", Dir(), "Box"});
    EXPECT_EQ(repair.status, 0) << repair.err;
    Outcome after = Run({"dump", Dir(), "Box"});
    EXPECT_EQ(after.status, 0) << after.err;
    // After repair, Won's true is gone too, since repair set both damaged fields null.
    rows.replace(rows.find("true"), 4, "");
    EXPECT_EQ(after.out, rows);
}

// Damage to the data file's header: check finds it, repair mends the header (keeping every
// row) after copying the files as they were, and says where.
TEST_F(ProgramTest, HeaderDamageIsFoundAndRepairedKeepingEveryRowAndABackup) {
    struct Damage {
        size_t offset;
        std::string bytes;
        const char* found;
    };
    // Each patch is paired with the one message check must give for it. Two different wrong field
    // counts give the same message.
    const Damage damages[] = {
        {23, std::string("\x06", 1), "Field count in table header not correct"},
        {23, std::string("\x5f", 1), "Field count in table header not correct"},
        {8, std::string("\x04", 1), "Invalid format mark in table header"},
        {17, std::string("\x01\x00\x00\x00", 4), "Auto-increment value in table header below a stored value"},
    };
    std::string dat = Dir() + "/Box.DAT";
    const std::string healthy = ReadFile(dat);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.found);
        // Each case starts from the healthy file, so damage from an earlier case does not add to
        // the next.
        WriteFile(dat, healthy);
        Patch(dat, damage.offset, damage.bytes);
        const std::string damaged = ReadFile(dat);

        Outcome check = Run({"repair", Dir(), "Box", "--check"});
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(check.out, "Box:\n  " + std::string(damage.found) + "\n");

        Outcome repair = Run({"repair", Dir(), "Box"});
        EXPECT_EQ(repair.status, 0) << repair.err;
        const std::string kept = "  the files as they were are kept in ";
        size_t at = repair.out.find(kept);
        ASSERT_NE(at, std::string::npos) << repair.out;
        EXPECT_EQ(repair.out.substr(0, at), "Box:\n  " + std::string(damage.found) + ", error fixed\n");
        std::string backup = repair.out.substr(at + kept.size());
        // What follows the marker is the backup folder's path, then the newline removed here.
        backup.pop_back();  // the line's end
        // The backup holds the damaged file, not the mended one.
        EXPECT_EQ(ReadFile(backup + "/Box.DAT"), damaged);
        EXPECT_EQ(Run({"dump", Dir(), "Box"}).out, kBoxCsv);
        std::filesystem::remove_all(backup);
    }
    // A counter lowered below the stored rows' is never handed out again, repaired or not.
    Patch(dat, 17, std::string("\x01\x00\x00\x00", 4));
    WriteFile(scratch_.File("one.csv"), "Name,Id,Played,Won,Runs,Innings,Notes\nDee,,,,,,\n");
    EXPECT_EQ(Run({"load", Dir(), "Box", scratch_.File("one.csv")}).status, 0);
    EXPECT_NE(Run({"dump", Dir(), "Box"}).out.find("Dee,4,"), std::string::npos);
}

TEST_F(ProgramTest, ReadingCommandsWriteNothing) {
    // Takes every file's bytes before the reading commands, repair --check included, so the
    // comparison afterwards catches any write or any new file.
    const auto before = Snapshot(Dir());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", Dir(), "Box"},
          {"dump", Dir(), "Box"},
          {"sql", Dir(), "SELECT Name FROM Box"},
          {"repair", Dir(), "--check"}}) {
        Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 0) << args[0] << ": " << outcome.err;
    }
    EXPECT_EQ(Snapshot(Dir()), before);
}

TEST_F(ProgramTest, BadUsageExitsWithTwoAndTheUsage) {
    // Each case is a usage error: exit 2, nothing on standard output, and the usage on standard
    // error. A table name holding a path, such as ../Box or /etc/passwd, is refused as usage
    // instead of being opened.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"dump", Dir()},
        {"dump", Dir(), "Box", "extra"},
        {"dump", Dir(), "Box", "--xml"},
        {"dump", Dir(), "Box", "--csv", "--json"},
        {"info", Dir(), "../Box"},
        {"dump", Dir(), "/etc/passwd"},
        {"load", Dir(), "Box"},
        {"sql", Dir()},
        {"sql", Dir(), "SELECT Name FROM Box", "--param"},
        {"sql", Dir(), "SELECT Name FROM Box", "--param", "NoValue"},
        {"repair"},
        {"repair", Dir(), "Box", "--fix"},
    };
    for (const auto& args : cases) {
        Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("Usage: pennantry-data"), std::string::npos) << outcome.err;
    }
    Outcome help = Run({"help"});
    EXPECT_EQ(help.status, 0);
    // help writes the usage to standard output with status 0.
    EXPECT_EQ(help.out.rfind("Usage: pennantry-data COMMAND", 0), 0u) << help.out;
}

TEST_F(ProgramTest, AFolderThatIsMissingOrInUseIsADataError) {
    // While in_use holds the folder open in this process, the tool's run fails with status 1.
    engine::Database in_use("Pennantry", Dir());
    Outcome locked = Run({"dump", Dir(), "Box"});
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find("in use by another program"), std::string::npos) << locked.err;

    Outcome missing = Run({"dump", scratch_.File("nowhere"), "Box"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos) << missing.err;
}

TEST_F(ProgramTest, AMissingTableIsADataError) {
    Outcome outcome = Run({"dump", Dir(), "Nothing"});
    EXPECT_EQ(outcome.status, 1);
    // The engine's own error number is passed through in the message.
    EXPECT_NE(outcome.err.find("Engine Error # 11010"), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace datatool
