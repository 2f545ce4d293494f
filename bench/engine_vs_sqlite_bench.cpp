// The same five workloads on the engine and on SQLite (synchronous=FULL, once with the
// rollback journal and once with WAL), files on the same disk, side by side; prints each
// time and the ratio engine/SQLite, and the disk syncs each engine commit costs.

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "data/schema_defs.h"
#include "engine/database.h"

namespace {

using engine::Date;
using engine::Value;

constexpr int kSingleCommits = 2000;
constexpr int kBulkRows = 100000;
constexpr int kLookups = 100000;
constexpr int kScans = 1000;
constexpr int kScanRows = 100;
constexpr int kMemos = 10000;
constexpr size_t kMemoBytes = 2048;

// Counts the disk syncs that pass through to the real files.
class CountingFileSystem : public engine::FileSystem {
public:
    uint64_t syncs = 0;
    bool Exists(const std::string& p) override { return real_.Exists(p); }
    std::unique_ptr<engine::File> Open(const std::string& p, bool create) override {
        return std::make_unique<CountingFile>(real_.Open(p, create), syncs);
    }
    std::unique_ptr<engine::File> OpenForReading(const std::string& p) override {
        return std::make_unique<CountingFile>(real_.OpenForReading(p), syncs);
    }
    void Remove(const std::string& p) override { real_.Remove(p); }
    void Rename(const std::string& a, const std::string& b) override { real_.Rename(a, b); }
    void CreateDirectories(const std::string& p) override { real_.CreateDirectories(p); }
    std::unique_ptr<engine::File> TryLock(const std::string& p) override { return real_.TryLock(p); }

private:
    class CountingFile : public engine::File {
    public:
        CountingFile(std::unique_ptr<engine::File> f, uint64_t& syncs) : f_(std::move(f)), syncs_(syncs) {}
        size_t ReadAt(uint64_t o, void* out, size_t n) override { return f_->ReadAt(o, out, n); }
        void WriteAt(uint64_t o, const void* d, size_t n) override { f_->WriteAt(o, d, n); }
        uint64_t Size() override { return f_->Size(); }
        void Truncate(uint64_t s) override { f_->Truncate(s); }
        void Sync() override {
            ++syncs_;
            f_->Sync();
        }

    private:
        std::unique_ptr<engine::File> f_;
        uint64_t& syncs_;
    };
    engine::FileSystem& real_ = engine::DefaultFileSystem();
};

engine::TableDefinition GamesWithDateIndex() {
    engine::TableDefinition def = data::GamesSchema().definition;
    def.indexes.push_back({"DateIndex", {"GameDate"}, false, false, false});
    return def;
}

std::string Memo(int n) { return std::string(kMemoBytes, static_cast<char>('a' + n % 26)); }

struct Times {
    double single = 0, bulk = 0, lookups = 0, scans = 0, memos = 0;
};

// ---- the engine

Times RunEngine(double& syncs_per_commit) {
    bench::ScratchDir dir("engine-vs");
    CountingFileSystem fs;
    engine::Database db("PennantryData", dir.Path(), fs);
    db.CreateTable("Games", GamesWithDateIndex());
    db.CreateTable("Journal", data::JournalSchema().definition);
    auto games = db.OpenCursor("Games");
    bench::GameWriter writer(*games);
    Times t;

    uint64_t syncs_before = fs.syncs;
    bench::Stopwatch single;
    for (int n = 0; n < kSingleCommits; ++n) {
        db.StartTransaction();
        games->Insert();
        writer.Write(*games, bench::MakeGame(n));
        games->Post();
        db.Commit();
    }
    t.single = single.Seconds();
    syncs_per_commit = static_cast<double>(fs.syncs - syncs_before) / kSingleCommits;

    bench::Stopwatch bulk;
    db.StartTransaction();
    for (int n = kSingleCommits; n < kSingleCommits + kBulkRows; ++n) {
        games->Insert();
        writer.Write(*games, bench::MakeGame(n));
        games->Post();
    }
    db.Commit();
    t.bulk = bulk.Seconds();

    bench::SplitMix random(1);
    bench::Stopwatch lookups;
    int found = 0;
    for (int i = 0; i < kLookups; ++i) {
        int n = static_cast<int>(random() % (kSingleCommits + kBulkRows));
        bench::GameRow g = bench::MakeGame(n);
        found += games->FindKey({Value(g.year), Value(g.season), Value(g.player), Value(Date{g.date}), Value(n + 1)});
    }
    t.lookups = lookups.Seconds();
    if (found != kLookups) throw std::runtime_error("engine lookups missed rows");

    games->SwitchIndex("DateIndex");
    bench::Stopwatch scans;
    int64_t rows = 0;
    for (int i = 0; i < kScans; ++i) {
        int32_t from = 730000 + static_cast<int32_t>(random() % (kSingleCommits + kBulkRows - kScanRows));
        games->SetRange({Value(Date{from})}, {Value(Date{from + kScanRows - 1})});
        for (games->First(); !games->Eof(); games->Next()) rows += games->Get("AtBats").Integer() >= 0;
    }
    t.scans = scans.Seconds();
    if (rows != int64_t{kScans} * kScanRows) throw std::runtime_error("engine scans missed rows");

    auto journal = db.OpenCursor("Journal");
    bench::Stopwatch memos;
    db.StartTransaction();
    for (int n = 0; n < kMemos; ++n) {
        journal->Insert();
        journal->Set("UserNum", Value(int32_t{1}));
        journal->Set("Date", Value(Date{700000 + n}));
        journal->Set("Memo", Value(Memo(n)));
        journal->Post();
    }
    db.Commit();
    size_t bytes = 0;
    for (journal->First(); !journal->Eof(); journal->Next()) bytes += journal->Get("Memo").Text().size();
    t.memos = memos.Seconds();
    if (bytes != kMemos * kMemoBytes) throw std::runtime_error("engine memos came back short");
    return t;
}

// ---- SQLite

class Sqlite {
public:
    explicit Sqlite(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
    }
    ~Sqlite() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return stmt;
    }

private:
    sqlite3* db_ = nullptr;
};

