// The same five workloads on the engine and on SQLite (synchronous=FULL, once with the
// rollback journal and once with WAL), files on the same disk. A shared machine's speed
// drifts, so the three run in turn, round after round (the order turning each round), and
// each round gives one ratio engine/SQLite per workload; the table shows the median ratio
// of the rounds and its spread (lowest to highest), and the disk syncs each engine commit
// costs.
//
// Options: --rounds N (at least 1; default 5), --quick (a tenth of the rows, 3 rounds: a
// smoke run), --engine-only (the engine's workloads alone, once: for a profiler).

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "data/schema_defs.h"
#include "engine/database.h"

namespace {

using engine::Date;
using engine::Value;

// How much each workload does; a quick run does a tenth.
struct Sizes {
    // Rows() is every game posted: single commits take n = 0 up to single_commits - 1 and the bulk
    // transaction the rest, so the defaults give 102,000 games with dates 730000 to 831999.
    int single_commits = 2000;
    int bulk_rows = 100000;
    int lookups = 100000;
    int scans = 1000;
    int scan_rows = 100;
    int memos = 10000;
    int Rows() const { return single_commits + bulk_rows; }
};
// The printed labels say 2 KB as literal text, so they do not follow this value.
constexpr size_t kMemoBytes = 2048;

// Counts the disk syncs and the bytes written that pass through to the real files.
class CountingFileSystem : public engine::FileSystem {
public:
    uint64_t syncs = 0;
    uint64_t bytes_written = 0;
    bool Exists(const std::string& p) override { return real_.Exists(p); }
    std::unique_ptr<engine::File> Open(const std::string& p, bool create) override {
        return std::make_unique<CountingFile>(real_.Open(p, create), *this);
    }
    std::unique_ptr<engine::File> OpenForReading(const std::string& p) override {
        return std::make_unique<CountingFile>(real_.OpenForReading(p), *this);
    }
    void Remove(const std::string& p) override { real_.Remove(p); }
    void Rename(const std::string& a, const std::string& b) override { real_.Rename(a, b); }
    void CreateDirectories(const std::string& p) override { real_.CreateDirectories(p); }
    std::unique_ptr<engine::File> TryLock(const std::string& p) override { return real_.TryLock(p); }

private:
    class CountingFile : public engine::File {
    public:
        // Holds a reference to the file system whose counters it bumps, so it must not outlive
        // that object; RunEngine declares the file system before the Database for this.
        CountingFile(std::unique_ptr<engine::File> f, CountingFileSystem& fs) : f_(std::move(f)), fs_(fs) {}
        size_t ReadAt(uint64_t o, void* out, size_t n) override { return f_->ReadAt(o, out, n); }
        void WriteAt(uint64_t o, const void* d, size_t n) override {
            fs_.bytes_written += n;
            f_->WriteAt(o, d, n);
        }
        uint64_t Size() override { return f_->Size(); }
        void Truncate(uint64_t s) override { f_->Truncate(s); }
        void Sync() override {
            ++fs_.syncs;
            f_->Sync();
        }

