/*
 * Reads and writes the rows of the Workload table. Window events go through SaveWorkloadEvent and
 * DeleteWorkloadEvent. A game's row goes through WriteGameWorkload and DeleteGameWorkload, which
 * find it from the current Games row's GameID and SeasonNum. A kind is stored as its text from
 * kKindTexts. Reading walks an engine cursor ranged to the user and sorts the events by date.
 */
#include "data/workload.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "data/record_book.h"
#include "data/statistics.h"
#include "data/stored_text.h"
#include "engine/cursor.h"
#include "engine/database.h"

namespace data {

using engine::Value;

namespace {

// The longest note StoredTextProblem accepts.
constexpr int kNoteSize = 100;

// KindText indexes this array by the enum's value, so its order must match WorkloadKind;
// reordering either one would read stored kinds as other kinds.
constexpr std::array<std::string_view, 5> kKindTexts = {"game", "bullpen", "practice",
                                                        "long toss", "catching"};

// Null or any non-integer value becomes nullopt, so an uncounted field stays uncounted instead of
// becoming 0.
std::optional<int32_t> OptionalInteger(const Value& value) {
    if (!value.IsInteger()) return std::nullopt;
    return value.Integer();
}

// The reverse of OptionalInteger: nullopt is written as a null value.
Value ValueOf(const std::optional<int32_t>& number) {
    return number ? Value(*number) : Value();
}

int32_t IntegerOr0(const Value& value) { return value.IsInteger() ? value.Integer() : 0; }

// Whether the current game has a pitching line.
bool HasPitchingLine(EngineTable& games, std::optional<int32_t> pitches) {
    // True when any count is above zero: pitches, outs from Innings, hits, runs, walks or
    // strikeouts. With no pitches and no innings, one walk still makes a pitching line.
    if (pitches.value_or(0) > 0) return true;
    if (OutsOf(games.FieldByName("Innings").AsDecimal()) > 0) return true;
    for (const char* count : {"PHits", "PRuns", "PWalks", "PStrikeOuts"})
        if (games.FieldByName(count).AsInteger() > 0) return true;
    return false;
}

// Moves the Workload table (ranged to the current user) to the current game's row.
bool FindGameRow(RecordBook& book) {
    EngineTable& workload = book.WorkloadTable();
    const int32_t game = book.GamesTable().FieldByName("GameID").AsInteger();
    // Locate finds a row with the game's GameID. The result is true only when that row also
    // carries the current game's SeasonNum.
    if (!workload.Locate("GameID", Value(game))) return false;
    return workload.FieldByName("SeasonNum").AsInteger() ==
           book.GamesTable().FieldByName("SeasonNum").AsInteger();
}

// Writes every event field except the keys; Kind is written as its stored text.
void SetFields(EngineTable& workload, const WorkloadEvent& event) {
    workload.FieldByName("Date").SetValue(Value(event.date));
    workload.FieldByName("Kind").SetValue(Value(std::string(KindText(event.kind))));
    workload.FieldByName("Pitches").SetValue(ValueOf(event.pitches));
    workload.FieldByName("Outs").SetValue(Value(event.outs));
    workload.FieldByName("Soreness").SetValue(ValueOf(event.soreness));
    workload.FieldByName("Note").SetValue(Value(event.note));
}

}  // namespace

// For example, WorkloadKind::kGame gives kKindTexts[0], "game".
std::string_view KindText(WorkloadKind kind) { return kKindTexts[static_cast<size_t>(kind)]; }

std::optional<WorkloadKind> KindOfText(std::string_view text) {
    // The match is exact: "Game" or "game " has no kind.
    for (WorkloadKind kind : kWorkloadKinds)
        if (KindText(kind) == text) return kind;
    return std::nullopt;
}

std::vector<WorkloadEvent> ReadWorkload(RecordBook& book, int32_t user) {
    return ReadWorkload(book.Database().Engine(), user);
}

// A folder without the table gives no events. The cursor is ranged from user to user, so only that
// user's rows are walked.
std::vector<WorkloadEvent> ReadWorkload(engine::Database& database, int32_t user) {
    const std::string& table = WorkloadSchema().table_name;
    if (!database.TableExists(table)) return {};
    const std::unique_ptr<engine::Cursor> cursor =
        database.OpenCursor(table, &WorkloadSchema().definition.indexes);
    cursor->SetRange({Value(user)}, {Value(user)});
    std::vector<WorkloadEvent> events;
    for (cursor->First(); cursor->HasRow() && !cursor->Eof(); cursor->Next()) {
        const Value& date = cursor->Get("Date");
        // A row without a date is left out of the events.
        if (!date.IsDate()) continue;
        WorkloadEvent event;
        event.event_id = IntegerOr0(cursor->Get("EventID"));
        event.date = date.AsDate();
        const Value& kind = cursor->Get("Kind");
        // A missing or unknown kind text is read as practice.
        event.kind = KindOfText(kind.IsText() ? kind.Text() : "").value_or(WorkloadKind::kPractice);
        event.pitches = OptionalInteger(cursor->Get("Pitches"));
        // Negative stored outs are read as 0.
        event.outs = std::max(0, IntegerOr0(cursor->Get("Outs")));
        event.soreness = OptionalInteger(cursor->Get("Soreness"));
        const Value& note = cursor->Get("Note");
        event.note = note.IsText() ? note.Text() : "";
        event.season_num = IntegerOr0(cursor->Get("SeasonNum"));
        event.game_id = IntegerOr0(cursor->Get("GameID"));
        events.push_back(std::move(event));
    }
    // Rows come by EventID, which rises with every event entered.
    std::ranges::stable_sort(events, {}, [](const WorkloadEvent& e) { return e.date.day; });
    return events;
}

std::vector<ThrowingEvent> ThrowingEventsOf(const std::vector<WorkloadEvent>& events) {
    std::vector<ThrowingEvent> throwing;
    for (const WorkloadEvent& event : events)
        throwing.push_back({event.date, std::max(0, event.pitches.value_or(0)), event.outs});
    return throwing;
}

std::string WorkloadEventProblem(const WorkloadEvent& event) {
    // The checks run in order and the first problem found is returned; a new event of kind game is
    // refused before anything else.
    if (event.event_id == 0 && event.kind == WorkloadKind::kGame)
        return "Games are entered with the game, in the game entry.";
    if (event.date.day <= 0) return "The event needs a date.";
    if (event.pitches && *event.pitches < 0) return "Pitches cannot be fewer than none.";
    if (event.soreness && (*event.soreness < 0 || *event.soreness > kMostSoreness))
        return "Soreness is a number from 0 to " + std::to_string(kMostSoreness) + ".";
    return StoredTextProblem("The note", event.note, kNoteSize);
}

int32_t SaveWorkloadEvent(RecordBook& book, const WorkloadEvent& event) {
    EngineTable& workload = book.WorkloadTable();
    try {
        if (event.event_id == 0) {
            // A new event's SeasonNum and GameID are 0, so FindGameRow, which compares the GameID
            // of a real game, does not take it for a game's row.
            workload.Insert();
            workload.FieldByName("UserNum")
                .SetValue(Value(book.UserTable().FieldByName("UserNum").AsInteger()));
            workload.FieldByName("SeasonNum").SetValue(Value(int32_t{0}));
            workload.FieldByName("GameID").SetValue(Value(int32_t{0}));
        } else {
            if (!workload.Locate("EventID", Value(event.event_id)))
                throw std::runtime_error("The event is no longer stored.");
            workload.Edit();
        }
        // The check reads the Kind already on the row, so a stored game's row keeps its kind,
        // date, pitches and outs whatever the window sends.
        if (workload.FieldByName("Kind").AsString() == KindText(WorkloadKind::kGame)) {
            // A game's row: the game's save keeps its date, pitches and innings.
            workload.FieldByName("Soreness").SetValue(ValueOf(event.soreness));
            workload.FieldByName("Note").SetValue(Value(event.note));
        } else {
            SetFields(workload, event);
        }
        workload.Post();
    } catch (...) {
        // Cancel drops the half-made insert or edit before the error goes on, so nothing is
        // stored.
        workload.Cancel();
        throw;
    }
    // Read after Post, this is the posted row's id, which a new row only has once it is stored.
    return workload.FieldByName("EventID").AsInteger();
}

bool DeleteWorkloadEvent(RecordBook& book, int32_t event_id) {
    EngineTable& workload = book.WorkloadTable();
    if (!workload.Locate("EventID", Value(event_id))) return false;
    workload.Delete();
    return true;
}

void WriteGameWorkload(RecordBook& book, std::optional<int32_t> pitches) {
    EngineTable& games = book.GamesTable();
    EngineTable& workload = book.WorkloadTable();
    // The row is looked up first, so a game that no longer has a date or a pitching line loses its
    // stored row.
    const bool stored = FindGameRow(book);
    const Value date = games.FieldByName("GameDate").Value();
    if (!date.IsDate() || !HasPitchingLine(games, pitches)) {
        if (stored) workload.Delete();
        return;
    }
    WorkloadEvent event;
    event.kind = WorkloadKind::kGame;
    event.date = date.AsDate();
    event.pitches = pitches;
    event.outs = static_cast<int32_t>(OutsOf(games.FieldByName("Innings").AsDecimal()));
    if (stored) {
        workload.Edit();
        // Soreness and note are taken from the stored row before SetFields overwrites all fields,
        // so they survive the game's save.
        event.soreness = OptionalInteger(workload.FieldByName("Soreness").Value());
        event.note = workload.FieldByName("Note").AsString();
    } else {
        workload.Insert();
        // The game's PlayerID becomes the row's UserNum.
        workload.FieldByName("UserNum").SetValue(Value(games.FieldByName("PlayerID").AsInteger()));
        workload.FieldByName("SeasonNum")
            .SetValue(Value(games.FieldByName("SeasonNum").AsInteger()));
        workload.FieldByName("GameID").SetValue(Value(games.FieldByName("GameID").AsInteger()));
    }
    SetFields(workload, event);
    workload.Post();
}

void DeleteGameWorkload(RecordBook& book) {
    if (FindGameRow(book)) book.WorkloadTable().Delete();
}

std::optional<int32_t> StoredGamePitches(RecordBook& book) {
    // An empty Games table gives nullopt before FindGameRow would read its fields.
    if (book.GamesTable().IsEmpty() || !FindGameRow(book)) return std::nullopt;
    return OptionalInteger(book.WorkloadTable().FieldByName("Pitches").Value());
}

}  // namespace data
