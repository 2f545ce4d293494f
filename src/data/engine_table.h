#pragma once
// The table component windows bind to: an engine cursor on one table with the states of a
// data set, field objects, after-insert defaults and notices to its data sources.
//
// Notices: a record change (no field) whenever the current row becomes another row or is
// reloaded - open, every move, a range, insert, post, cancel, delete; a field change (with
// the field) whenever a field is set; a state change on every change of state. While the
// controls are disabled no notice goes out; enabling them again sends one record change
// (and one state change) for whatever happened meanwhile.
//
// Like every data set, the component posts a pending insert or edit before it moves, ranges,
// switches its index or starts another insert.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine_database.h"
#include "data/field.h"
#include "data/schema_defs.h"
#include "data/signal.h"
#include "engine/cursor.h"

namespace data {

// kSetKey is part of the vocabulary views test ("in edit, insert or set-key state"); no
// operation of this program enters it.
enum class DataSetState { kInactive, kBrowse, kEdit, kInsert, kSetKey };

class EngineTable {
public:
    EngineTable(EngineDatabase& database, std::string component_name, std::string table_name,
                 const std::vector<FieldObjectDef>& field_objects, std::string index_name,
                 std::vector<engine::IndexDef> held_indexes);
    EngineTable(const EngineTable&) = delete;
    EngineTable& operator=(const EngineTable&) = delete;

    const std::string& Name() const { return name_; }  // the component's name, "GamesTable"
    const std::string& TableName() const { return table_name_; }
    EngineDatabase& Database() const { return database_; }
    bool Exists() const;  // the table's files are present

    void Open();  // on the first row of the active index; an open table stays as it is
    void Close();  // drops a pending insert or edit
    bool Active() const { return cursor_ != nullptr; }
    DataSetState State() const { return state_; }
    bool InEditOrInsert() const;

    const std::string& IndexName() const { return index_name_; }
    void SetIndexName(std::string name);  // "" is the primary index; drops the range

    // Rows whose leading key fields lie between start and end; moves to the first of them.
    // Setting the range the table already has changes nothing and does not move it.
    void SetRange(std::vector<engine::Value> start, std::vector<engine::Value> end);
    void CancelRange();
    struct Range {
        std::vector<engine::Value> start;
        std::vector<engine::Value> end;
    };
    // The current range; none while the table shows all its rows.
    const std::optional<Range>& CurrentRange() const { return range_; }
    // Sets the range, or cancels it for none.
    void RestoreRange(const std::optional<Range>& range);
    // Whether the current range has exactly these bounds.
    bool HasRange(const std::vector<engine::Value>& start,
                  const std::vector<engine::Value>& end) const;

    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const;
    bool Eof() const;
    bool IsEmpty() const;
    int64_t RecordCount() const;
    int64_t RecordNumber() const;
    void SetRecordNumber(int64_t number);
    std::string Bookmark() const;  // "" without a current row
    bool GotoBookmark(const std::string& bookmark);
    bool FindKey(const std::vector<engine::Value>& key);
    void FindNearest(const std::vector<engine::Value>& key);
    bool Locate(std::string_view field, const engine::Value& value);

    void Insert();  // then the after-insert handler fills the defaults
    void Edit();    // on an empty range starts an insert instead
    void Post();
    void Cancel();
    void Delete();  // removes the current row and moves to the next one

    const std::vector<std::unique_ptr<Field>>& Fields() const { return fields_; }
    Field* FindField(std::string_view field_name) const;
    Field& FieldByName(std::string_view field_name) const;  // std::out_of_range when unknown

    void SetAfterInsert(std::function<void()> handler) { after_insert_ = std::move(handler); }
    Subscription OnDataChange(std::function<void(const Field*)> observer);
    Subscription OnStateChange(std::function<void()> observer);
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disable_count_ > 0; }

    // For the field objects.
    engine::Value FieldValue(const Field& field) const;
    engine::Value OldFieldValue(const Field& field) const;
    void SetFieldValue(Field& field, engine::Value value);

private:
    engine::Cursor& Cursor() const;  // std::logic_error while closed
    void CheckBrowseMode();
    void SetState(DataSetState state);
    void RecordChanged();
    void NotifyDataChange(const Field* field);
    engine::Value LookupValue(const FieldObjectDef& definition) const;

    EngineDatabase& database_;
    std::string name_;
    std::string table_name_;
    std::string index_name_;
    std::vector<engine::IndexDef> held_indexes_;
    std::vector<std::unique_ptr<Field>> fields_;

    std::unique_ptr<engine::Cursor> cursor_;
    mutable std::map<std::string, std::unique_ptr<engine::Cursor>> lookup_cursors_;
    DataSetState state_ = DataSetState::kInactive;
    std::optional<Range> range_;
    std::map<std::string, engine::Value, std::less<>> calculated_;  // of the current row

    std::function<void()> after_insert_;
    Signal<const Field*> data_changed_;
    Signal<> state_changed_;
    int disable_count_ = 0;
    bool data_change_held_ = false;
    bool state_change_held_ = false;
};

}  // namespace data