    private:
        std::unique_ptr<engine::File> f_;
        CountingFileSystem& fs_;
    };
    engine::FileSystem& real_ = engine::DefaultFileSystem();
};

// A copy of the Games definition plus a secondary index on GameDate alone, so the range scans can
// run in date order like SQLite's DateIndex.
engine::TableDefinition GamesWithDateIndex() {
    engine::TableDefinition def = data::GamesSchema().definition;
    def.indexes.push_back({"DateIndex", {"GameDate"}, false, false, false});
    return def;
}

// 2048 copies of one letter, cycling from a to z with n (n = 27 gives b).
std::string Memo(int n) { return std::string(kMemoBytes, static_cast<char>('a' + n % 26)); }

struct Times {
    double single = 0, bulk = 0, lookups = 0, scans = 0, memos = 0;
};

// ---- the engine

// What the engine asked of the disk, beside the times.
struct EngineDisk {
    double syncs_per_commit = 0;  // over the single-row commits
    uint64_t bulk_syncs = 0;      // while the one large transaction ran and committed
    uint64_t bulk_bytes = 0;      // written meanwhile, journal and table files together
    // Megabytes here are 10^6 bytes.
    void Print() const {
        std::printf("engine disk syncs per single-row commit: %.2f\n", syncs_per_commit);
        std::printf("engine large transaction: %llu syncs, %.1f MB written\n",
                    static_cast<unsigned long long>(bulk_syncs), static_cast<double>(bulk_bytes) / 1e6);
    }
};

// Each call starts from an emptied folder, since ScratchDir removes and recreates it; locals are
// destroyed in reverse order, so the Database closes before the file system and the folder goes
// last.
Times RunEngine(const Sizes& z, EngineDisk& disk) {
    bench::ScratchDir dir("engine-vs");
    CountingFileSystem fs;
    engine::Database db("PennantryData", dir.Path(), fs);
    db.CreateTable("Games", GamesWithDateIndex());
    db.CreateTable("Journal", data::JournalSchema().definition);
    auto games = db.OpenCursor("Games");
    bench::GameWriter writer(*games);
    Times t;

    // Taken after the tables are created, so syncs from setup are left out of the per-commit
    // figure.
    uint64_t syncs_before = fs.syncs;
    bench::Stopwatch single;
    for (int n = 0; n < z.single_commits; ++n) {
        db.StartTransaction();
        games->Insert();
        writer.Write(*games, bench::MakeGame(n));
        games->Post();
        db.Commit();
    }
    t.single = single.Seconds();
    // For example, 4,000 syncs over 2,000 commits gives 2.00.
    disk.syncs_per_commit = static_cast<double>(fs.syncs - syncs_before) / z.single_commits;

    const uint64_t bulk_syncs_before = fs.syncs, bulk_bytes_before = fs.bytes_written;
    bench::Stopwatch bulk;
    db.StartTransaction();
    for (int n = z.single_commits; n < z.Rows(); ++n) {
        games->Insert();
        writer.Write(*games, bench::MakeGame(n));
        games->Post();
    }
    db.Commit();
    t.bulk = bulk.Seconds();
    disk.bulk_syncs = fs.syncs - bulk_syncs_before;
    disk.bulk_bytes = fs.bytes_written - bulk_bytes_before;

    // Seed 1, as in RunSqlite: both runs draw the same lookups and then the same scan starts in
    // the same order, so they answer identical requests.
    bench::SplitMix random(1);
    bench::Stopwatch lookups;
    int found = 0;
    for (int i = 0; i < z.lookups; ++i) {
        // Any n below Rows() was posted, either by the single commits or by the bulk transaction.
        int n = static_cast<int>(random() % z.Rows());
        bench::GameRow g = bench::MakeGame(n);
        // The fifth key value is n + 1, which SQLite's run binds as GameID; the check below throws
        // unless every lookup finds its row.
        found += games->FindKey({Value(g.year), Value(g.season), Value(g.player), Value(Date{g.date}), Value(n + 1)});
    }
    t.lookups = lookups.Seconds();
    // main catches only std::invalid_argument, so this runtime_error ends the program.
    if (found != z.lookups) throw std::runtime_error("engine lookups missed rows");

    // From here the cursor runs in GameDate order, so SetRange bounds are dates.
    games->SwitchIndex("DateIndex");
    bench::Stopwatch scans;
    int64_t rows = 0;
    for (int i = 0; i < z.scans; ++i) {
        // Dates are 730000 + n, one per row, so a range of scan_rows days from here holds exactly
        // scan_rows rows; with the default sizes, from is at most 831899 and the range ends by
        // 831998, inside 831999.
        int32_t from = 730000 + static_cast<int32_t>(random() % (z.Rows() - z.scan_rows));
        games->SetRange({Value(Date{from})}, {Value(Date{from + z.scan_rows - 1})});
        // AtBats is a count from 0 to 9, so the test always adds one: each row is counted while a
        // field is still read.
        for (games->First(); !games->Eof(); games->Next()) rows += games->Get("AtBats").Integer() >= 0;
    }
    t.scans = scans.Seconds();
    if (rows != int64_t{z.scans} * z.scan_rows)
        throw std::runtime_error("engine scans missed rows");

    // The memo figure times one transaction of inserts and a full read back of every memo.
    auto journal = db.OpenCursor("Journal");
    bench::Stopwatch memos;
    db.StartTransaction();
    for (int n = 0; n < z.memos; ++n) {
        journal->Insert();
        journal->Set("UserNum", Value(int32_t{1}));
        // Dates 700000 + n differ for each n, so with UserNum fixed at 1 no two memos share
        // UserNum and Date.
        journal->Set("Date", Value(Date{700000 + n}));
        journal->Set("Memo", Value(Memo(n)));
        journal->Post();
    }
    db.Commit();
    size_t bytes = 0;
    for (journal->First(); !journal->Eof(); journal->Next()) bytes += journal->Get("Memo").Text().size();
    t.memos = memos.Seconds();
    if (bytes != static_cast<size_t>(z.memos) * kMemoBytes)
        throw std::runtime_error("engine memos came back short");
    return t;
}

// ---- SQLite

class Sqlite {
public:
    // Owns one connection; every statement made by Prepare must be finalized before this object is
    // destroyed, since sqlite3_close will not close a connection with statements still open.
    explicit Sqlite(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
    }
    ~Sqlite() { sqlite3_close(db_); }
    // The message is copied into a std::string before sqlite3_free releases it, then thrown.
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }
    // The caller owns the returned statement and must sqlite3_finalize it.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return stmt;
    }

