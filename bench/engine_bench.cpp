// The engine on a table of 100,000 games: posting, key lookups, range scans, opening the
// table and the memory it takes. Prints one figure a line.

#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "data/schema_defs.h"
#include "engine/database.h"

namespace {

constexpr int kRows = 100000;

}  // namespace

int main() {
    using namespace engine;
    // Declared before the Database at the end of main, so it is destroyed after it: the table
    // files are closed before the folder is removed.
    bench::ScratchDir dir("engine");
    const auto& games = data::GamesSchema().definition;
    {
        // The inner block destroys this Database before the table is opened again below, so the
        // later open times a fresh start on the files left behind.
        Database db("PennantryData", dir.Path());
        db.CreateTable("Games", games);
        auto cursor = db.OpenCursor("Games");
        bench::GameWriter writer(*cursor);
        bench::Stopwatch post;
        // One transaction wraps all 100,000 posts; the loop after it posts with no transaction,
        // which gives the other rate.
        db.StartTransaction();
        for (int n = 0; n < kRows; ++n) {
            cursor->Insert();
            writer.Write(*cursor, bench::MakeGame(n));
            cursor->Post();
        }
        db.Commit();
        std::printf("rows posted per second (one transaction): %.0f\n", kRows / post.Seconds());

        bench::Stopwatch single;
        constexpr int kSingles = 500;
        for (int n = kRows; n < kRows + kSingles; ++n) {
            cursor->Insert();
            writer.Write(*cursor, bench::MakeGame(n));
            cursor->Post();
        }
        std::printf("rows posted per second (each committed and flushed): %.0f\n",
                    kSingles / single.Seconds());

        // The idle checkpoint the program runs a few seconds after the last commit: the
        // committed pages written into the table files, synced, and the journal emptied.
        db.Checkpoint();
        // Only the CheckpointIfIdle calls add to checkpoint_seconds; with_checkpoints also takes
        // in each insert and post, so the two figures differ by the posting cost.
        constexpr int kCheckpoints = 100;
        double checkpoint_seconds = 0;
        bench::Stopwatch with_checkpoints;
        for (int n = kRows + kSingles; n < kRows + kSingles + kCheckpoints; ++n) {
            cursor->Insert();
            writer.Write(*cursor, bench::MakeGame(n));
            cursor->Post();
            bench::Stopwatch checkpoint;
            db.CheckpointIfIdle();
            checkpoint_seconds += checkpoint.Seconds();
        }
        std::printf("idle checkpoint after one committed row: %.2f ms\n",
                    checkpoint_seconds * 1000 / kCheckpoints);
        std::printf("rows posted per second (each committed, then checkpointed): %.0f\n",
                    kCheckpoints / with_checkpoints.Seconds());

        bench::Stopwatch lookups;
        int found = 0;
        for (int i = 0; i < kRows; ++i) {
            // 7919 is prime and shares no factor with 100,000, so i * 7919 % kRows visits each of
            // rows 0 to 99,999 once in a scattered order (1 gives 7919, 2 gives 15838); the
            // product stays below 2^31.
            bench::GameRow g = bench::MakeGame((i * 7919) % kRows);
            found += cursor->FindKey({Value(g.year), Value(g.season), Value(g.player), Value(Date{g.date})});
        }
        std::printf("key lookups per second: %.0f (%d found)\n", kRows / lookups.Seconds(), found);

        bench::Stopwatch scan;
        int64_t scanned = 0;
        for (int season = 1; season <= 20; ++season) {
            std::string year = std::to_string(2000 + season);
            // Equal bounds on the first two key fields select one season; since MakeGame sets
            // season to n % 20 + 1 and the year to 2000 + season, the twenty ranges together cover
            // all 100,600 rows posted.
            cursor->SetRange({Value(year), Value(season)}, {Value(year), Value(season)});
            for (cursor->First(); !cursor->Eof(); cursor->Next()) scanned += cursor->Get("AtBats").Integer() >= 0;
        }
        std::printf("rows scanned per second in ranges: %.0f (%lld rows)\n", scanned / scan.Seconds(),
                    static_cast<long long>(scanned));
    }
    bench::Stopwatch open;
    Database db("PennantryData", dir.Path());
    auto cursor = db.OpenCursor("Games");
    std::printf("time to open the table: %.2f ms (%lld rows)\n", open.Seconds() * 1000,
                static_cast<long long>(cursor->RecordCount()));
    // The peak is the process's high-water mark over the whole run, posting included.
    auto [rss, peak] = bench::ResidentMiB();
    std::printf("resident memory: %.1f MiB now, %.1f MiB peak\n", rss, peak);
}