void BindGame(sqlite3_stmt* s, const bench::GameRow& g) {
    sqlite3_bind_text(s, 1, g.year.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, g.season);
    sqlite3_bind_int(s, 3, g.player);
    sqlite3_bind_int(s, 4, g.date);
    sqlite3_bind_int(s, 5, g.opponent);
    sqlite3_bind_int(s, 6, g.team);
    for (int i = 0; i < 20; ++i) sqlite3_bind_int(s, 7 + i, g.counts[i]);
    sqlite3_bind_text(s, 27, std::to_string(g.innings_hundredths / 100.0).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 28, g.counts[0] > g.counts[1]);
    sqlite3_bind_int(s, 29, g.counts[0] < g.counts[1]);
    sqlite3_bind_int(s, 30, 9);
}

void Step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error("sqlite step");
    sqlite3_reset(s);
}

Times RunSqlite(bool wal) {
    bench::ScratchDir dir(wal ? "sqlite-wal" : "sqlite-rollback");
    Sqlite db(dir.Path() + "/bench.db");
    db.Exec(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    db.Exec("PRAGMA synchronous=FULL");
    db.Exec("CREATE TABLE Games(Year TEXT, SeasonNum INT, PlayerID INT, GameDate INT, "
            "GameID INTEGER, OpponentID INT, TeamID INT, TeamRuns INT, OppRuns INT, TeamHits INT, "
            "OppHits INT, TeamErrs INT, OppErrs INT, AtBats INT, Hits INT, Doubles INT, Triples INT, "
            "HR INT, Strikeouts INT, RBI INT, Walks INT, Runs INT, StolenBases INT, PHits INT, "
            "PRuns INT, PWalks INT, PStrikeOuts INT, Innings NUMERIC, Won INT, Lost INT, GameLength INT, "
            "PRIMARY KEY(Year, SeasonNum, PlayerID, GameDate, GameID))");
    db.Exec("CREATE INDEX DateIndex ON Games(GameDate)");
    db.Exec("CREATE TABLE Journal(UserNum INT, Date INT, Memo TEXT, PRIMARY KEY(UserNum, Date))");
    sqlite3_stmt* insert = db.Prepare(
        "INSERT INTO Games(Year, SeasonNum, PlayerID, GameDate, OpponentID, TeamID, TeamRuns, OppRuns, "
        "TeamHits, OppHits, TeamErrs, OppErrs, AtBats, Hits, Doubles, Triples, HR, Strikeouts, RBI, Walks, "
        "Runs, StolenBases, PHits, PRuns, PWalks, PStrikeOuts, Innings, Won, Lost, GameLength, GameID) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Times t;
    bench::Stopwatch single;
    for (int n = 0; n < kSingleCommits; ++n) {
        db.Exec("BEGIN");
        BindGame(insert, bench::MakeGame(n));
        sqlite3_bind_int(insert, 31, n + 1);
        Step(insert);
        db.Exec("COMMIT");
    }
    t.single = single.Seconds();

    bench::Stopwatch bulk;
    db.Exec("BEGIN");
    for (int n = kSingleCommits; n < kSingleCommits + kBulkRows; ++n) {
        BindGame(insert, bench::MakeGame(n));
        sqlite3_bind_int(insert, 31, n + 1);
        Step(insert);
    }
    db.Exec("COMMIT");
    t.bulk = bulk.Seconds();
    sqlite3_finalize(insert);

    sqlite3_stmt* lookup = db.Prepare(
        "SELECT * FROM Games WHERE Year=? AND SeasonNum=? AND PlayerID=? AND GameDate=? AND GameID=?");
    bench::SplitMix random(1);
    bench::Stopwatch lookups;
    int found = 0;
    for (int i = 0; i < kLookups; ++i) {
        int n = static_cast<int>(random() % (kSingleCommits + kBulkRows));
        bench::GameRow g = bench::MakeGame(n);
        sqlite3_bind_text(lookup, 1, g.year.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(lookup, 2, g.season);
        sqlite3_bind_int(lookup, 3, g.player);
        sqlite3_bind_int(lookup, 4, g.date);
        sqlite3_bind_int(lookup, 5, n + 1);
        found += sqlite3_step(lookup) == SQLITE_ROW;
        sqlite3_reset(lookup);
    }
    t.lookups = lookups.Seconds();
    sqlite3_finalize(lookup);
    if (found != kLookups) throw std::runtime_error("sqlite lookups missed rows");

    sqlite3_stmt* scan = db.Prepare("SELECT * FROM Games WHERE GameDate BETWEEN ? AND ? ORDER BY GameDate");
    bench::Stopwatch scans;
    int64_t rows = 0;
    for (int i = 0; i < kScans; ++i) {
        int from = 730000 + static_cast<int>(random() % (kSingleCommits + kBulkRows - kScanRows));
        sqlite3_bind_int(scan, 1, from);
        sqlite3_bind_int(scan, 2, from + kScanRows - 1);
        while (sqlite3_step(scan) == SQLITE_ROW) rows += sqlite3_column_int(scan, 13) >= 0;
        sqlite3_reset(scan);
    }
    t.scans = scans.Seconds();
    sqlite3_finalize(scan);
    if (rows != int64_t{kScans} * kScanRows) throw std::runtime_error("sqlite scans missed rows");

    sqlite3_stmt* memo_insert = db.Prepare("INSERT INTO Journal VALUES(1, ?, ?)");
    bench::Stopwatch memos;
    db.Exec("BEGIN");
    for (int n = 0; n < kMemos; ++n) {
        std::string memo = Memo(n);
        sqlite3_bind_int(memo_insert, 1, 700000 + n);
        sqlite3_bind_text(memo_insert, 2, memo.data(), static_cast<int>(memo.size()), SQLITE_TRANSIENT);
        Step(memo_insert);
    }
    db.Exec("COMMIT");
    sqlite3_finalize(memo_insert);
    sqlite3_stmt* memo_read = db.Prepare("SELECT Memo FROM Journal ORDER BY UserNum, Date");
    size_t bytes = 0;
    while (sqlite3_step(memo_read) == SQLITE_ROW) bytes += static_cast<size_t>(sqlite3_column_bytes(memo_read, 0));
    sqlite3_finalize(memo_read);
    t.memos = memos.Seconds();
    if (bytes != kMemos * kMemoBytes) throw std::runtime_error("sqlite memos came back short");
    return t;
}

}  // namespace

int main() {
    double syncs_per_commit = 0;
    Times e = RunEngine(syncs_per_commit);
    Times rollback = RunSqlite(false);
    Times wal = RunSqlite(true);
    struct Line {
        const char* name;
        double Times::*field;
    } lines[] = {
        {"2,000 single-row commits", &Times::single},
        {"100,000 rows in one transaction", &Times::bulk},
        {"100,000 primary-key lookups", &Times::lookups},
        {"1,000 range scans of 100 rows", &Times::scans},
        {"10,000 memos of 2 KB, write+read", &Times::memos},
    };
    std::printf("%-36s %10s %12s %10s %12s %10s\n", "workload", "engine s", "sqlite-rb s", "ratio",
                "sqlite-wal s", "ratio");
    for (const auto& line : lines) {
        double a = e.*line.field, b = rollback.*line.field, c = wal.*line.field;
        std::printf("%-36s %10.3f %12.3f %10.2f %12.3f %10.2f\n", line.name, a, b, a / b, c, a / c);
    }
    std::printf("engine disk syncs per single-row commit: %.2f\n", syncs_per_commit);
}
