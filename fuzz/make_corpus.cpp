// Writes the seed corpora into the folder given (fuzz/corpus): tables the engine itself
// makes, packed as each target reads its input, and a few query texts.
//   make_corpus fuzz/corpus

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "engine/cursor.h"
#include "fuzz_folder.h"

namespace {

using engine::FieldType;
using engine::Value;
using Files = std::vector<std::string>;  // T.DAT, T.BLB, T.IDX

// The files of table T after `fill` ran on a database holding it, made to `definition`.
Files MakeTable(const engine::TableDefinition& definition,
                const std::function<void(engine::Database&)>& fill) {
    engine::testing::FaultFileSystem fs;
    {
        engine::Database database("corpus", fuzz::kFolder, fs);
        database.CreateTable(fuzz::kTable, definition);
        fill(database);
    }
    Files files;
    for (const std::string& name : fuzz::kTableFiles)
        files.push_back(fs.Contents(std::string(fuzz::kFolder) + "/" + name));
    return files;
}

// Every field type, two indexes, memos of one and of three blocks, a deleted row (a free
// slot and a free block).
Files Mixed() {
    engine::TableDefinition definition{
        {{"Name", FieldType::kText, 12},
         {"Num", FieldType::kAutoInc},
         {"Played", FieldType::kDate},
         {"Won", FieldType::kBoolean},
         {"Runs", FieldType::kInteger},
         {"Innings", FieldType::kBcd, 0, 2},
         {"Notes", FieldType::kMemo}},
        {{"", {"Num"}, true, true, false}, {"ByName", {"Name", "Played"}, false, true, true}},
        {}};
    return MakeTable(definition, [](engine::Database& database) {
        auto cursor = database.OpenCursor(fuzz::kTable);
        const std::vector<std::vector<Value>> rows = {
            {"Al", {}, engine::Date{739000}, true, 7, engine::Decimal(633, 2), "short"},
            {"Bo", {}, Value(), false, -2, Value(), std::string(1200, 'm')},
            {"Cy", {}, engine::Date{1}, Value(), Value(), engine::Decimal(-50, 2), Value()},
            {"Di", {}, engine::Date{739001}, true, 0, engine::Decimal(100, 2), "gone"},
        };
        for (const auto& row : rows) {
            cursor->Insert();
            for (size_t i = 0; i < row.size(); ++i)
                if (i != 1) cursor->Set(static_cast<int>(i), row[i]);
            cursor->Post();
        }
        cursor->Last();
        cursor->Delete();
    });
}

// No memo field, one index, a few rows.
Files Plain() {
    return MakeTable({{{"Id", FieldType::kInteger}, {"Team", FieldType::kText, 20}},
                      {{"", {"Id"}, true, true, false}},
                      {}},
                     [](engine::Database& database) {
                         auto cursor = database.OpenCursor(fuzz::kTable);
                         for (int32_t id : {3, 1, 2}) {
                             cursor->Insert();
                             cursor->Set("Id", id);
                             cursor->Set("Team", "Team " + std::to_string(id));
                             cursor->Post();
                         }
                     });
}

const std::vector<std::string> kQueries = {
    "SELECT * FROM Games",
    "SELECT DISTINCT Year FROM Games WHERE SeasonNum = :Season",
    "SELECT Year, SUM(Hits) AS H, SUM(CAST(Won AS SMALLINT)) AS Wins\n"
    "  FROM Games\n  WHERE (GameDate >= :From AND GameDate <= :To) AND Year <> 'x'\n"
    "  GROUP BY Year",
    "select Innings, Notes from Games where (Won = TRUE or Hits > 3) and Innings < 2.5",
};

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_corpus CORPUS_FOLDER\n";
        return 2;
    }
    std::filesystem::path corpus = argv[1];
    Files mixed = Mixed(), plain = Plain();
    Files cut = mixed;
    cut[0].resize(cut[0].size() - 5);    // a data file cut mid-slot
    cut[1].resize(cut[1].size() - 100);  // a BLOB file cut mid-block
    const std::vector<std::pair<std::string, Files>> tables = {
        {"mixed", mixed}, {"plain", plain}, {"cut", cut}};
    for (const auto& [name, files] : tables) {
        Write(corpus / "data_file" / name, files[0]);
        Write(corpus / "memo_chain" / name, fuzz::JoinFiles({files[0], files[1]}));
        Write(corpus / "index_file" / name, fuzz::JoinFiles(files));
        Write(corpus / "repair" / name, fuzz::JoinFiles(files));
    }
    for (size_t i = 0; i < kQueries.size(); ++i)
        Write(corpus / "sql" / ("query" + std::to_string(i + 1)), kQueries[i]);
    return 0;
}
