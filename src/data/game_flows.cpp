#include "data/game_flows.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "data/record_book.h"
#include "data/entered_row.h"
#include "data/notices_held.h"
#include "data/one_transaction.h"
#include "data/plotted_balls.h"
#include "data/row_walk.h"
#include "data/workload.h"
#include "engine/cursor.h"

namespace data {

using engine::Value;

namespace {

// The kinds trimmed apart: each kind of hit on its own, the outs in play together.
enum BallKind { kSingles, kDoubles, kTriples, kHomeRuns, kOut, kBallKinds };

int KindOf(int32_t event) {
    if (IsHit(event)) return event - kSingle;
    if (IsOut(event)) return kOut;
    return -1;
}

int32_t Integer(EngineTable& table, const char* field) {
    return table.FieldByName(field).AsInteger();
}

// Runs `body` with the spray chart display held back, then gives SprayCharts back the range
// it had (the season, or the game the spray chart shows); both also when `body` fails.
template <typename Body>
void WithSprayChartsSuspended(RecordBook& book, Body body) {
    EngineTable& spray = book.SprayChartsTable();
    const NoticesHeld held(spray);
    const std::optional<EngineTable::Range> shown = spray.CurrentRange();
    try {
        body();
    } catch (...) {
        try {
            spray.RestoreRange(shown);
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    spray.RestoreRange(shown);
}

void ChangeUsageForSavedGame(RecordBook& book) {
    EngineTable& games = book.GamesTable();
    const int32_t opponent = Integer(games, "OpponentID");
    if (games.State() == DataSetState::kInsert) {
        book.ChangeTeamUsageIfFound(Integer(book.SeasonsTable(), "TeamID"), +1);
        book.ChangeTeamUsageIfFound(opponent, +1);
        book.ChangeSeasonUsage(+1);
        return;
    }
    const Value previous = games.FieldByName("OpponentID").OldValue();
    const int32_t previous_opponent = previous.IsNull() ? 0 : previous.Integer();
    if (opponent == previous_opponent) return;
    book.ChangeTeamUsageIfFound(previous_opponent, -1);
    book.ChangeTeamUsageIfFound(opponent, +1);
}

// The rows and counters a game takes with it: its season's and teams' counts, its line in
// both totals, its plotted balls, its throwing log row and the game row.
void DeleteGameRows(RecordBook& book) {
    book.ChangeSeasonUsage(-1);
    // The game's own copy of its season's team: the team its save counted, also when the
    // season has been given another team since.
    book.ChangeTeamUsageIfFound(Integer(book.GamesTable(), "TeamID"), -1);
    book.ChangeTeamUsageIfFound(Integer(book.GamesTable(), "OpponentID"), -1);
    book.CareerStatsTable().Edit();
    book.StatsTable().Edit();
    book.SubtractGameFromCareer();
    book.SubtractGameFromSeason();
    book.CareerStatsTable().Post();
    book.StatsTable().Post();
    WithSprayChartsSuspended(book, [&] {
        RangeSprayChartsToGame(book);
        DeleteAllRows(book.SprayChartsTable());
    });
    DeleteGameWorkload(book);
    book.GamesTable().Delete();
}

}  // namespace

void BeginGameEntry(RecordBook& book, bool change) {
    book.Database().StartTransaction();
    try {
        if (change) {
            book.GamesTable().Edit();
        } else {
            book.GamesTable().Insert();
        }
        book.StatsTable().Edit();
        book.CareerStatsTable().Edit();
    } catch (...) {
        // An entry that cannot be opened whole is not opened at all.
        CancelGame(book);
        throw;
    }
}

void SaveGame(RecordBook& book, std::optional<int32_t> pitches) {
    EngineTable& games = book.GamesTable();
    EngineTable& stats = book.StatsTable();
    EngineTable& career = book.CareerStatsTable();
    // The entry as it was begun and filled in, before the game is folded into the totals.
    const std::string season = book.SeasonsTable().Bookmark();
    const EnteredRow game = Entered(games), season_totals = Entered(stats),
                     career_totals = Entered(career);
    try {
        ChangeUsageForSavedGame(book);
        if (games.State() == DataSetState::kEdit) TrimPlottedBalls(book);
        book.AddGameToSeason();
        book.AddGameToCareer();
        career.Post();
        stats.Post();
        games.Post();
        // After the post: a new game has its GameID only now.
        WriteGameWorkload(book, pitches);
        book.Database().Commit();
    } catch (...) {
        // A failed write or commit ends the transaction, and a refused post leaves changes
        // pending in it; either way everything is rolled back and the entry begun again as it
        // was, so that saving again counts every counter once.
        const std::exception_ptr failure = std::current_exception();
        try {
            book.RollbackAndResync();
            book.SeasonsTable().GotoBookmark(season);
            book.Database().StartTransaction();
            EnterAgain(games, game);
            EnterAgain(stats, season_totals);
            EnterAgain(career, career_totals);
        } catch (...) {
            // The first failure is the one to report.
        }
        std::rethrow_exception(failure);
    }
    book.NotifyGamesChanged();
}

void CancelGame(RecordBook& book) {
    book.CareerStatsTable().Cancel();
    book.StatsTable().Cancel();
    book.GamesTable().Cancel();
    book.Database().Rollback();
}

void DeleteGame(RecordBook& book) {
    const std::string season = book.SeasonsTable().Bookmark();
    const std::string game = book.GamesTable().Bookmark();
    InOneTransaction(
        book, [&] { DeleteGameRows(book); },
        [&] {
            book.SeasonsTable().GotoBookmark(season);
            book.GamesTable().GotoBookmark(game);
        });
    book.NotifyGamesChanged();
}

// Rows with equal keys in the "GameID" index lie in no set order (freed slots are reused),
// so the balls are ordered by EventID, which rises with every ball plotted.
void TrimPlottedBalls(RecordBook& book) {
    EngineTable& spray = book.SprayChartsTable();
    const BallQuotas quotas = BallQuotas::OfGame(book.GamesTable());
    const std::array<int64_t, kBallKinds> allowed = {quotas.hits[kSingles], quotas.hits[kDoubles],
                                                     quotas.hits[kTriples],
                                                     quotas.hits[kHomeRuns], quotas.outs};
    WithSprayChartsSuspended(book, [&] {
        RangeSprayChartsToGame(book);
        std::array<std::vector<int32_t>, kBallKinds> balls;  // EventIDs of each kind
        ForEachRow(spray, [&] {
            const int kind = KindOf(Integer(spray, "Event"));
            if (kind >= 0) balls[static_cast<size_t>(kind)].push_back(Integer(spray, "EventID"));
        });
        for (size_t kind = 0; kind < kBallKinds; ++kind) {
            std::vector<int32_t>& events = balls[kind];
            std::sort(events.begin(), events.end());
            const int64_t plotted = std::ssize(events);
            const int64_t surplus = std::clamp<int64_t>(plotted - allowed[kind], 0, plotted);
            for (int64_t i = 0; i < surplus; ++i) {
                if (spray.Locate("EventID", Value(events[static_cast<size_t>(i)]))) spray.Delete();
            }
        }
    });
}

bool ShowGameEntry(RecordBook& book, bool change, const std::function<bool()>& show) {
    BeginGameEntry(book, change);
    try {
        return show();
    } catch (...) {
        CancelGame(book);
        throw;
    }
}

StoredGames::StoredGames(RecordBook& book)
    : cursor_(book.Database().Engine().OpenCursor(book.GamesTable().TableName())) {}

StoredGames::~StoredGames() = default;

bool StoredGames::PlayerHasGameOn(const std::string& year, int32_t player, engine::Date date) {
    cursor_->SetRange({Value(year)}, {Value(year)});
    for (cursor_->First(); cursor_->HasRow() && !cursor_->Eof(); cursor_->Next()) {
        const Value& player_id = cursor_->Get("PlayerID");
        const Value& game_date = cursor_->Get("GameDate");
        if (!player_id.IsNull() && player_id.Integer() == player && !game_date.IsNull() &&
            game_date.AsDate() == date) {
            return true;
        }
    }
    return false;
}

}  // namespace data