private:
    sqlite3* db_ = nullptr;
};

// Binds parameters 1 to 30 in the order of the INSERT's column list below, leaving 31 (GameID) to
// the caller.
void BindGame(sqlite3_stmt* s, const bench::GameRow& g) {
    sqlite3_bind_text(s, 1, g.year.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, g.season);
    sqlite3_bind_int(s, 3, g.player);
    sqlite3_bind_int(s, 4, g.date);
    sqlite3_bind_int(s, 5, g.opponent);
    sqlite3_bind_int(s, 6, g.team);
    for (int i = 0; i < 20; ++i) sqlite3_bind_int(s, 7 + i, g.counts[i]);
    // Innings goes as text, 866 hundredths becoming "8.660000", which the column's NUMERIC
    // affinity stores as a number; SQLITE_TRANSIENT makes SQLite copy the temporary string before
    // the call returns.
    sqlite3_bind_text(s, 27, std::to_string(g.innings_hundredths / 100.0).c_str(), -1, SQLITE_TRANSIENT);
    // Won and Lost compare the first two counts, TeamRuns and OppRuns, as GameWriter does; a tie
    // sets both to 0.
    sqlite3_bind_int(s, 28, g.counts[0] > g.counts[1]);
    sqlite3_bind_int(s, 29, g.counts[0] < g.counts[1]);
    sqlite3_bind_int(s, 30, 9);
}

// For statements that return no rows; any other result throws. Reset keeps the bindings, which the
// next bind overwrites.
void Step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error("sqlite step");
    sqlite3_reset(s);
}

