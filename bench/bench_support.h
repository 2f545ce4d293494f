#pragma once
// Shared pieces of the benchmark programs: a stopwatch, resident memory, scratch folders,
// rows shaped like a season's games, and the record book the window and record book
// benchmarks fill.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/decimal.h"

namespace bench {

class Stopwatch {
  public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

// Resident memory of this process in MiB (current and peak).
inline std::pair<double, double> ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double current = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) current = std::stod(line.substr(6)) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024;
    }
    return {current, peak};
}

// A scratch folder on the same disk as the build, removed at the end.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::current_path() / ("bench-" + name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// The n-th game of a player's record: keys spread over 20 seasons, plausible box scores.
struct GameRow {
    std::string year;
    int32_t season, player, date, opponent, team;
    int32_t counts[20];
    int64_t innings_hundredths;
};

// A cheap generator of well-mixed numbers from a seed (the row number), so that making a
// row costs nearly nothing beside the work measured.
class SplitMix {
  public:
    explicit SplitMix(uint64_t seed) : state_(seed) {}
    uint32_t operator()() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>(z ^ (z >> 31));
    }

  private:
    uint64_t state_;
};

inline GameRow MakeGame(int n) {
    SplitMix random(static_cast<uint64_t>(n));
    GameRow g;
    g.season = n % 20 + 1;
    g.year = std::to_string(2000 + g.season);
    g.player = n % 10 + 1;
    g.date = 730000 + n;
    g.opponent = static_cast<int32_t>(random() % 40);
    g.team = 1;
    for (int32_t& c : g.counts) c = static_cast<int32_t>(random() % 10);
    g.innings_hundredths = (random() % 9) * 100 + 33 * static_cast<int64_t>(random() % 3);
    return g;
}

// Field names of the Games table after the keys, in order, for the twenty counted fields.
inline const std::vector<std::string>& GameCountFields() {
    static const std::vector<std::string> names = {
        "TeamRuns", "OppRuns",     "TeamHits", "OppHits", "TeamErrs",   "OppErrs",    "AtBats",
        "Hits",     "Doubles",     "Triples",  "HR",      "Strikeouts", "RBI",        "Walks",
        "Runs",     "StolenBases", "PHits",    "PRuns",   "PWalks",     "PStrikeOuts"};
    return names;
}

// Writes a game into a cursor in insert or edit, by field positions resolved once per
// cursor, as SQLite's statements bind by position.
class GameWriter {
  public:
    explicit GameWriter(const engine::Cursor& c) {
        for (const char* name :
             {"Year", "SeasonNum", "PlayerID", "GameDate", "OpponentID", "TeamID"})
            keys_.push_back(c.FieldIndex(name));
        for (const std::string& name : GameCountFields()) counts_.push_back(c.FieldIndex(name));
        for (const char* name : {"Innings", "Won", "Lost", "GameLength"})
            tail_.push_back(c.FieldIndex(name));
    }

    void Write(engine::Cursor& c, const GameRow& g) const {
        c.Set(keys_[0], engine::Value(g.year));
        c.Set(keys_[1], engine::Value(g.season));
        c.Set(keys_[2], engine::Value(g.player));
        c.Set(keys_[3], engine::Value(engine::Date{g.date}));
        c.Set(keys_[4], engine::Value(g.opponent));
        c.Set(keys_[5], engine::Value(g.team));
        for (size_t i = 0; i < counts_.size(); ++i) c.Set(counts_[i], engine::Value(g.counts[i]));
        c.Set(tail_[0], engine::Value(engine::Decimal(g.innings_hundredths, 2)));
        c.Set(tail_[1], engine::Value(g.counts[0] > g.counts[1]));
        c.Set(tail_[2], engine::Value(g.counts[0] < g.counts[1]));
        c.Set(tail_[3], engine::Value(int32_t{9}));
    }

  private:
    std::vector<int> keys_, counts_, tail_;
};

// Inserts a row with the given fields set and posts it.
inline void InsertRow(engine::Cursor& cursor,
                      const std::vector<std::pair<const char*, engine::Value>>& values) {
    cursor.Insert();
    for (const auto& [field, value] : values) cursor.Set(field, value);
    cursor.Post();
}

// Fills the tables of a record book, as the benchmarks lay it out: teams "Team 1" … (TeamIDs
// 1 …), players "Player n" without passwords, and seasons of nine-inning games for team 1,
// the n-th season of a player in the year 2000 + n, each game against one of the other
// teams on a day of its own.
class RecordBookWriter {
  public:
    RecordBookWriter(engine::Database& database, int team_count)
        : teams_(database.OpenCursor("Teams")),
          users_(database.OpenCursor("Users")),
          seasons_(database.OpenCursor("Seasons")),
          games_(database.OpenCursor("Games")),
          writer_(*games_),
          team_count_(team_count) {
        for (int team = 1; team <= team_count; ++team) {
            InsertRow(*teams_, {{"Name", engine::Value("Team " + std::to_string(team))},
                                {"UsedNum", engine::Value(0)}});
        }
    }

    void AddPlayer(int32_t user) {
        InsertRow(*users_, {{"User", engine::Value("Player " + std::to_string(user))},
                            {"WantPassword", engine::Value(false)}});
    }

    // The player's season number `season` (its SeasonNum), the n-th of the player's, with
    // `game_count` games; `each_game` is called on the games cursor after each game's post.
    void AddSeason(int32_t user, int32_t season, int n, int game_count,
                   const std::function<void(engine::Cursor& games)>& each_game = {}) {
        const std::string year = std::to_string(2000 + n);
        InsertRow(*seasons_, {{"UserNum", engine::Value(user)},
                              {"Year", engine::Value(year)},
                              {"TeamID", engine::Value(1)},
                              {"UsedNum", engine::Value(game_count)},
                              {"GameLength", engine::Value(9)}});
        for (int g = 0; g < game_count; ++g) {
            GameRow row = MakeGame(game_number_++);
            row.year = year;
            row.season = season;
            row.player = user;
            row.date = 730000 + n * 366 + g;
            row.opponent = 2 + g % (team_count_ - 1);
            games_->Insert();
            writer_.Write(*games_, row);
            games_->Post();
            if (each_game) each_game(*games_);
        }
    }

  private:
    std::unique_ptr<engine::Cursor> teams_, users_, seasons_, games_;
    GameWriter writer_;
    int team_count_;
    int game_number_ = 0;  // over the whole record book, so that every game differs
};

}  // namespace bench
