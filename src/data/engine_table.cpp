/*
 * A table component over one engine cursor, moving through the states inactive, browse, edit and
 * insert. Navigation and searching first post any pending edit (CheckBrowseMode), then move the
 * cursor and call RecordChanged, which drops calculated values and tells data observers about the
 * new record. While controls are disabled, state and data notices are held, and the EnableControls
 * call that ends the count sends each held notice once. Stored fields read the cursor's current
 * row, calculated fields a per-record map, and lookup fields separate cursors cached per lookup
 * table and index.
 */
#include "data/engine_table.h"

#include <stdexcept>

namespace data {

EngineTable::EngineTable(EngineDatabase& database, std::string component_name,
                           std::string table_name, const std::vector<FieldObjectDef>& field_objects,
                           std::string index_name, std::vector<engine::IndexDef> held_indexes)
    : database_(database),
      name_(std::move(component_name)),
      table_name_(std::move(table_name)),
      index_name_(std::move(index_name)),
      held_indexes_(std::move(held_indexes)) {
    // Each Field keeps a reference to this table and is held by unique_ptr, so its address stays
    // the same when fields_ grows.
    for (const FieldObjectDef& definition : field_objects) {
        fields_.push_back(std::make_unique<Field>(*this, definition));
    }
}

bool EngineTable::Exists() const { return database_.Engine().TableExists(table_name_); }

engine::Cursor& EngineTable::Cursor() const {
    if (!cursor_) throw std::logic_error("Table " + table_name_ + " is not open");
    return *cursor_;
}

bool EngineTable::InEditOrInsert() const {
    return state_ == DataSetState::kEdit || state_ == DataSetState::kInsert;
}

void EngineTable::Open() {
    // Opening an open table keeps its cursor, position and range.
    if (Active()) return;
    cursor_ = database_.Engine().OpenCursor(table_name_, &held_indexes_);
    // The index is switched only when a name is set; otherwise the cursor keeps the order the
    // engine opens it with.
    if (!index_name_.empty()) cursor_->SwitchIndex(index_name_);
    SetState(DataSetState::kBrowse);
    RecordChanged();
}

void EngineTable::Close() {
    if (!Active()) return;
    cursor_.reset();
    // Lookup cursors, the range and calculated values all belong to the closed cursor, so clearing
    // them lets the next Open start afresh.
    lookup_cursors_.clear();
    range_.reset();
    calculated_.clear();
    SetState(DataSetState::kInactive);
}

void EngineTable::SetIndexName(std::string name) {
    index_name_ = std::move(name);
    if (!Active()) return;
    // A pending edit is posted first. The range is dropped because its keys belong to the previous
    // index.
    CheckBrowseMode();
    Cursor().CancelRange();
    range_.reset();
    Cursor().SwitchIndex(index_name_);
    RecordChanged();
}

void EngineTable::SetRange(std::vector<engine::Value> start, std::vector<engine::Value> end) {
    // Repeating the current range does nothing: no pending edit is posted and no record-change
    // notice is sent.
    if (HasRange(start, end)) return;
    CheckBrowseMode();
    Cursor().SetRange(start, end);
    range_ = Range{std::move(start), std::move(end)};
    RecordChanged();
}

void EngineTable::CancelRange() {
    CheckBrowseMode();
    Cursor().CancelRange();
    range_.reset();
    RecordChanged();
}

// Puts back a range saved earlier from range_: a saved range is set again, and no saved range
// cancels only a range that is set now.
void EngineTable::RestoreRange(const std::optional<Range>& range) {
    if (range) {
        SetRange(range->start, range->end);
    } else if (range_) {
        CancelRange();
    }
}

bool EngineTable::HasRange(const std::vector<engine::Value>& start,
                            const std::vector<engine::Value>& end) const {
    return range_ && range_->start == start && range_->end == end;
}

void EngineTable::First() {
    CheckBrowseMode();
    Cursor().First();
    RecordChanged();
}

void EngineTable::Last() {
    CheckBrowseMode();
    Cursor().Last();
    RecordChanged();
}

void EngineTable::Next() {
    CheckBrowseMode();
    Cursor().Next();
    // A move past the last row sends no notice, because no new record became current; Prior does
    // the same at Bof.
    if (!Cursor().Eof()) RecordChanged();
}

void EngineTable::Prior() {
    CheckBrowseMode();
    Cursor().Prior();
    if (!Cursor().Bof()) RecordChanged();
}

bool EngineTable::Bof() const { return Cursor().Bof(); }
bool EngineTable::Eof() const { return Cursor().Eof(); }
// An inactive table reports empty and 0 records rather than throwing as Cursor() does.
bool EngineTable::IsEmpty() const { return !Active() || !Cursor().HasRow(); }
int64_t EngineTable::RecordCount() const { return Active() ? Cursor().RecordCount() : 0; }
int64_t EngineTable::RecordNumber() const { return Active() ? Cursor().RecordNumber() : 0; }

void EngineTable::SetRecordNumber(int64_t number) {
    CheckBrowseMode();
    Cursor().SetRecordNumber(number);
    RecordChanged();
}

std::string EngineTable::Bookmark() const {
    if (!Active() || !Cursor().HasRow()) return "";
    return Cursor().Bookmark();
}

bool EngineTable::GotoBookmark(const std::string& bookmark) {
    CheckBrowseMode();
    // An empty bookmark, which Bookmark returns when there is no row, is refused without asking
    // the cursor.
    if (bookmark.empty() || !Cursor().GotoBookmark(bookmark)) return false;
    RecordChanged();
    return true;
}

bool EngineTable::FindKey(const std::vector<engine::Value>& key) {
    CheckBrowseMode();
    if (!Cursor().FindKey(key)) return false;
    RecordChanged();
    return true;
}

void EngineTable::FindNearest(const std::vector<engine::Value>& key) {
    CheckBrowseMode();
    Cursor().FindNearest(key);
    RecordChanged();
}

bool EngineTable::Locate(std::string_view field, const engine::Value& value) {
    CheckBrowseMode();
    if (!Cursor().Locate(field, value)) return false;
    RecordChanged();
    return true;
}

void EngineTable::Insert() {
    CheckBrowseMode();
    Cursor().Insert();
    SetState(DataSetState::kInsert);
    RecordChanged();
    // after_insert_ runs after observers have heard of the new blank record, so each value it sets
    // is reported field by field.
    if (after_insert_) after_insert_();
}

void EngineTable::Edit() {
    // Editing or inserting already does nothing; Edit with no current row starts an insert
    // instead.
    if (InEditOrInsert()) return;
    if (!Cursor().HasRow()) {
        Insert();
        return;
    }
    Cursor().Edit();
    SetState(DataSetState::kEdit);
}

void EngineTable::Post() {
    if (!InEditOrInsert()) return;
    Cursor().Post();
    SetState(DataSetState::kBrowse);
    RecordChanged();
}

void EngineTable::Cancel() {
    if (!InEditOrInsert()) return;
    Cursor().Cancel();
    SetState(DataSetState::kBrowse);
    RecordChanged();
}

void EngineTable::Delete() {
    // Deleting an unposted insert only cancels it. An edit is abandoned without posting before its
    // row is deleted.
    if (state_ == DataSetState::kInsert) {
        Cancel();
        return;
    }
    if (state_ == DataSetState::kEdit) {
        Cursor().Cancel();
        SetState(DataSetState::kBrowse);
    }
    Cursor().Delete();
    RecordChanged();
}

Field* EngineTable::FindField(std::string_view field_name) const {
    for (const auto& field : fields_) {
        if (field->FieldName() == field_name) return field.get();
    }
    return nullptr;
}

Field& EngineTable::FieldByName(std::string_view field_name) const {
    Field* field = FindField(field_name);
    if (!field) {
        throw std::out_of_range(name_ + ": no field " + std::string(field_name));
    }
    return *field;
}

Subscription EngineTable::OnDataChange(std::function<void(const Field*)> observer) {
    return data_changed_.Connect(std::move(observer));
}

Subscription EngineTable::OnStateChange(std::function<void()> observer) {
    return state_changed_.Connect(std::move(observer));
}

void EngineTable::DisableControls() { ++disable_count_; }

void EngineTable::EnableControls() {
    // A call at a count of zero is ignored; only the call that brings the count to zero releases
    // held notices.
    if (disable_count_ == 0 || --disable_count_ > 0) return;
    const bool state_changed = state_change_held_;
    const bool data_changed = data_change_held_;
    // The flags are cleared before emitting, so a notice held again during the emission is not
    // lost. State is always told before data.
    state_change_held_ = data_change_held_ = false;
    if (state_changed) state_changed_.Emit();
    if (data_changed) data_changed_.Emit(nullptr);
}

engine::Value EngineTable::FieldValue(const Field& field) const {
    switch (field.Kind()) {
        case FieldKind::kStored:
            // An inactive table yields null for stored fields instead of throwing.
            return Active() ? Cursor().Get(field.FieldName()) : engine::Value();
        case FieldKind::kLookup:
            return LookupValue(field.Definition());
        case FieldKind::kCalculated: {
            auto found = calculated_.find(field.FieldName());
            return found == calculated_.end() ? engine::Value() : found->second;
        }
    }
    return {};
}

engine::Value EngineTable::OldFieldValue(const Field& field) const {
    return Cursor().OldValue(field.FieldName());
}

void EngineTable::SetFieldValue(Field& field, engine::Value value) {
    switch (field.Kind()) {
        case FieldKind::kStored:
            Cursor().Set(field.FieldName(), std::move(value));
            break;
        case FieldKind::kLookup:
            throw std::logic_error(field.Name() + " is a lookup field and cannot be set");
        case FieldKind::kCalculated:
            // A calculated value lasts only until the next RecordChanged clears the map.
            calculated_[field.FieldName()] = std::move(value);
            break;
    }
    NotifyDataChange(&field);
}

void EngineTable::CheckBrowseMode() {
    if (InEditOrInsert()) Post();
}

void EngineTable::SetState(DataSetState state) {
    // Setting the current state again sends no notice.
    if (state == state_) return;
    state_ = state;
    if (ControlsDisabled()) {
        state_change_held_ = true;
        return;
    }
    state_changed_.Emit();
}

void EngineTable::RecordChanged() {
    calculated_.clear();
    NotifyDataChange(nullptr);
}

void EngineTable::NotifyDataChange(const Field* field) {
    if (ControlsDisabled()) {
        data_change_held_ = true;
        return;
    }
    data_changed_.Emit(field);
}

// Read through a cursor of its own, so the looked-up table's own cursor does not move.
engine::Value EngineTable::LookupValue(const FieldObjectDef& definition) const {
    if (!Active()) return {};
    const engine::Value& key = Cursor().Get(definition.key_field);
    if (key.IsNull()) return {};
    std::unique_ptr<engine::Cursor>& lookup =
        lookup_cursors_[definition.lookup_table + "/" + definition.lookup_index];
    if (!lookup) {
        lookup = database_.Engine().OpenCursor(definition.lookup_table);
        lookup->SwitchIndex(definition.lookup_index);
    }
    // A null key or a key with no match gives null rather than an error.
    if (!lookup->FindKey({key})) return {};
    return lookup->Get(definition.lookup_result);
}

}  // namespace data