// Each mode gets its own scratch folder, emptied at the start, so no round sees another round's
// database.
Times RunSqlite(const Sizes& z, bool wal) {
    bench::ScratchDir dir(wal ? "sqlite-wal" : "sqlite-rollback");
    Sqlite db(dir.Path() + "/bench.db");
    db.Exec(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    db.Exec("PRAGMA synchronous=FULL");
    // The five-field primary key matches the five values the lookup binds, so each lookup is a key
    // search.
    db.Exec("CREATE TABLE Games(Year TEXT, SeasonNum INT, PlayerID INT, GameDate INT, "
            "GameID INTEGER, OpponentID INT, TeamID INT, TeamRuns INT, OppRuns INT, TeamHits INT, "
            "OppHits INT, TeamErrs INT, OppErrs INT, AtBats INT, Hits INT, Doubles INT, Triples INT, "
            "HR INT, Strikeouts INT, RBI INT, Walks INT, Runs INT, StolenBases INT, PHits INT, "
            "PRuns INT, PWalks INT, PStrikeOuts INT, Innings NUMERIC, Won INT, Lost INT, GameLength INT, "
            "PRIMARY KEY(Year, SeasonNum, PlayerID, GameDate, GameID))");
    db.Exec("CREATE INDEX DateIndex ON Games(GameDate)");
    db.Exec("CREATE TABLE Journal(UserNum INT, Date INT, Memo TEXT, PRIMARY KEY(UserNum, Date))");
    // GameID comes last in the column list, so BindGame's positions 1 to 30 follow the game's
    // fields and 31 carries n + 1.
    sqlite3_stmt* insert = db.Prepare(
        "INSERT INTO Games(Year, SeasonNum, PlayerID, GameDate, OpponentID, TeamID, TeamRuns, OppRuns, "
        "TeamHits, OppHits, TeamErrs, OppErrs, AtBats, Hits, Doubles, Triples, HR, Strikeouts, RBI, Walks, "
        "Runs, StolenBases, PHits, PRuns, PWalks, PStrikeOuts, Innings, Won, Lost, GameLength, GameID) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Times t;
    bench::Stopwatch single;
    for (int n = 0; n < z.single_commits; ++n) {
        // One BEGIN and COMMIT per row, matching the engine's one transaction per single-row
        // commit.
        db.Exec("BEGIN");
        BindGame(insert, bench::MakeGame(n));
        sqlite3_bind_int(insert, 31, n + 1);
        Step(insert);
        db.Exec("COMMIT");
    }
    t.single = single.Seconds();

    bench::Stopwatch bulk;
    db.Exec("BEGIN");
    for (int n = z.single_commits; n < z.Rows(); ++n) {
        BindGame(insert, bench::MakeGame(n));
        sqlite3_bind_int(insert, 31, n + 1);
        Step(insert);
    }
    db.Exec("COMMIT");
    t.bulk = bulk.Seconds();
    // Finalized now, because closing the connection needs every statement finished.
    sqlite3_finalize(insert);

    sqlite3_stmt* lookup = db.Prepare(
        "SELECT * FROM Games WHERE Year=? AND SeasonNum=? AND PlayerID=? AND GameDate=? AND GameID=?");
    // Seed 1, as in RunEngine, for the same lookups and scan starts.
    bench::SplitMix random(1);
    bench::Stopwatch lookups;
    int found = 0;
    for (int i = 0; i < z.lookups; ++i) {
        int n = static_cast<int>(random() % z.Rows());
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
    if (found != z.lookups) throw std::runtime_error("sqlite lookups missed rows");

    sqlite3_stmt* scan = db.Prepare("SELECT * FROM Games WHERE GameDate BETWEEN ? AND ? ORDER BY GameDate");
    bench::Stopwatch scans;
    int64_t rows = 0;
    // Column 13 read below is AtBats, counting from 0 in the CREATE TABLE order.
    for (int i = 0; i < z.scans; ++i) {
        int from = 730000 + static_cast<int>(random() % (z.Rows() - z.scan_rows));
        sqlite3_bind_int(scan, 1, from);
        sqlite3_bind_int(scan, 2, from + z.scan_rows - 1);
        while (sqlite3_step(scan) == SQLITE_ROW) rows += sqlite3_column_int(scan, 13) >= 0;
        sqlite3_reset(scan);
    }
    t.scans = scans.Seconds();
    sqlite3_finalize(scan);
    if (rows != int64_t{z.scans} * z.scan_rows)
        throw std::runtime_error("sqlite scans missed rows");

    // UserNum is fixed at 1 in the SQL text; Date and Memo are the two parameters.
    sqlite3_stmt* memo_insert = db.Prepare("INSERT INTO Journal VALUES(1, ?, ?)");
    bench::Stopwatch memos;
    db.Exec("BEGIN");
    for (int n = 0; n < z.memos; ++n) {
        std::string memo = Memo(n);
        sqlite3_bind_int(memo_insert, 1, 700000 + n);
        sqlite3_bind_text(memo_insert, 2, memo.data(), static_cast<int>(memo.size()), SQLITE_TRANSIENT);
        Step(memo_insert);
    }
    db.Exec("COMMIT");
    sqlite3_finalize(memo_insert);
    // Reads in key order, inside the same timing as the inserts, as the engine's memo figure does.
    sqlite3_stmt* memo_read = db.Prepare("SELECT Memo FROM Journal ORDER BY UserNum, Date");
    size_t bytes = 0;
    while (sqlite3_step(memo_read) == SQLITE_ROW) bytes += static_cast<size_t>(sqlite3_column_bytes(memo_read, 0));
    sqlite3_finalize(memo_read);
    t.memos = memos.Seconds();
    if (bytes != static_cast<size_t>(z.memos) * kMemoBytes)
        throw std::runtime_error("sqlite memos came back short");
    return t;
}

struct Options {
    Sizes sizes;
    int rounds = 5;
    bool engine_only = false;
};

// Later options override earlier ones: --rounds 7 --quick ends with 3 rounds, while --quick
// --rounds 7 ends with 7. A --rounds with no value after it falls to the unknown-option error, and
// a value atoi reads as 0 or less becomes 1.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            // Sizes in field order: 200 commits, 10,000 bulk rows, 10,000 lookups, 100 scans of
            // 100 rows, and 1,000 memos.
            o.sizes = {200, 10000, 10000, 100, 100, 1000};
            o.rounds = 3;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            o.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--engine-only") == 0) {
            o.engine_only = true;
        } else {
            throw std::invalid_argument(std::string("unknown option ") + argv[i] +
                                        " (--rounds N, --quick, --engine-only)");
        }
    }
    return o;
}

struct Spread {
    double median, low, high;
};

// Sorts its own copy and needs at least one value, which rounds of 1 or more ensure. The values
// 0.9, 1.1, 1.0, 1.2 give median (1.0 + 1.1) / 2 = 1.05, low 0.9 and high 1.2.
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

struct Round {
    Times engine, rollback, wal;
};

void PrintTable(const std::vector<Round>& rounds) {
    // A pointer to a Times member picks the same workload out of each run, so one loop prints all
    // five lines.
    struct Line {
        const char* name;
        double Times::*field;
    } lines[] = {
        {"single-row commits", &Times::single},       {"rows in one transaction", &Times::bulk},
        {"primary-key lookups", &Times::lookups},     {"range scans", &Times::scans},
        {"memos of 2 KB, write+read", &Times::memos},
    };
    std::printf(
        "%zu rounds; engine time is the median in seconds; ratios engine/SQLite as median "
        "[lowest-highest] of the rounds\n",
        rounds.size());
    std::printf("%-27s %9s %22s %22s %22s\n", "workload", "engine s", "vs rollback", "vs WAL",
                "vs faster mode");
    for (const auto& line : lines) {
        std::vector<double> engine, vs_rb, vs_wal, vs_best;
        for (const Round& r : rounds) {
            // Ratios below 1 mean the engine took less time.
            double e = r.engine.*line.field, rb = r.rollback.*line.field, wal = r.wal.*line.field;
            engine.push_back(e);
            vs_rb.push_back(e / rb);
            vs_wal.push_back(e / wal);
            // Compares against the faster SQLite mode of the same round: engine 2 s, rollback 4 s
            // and WAL 3 s give 2 / 3 = 0.67.
            vs_best.push_back(e / std::min(rb, wal));
        }
        auto cell = [](const Spread& s) {
            char text[32];
            // snprintf cuts the text at 31 characters if the numbers grow that wide.
            std::snprintf(text, sizeof text, "%.2f [%.2f-%.2f]", s.median, s.low, s.high);
            return std::string(text);
        };
        std::printf("%-27s %9.3f %22s %22s %22s\n", line.name, SpreadOf(engine).median,
                    cell(SpreadOf(vs_rb)).c_str(), cell(SpreadOf(vs_wal)).c_str(),
                    cell(SpreadOf(vs_best)).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        o = ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Returns 2 for a bad option, apart from the 0 of a finished run.
        return 2;
    }
    const Sizes& z = o.sizes;
    std::printf(
        "%d single-row commits; %d rows in one transaction; %d lookups; %d range scans of "
        "%d rows; %d memos of 2 KB\n",
        z.single_commits, z.bulk_rows, z.lookups, z.scans, z.scan_rows, z.memos);
    // Shared by every RunEngine call, each of which overwrites its fields, so the printed figures
    // come from the last engine run.
    EngineDisk disk;
    if (o.engine_only) {
        Times e = RunEngine(z, disk);
        std::printf("engine s: commits %.3f, bulk %.3f, lookups %.3f, scans %.3f, memos %.3f\n",
                    e.single, e.bulk, e.lookups, e.scans, e.memos);
        disk.Print();
        return 0;
    }
    std::vector<Round> rounds(static_cast<size_t>(o.rounds));
    for (int r = 0; r < o.rounds; ++r) {
        Round& round = rounds[static_cast<size_t>(r)];
        // The order turns each round, so no contender always runs first or after the same one.
        for (int turn = 0; turn < 3; ++turn) {
            // Round 0 runs engine, rollback, WAL; round 1 runs rollback, WAL, engine; round 2 runs
            // WAL, engine, rollback; then the cycle repeats.
            switch ((r + turn) % 3) {
                case 0:
                    round.engine = RunEngine(z, disk);
                    break;
                case 1:
                    round.rollback = RunSqlite(z, false);
                    break;
                case 2:
                    round.wal = RunSqlite(z, true);
                    break;
            }
        }
        // Progress goes to stderr so that stdout carries only the figures.
        std::fprintf(stderr, "round %d of %d done\n", r + 1, o.rounds);
    }
    PrintTable(rounds);
    disk.Print();
}
