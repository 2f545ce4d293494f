/*
 * Walks one table's rows in the order of one of its indexes, optionally limited to a key range,
 * and buffers edits and inserts of a row until they are posted. The position is held only as the
 * current row's index entry, so every move asks the Table for a neighbouring entry, and ranges are
 * kept as encoded byte-string bounds. The row's bytes are read lazily and re-read when the table's
 * version changes. Any move, index switch or range change first cancels a pending edit. Post hands
 * the buffer to the Table and moves to the entry the Table returns.
 */
#include "engine/cursor.h"

#include <stdexcept>

#include "engine/engine_error.h"
#include "engine/table.h"

namespace engine {
namespace {

// The smallest byte string above every string that starts with `prefix`; empty when there
// is none (the prefix is all 0xFF bytes).
std::string PrefixEnd(std::string prefix) {
    while (!prefix.empty() && static_cast<uint8_t>(prefix.back()) == 0xFF) prefix.pop_back();
    // For example, "ab\xFF" loses its last byte and becomes "ac", which sorts above every string
    // starting with "ab\xFF".
    if (!prefix.empty()) prefix.back() = static_cast<char>(static_cast<uint8_t>(prefix.back()) + 1);
    return prefix;
}

// Reads with no row or with a bad field number return a reference to this, so it must outlive the
// call.
const Value kNull;

}  // namespace

// The position is the current row's entry in the active index, so it survives changes other
// cursors make: moving on means asking the index for the entry after this one.
struct Cursor::Impl {
    std::shared_ptr<Table> table;
    int index = 0;
    std::string index_name;
    std::string low;   // range start: the encoded leading key, "" for none
    std::string high;  // range end: first string past the range, "" for none
    std::optional<std::string> entry;  // the current row's entry
    bool bof = true;
    bool eof = true;
    // The current row as last read: its bytes are read when a field is first asked for,
    // then again whenever the table changed since (row_version), and each field is decoded
    // from them when first asked for (decoded), so a walk that reads one field decodes one.
    // move_version is the table's version at the move. When the row is gone (another cursor
    // removed it), what was read stays; memo fields not yet loaded then show null, as the
    // blocks they named may be reused.
    mutable Record record;
    mutable Row row;
    mutable std::vector<uint8_t> decoded;  // per field: row holds its value
    mutable bool row_read = false;
    mutable bool record_null = false;  // no bytes: every field shows null
    mutable bool row_gone = false;
    mutable uint64_t row_version = 0;
    uint64_t move_version = 0;
    CursorState state = CursorState::kBrowse;
    Row buffer;                        // the row being edited or inserted
    Row old_values;

    // An empty `low` admits every entry, since every string is at least "".
    bool InRange(const std::string& e) const { return e >= low && (high.empty() || e < high); }

    std::optional<std::string> FirstInRange() const {
        // LowerBound already respects `low`, so only the `high` end needs the InRange check.
        auto e = low.empty() ? table->First(index) : table->LowerBound(index, low);
        return e && InRange(*e) ? e : std::nullopt;
    }

    std::optional<std::string> LastInRange() const {
        // Before(high) gives the last entry below the range end, so the check only rejects entries
        // below `low`.
        auto e = high.empty() ? table->Last(index) : table->Before(index, high);
        return e && InRange(*e) ? e : std::nullopt;
    }

    void MoveTo(std::optional<std::string> e) {
        entry = std::move(e);
        row_read = false;
        // Recording the version lets LoadRecord skip the presence check when nothing changed since
        // the move.
        move_version = table->Version();
    }

    void ForgetFields() const {
        size_t fields = table->Fields().size();
        row.resize(fields);
        decoded.assign(fields, 0);
    }

    // Brings `record` up to date with the current row (entry set).
    void LoadRecord() const {
        if (row_read && row_version == table->Version()) return;
        // The table changed since the move or the last read: the row is read if it is
        // still there; one another cursor removed shows as last read (empty if never).
        bool changed =
            row_read ? row_version != table->Version() : move_version != table->Version();
        bool gone = false;
        // With no change since the move or last read, the entry is known to be present, so no
        // lookup is needed.
        if (changed) {
            // LowerBound is used as an exact lookup: anything other than the same entry means the
            // row is gone.
            auto found = table->LowerBound(index, *entry);
            gone = !found || *found != *entry;
        }
        if (!gone) {
            table->ReadRecord(Table::SlotOf(*entry), record);
            record_null = row_gone = false;
            ForgetFields();
        } else if (!row_read) {
            record_null = true;
            ForgetFields();
        } else {
            row_gone = true;
        }
        row_read = true;
        row_version = table->Version();
    }

    const Value& Field(size_t f) const {
        LoadRecord();
        // Flags are cleared by ForgetFields whenever fresh bytes are read, so each field is
        // decoded at most once per read.
        if (!decoded[f]) {
            bool unreadable =
                record_null || (row_gone && table->Fields()[f].type == FieldType::kMemo);
            row[f] = unreadable ? Value() : table->ReadValue(record, static_cast<int>(f));
            decoded[f] = 1;
        }
        return row[f];
    }

    const Row& CurrentRow() const {
        if (!entry) {
            // With no row, the shared `row` is refilled with nulls instead of returning a separate
            // value.
            row.assign(table->Fields().size(), Value());
            return row;
        }
        for (size_t f = 0; f < table->Fields().size(); ++f) Field(f);
        return row;
    }

    void RequireEditing(int code) const {
        if (state == CursorState::kBrowse) throw EEngineError(code, {table->Name()});
    }

    void DropEdit() {
        state = CursorState::kBrowse;
        buffer.clear();
    }
};

Cursor::Cursor(std::shared_ptr<Table> table) : impl_(std::make_unique<Impl>()) {
    impl_->table = std::move(table);
    // The cursor starts on index 0 with no range, and index_name stays empty until SwitchIndex.
    First();
}

Cursor::~Cursor() = default;

const std::string& Cursor::TableName() const { return impl_->table->Name(); }
const std::vector<FieldDef>& Cursor::Fields() const { return impl_->table->Fields(); }
const std::vector<IndexDef>& Cursor::Indexes() const { return impl_->table->Indexes(); }

int Cursor::FieldIndex(std::string_view name) const {
    int number = impl_->table->FieldNumber(name);
    if (number < 0) throw EEngineError(kInvalidField, {std::string(name), TableName()});
    return number;
}

void Cursor::SwitchIndex(const std::string& name) {
    int number = impl_->table->IndexNumber(name);
    if (number < 0) throw EEngineError(kInvalidSecondaryIndexName, {name, TableName()});
    Cancel();
    impl_->index = number;
    impl_->index_name = name;
    // Range keys are encoded for one index, so they are dropped when the index changes.
    impl_->low.clear();
    impl_->high.clear();
    First();
}

const std::string& Cursor::ActiveIndex() const { return impl_->index_name; }

void Cursor::SetRange(const std::vector<Value>& start, const std::vector<Value>& end) {
    Cancel();
    impl_->low = impl_->table->EncodeKey(impl_->index, start);
    // PrefixEnd makes the end inclusive of every entry whose key starts with the encoded end key.
    // For example, an end key encoded as "k1" admits "k1..." entries but stops before "k2".
    impl_->high = PrefixEnd(impl_->table->EncodeKey(impl_->index, end));
    First();
}

void Cursor::CancelRange() {
    Cancel();
    impl_->low.clear();
    impl_->high.clear();
    First();
}

void Cursor::First() {
    Cancel();
    // bof stays true on the first row, while eof is true only when the range is empty.
    impl_->MoveTo(impl_->FirstInRange());
    impl_->bof = true;
    impl_->eof = !impl_->entry;
}

void Cursor::Last() {
    Cancel();
    impl_->MoveTo(impl_->LastInRange());
    impl_->eof = true;
    impl_->bof = !impl_->entry;
}

void Cursor::Next() {
    Cancel();
    // Next with no row behaves like First.
    if (!impl_->entry) {
        First();
        return;
    }
    auto next = impl_->table->After(impl_->index, *impl_->entry);
    if (next && impl_->InRange(*next)) {
        impl_->MoveTo(next);
        impl_->bof = impl_->eof = false;
    } else {
        // The entry is left unchanged: the cursor stays on the last row with eof set.
        impl_->eof = true;
    }
}

void Cursor::Prior() {
    Cancel();
    if (!impl_->entry) {
        Last();
        return;
    }
    auto prior = impl_->table->Before(impl_->index, *impl_->entry);
    if (prior && impl_->InRange(*prior)) {
        impl_->MoveTo(prior);
        impl_->bof = impl_->eof = false;
    } else {
        impl_->bof = true;
    }
}

bool Cursor::Bof() const { return impl_->bof; }
bool Cursor::Eof() const { return impl_->eof; }
bool Cursor::HasRow() const { return impl_->entry.has_value(); }

int64_t Cursor::RecordCount() const {
    const Table& t = *impl_->table;
    // The count is a difference of ranks. For example, low at rank 3 and high at rank 10 give 7
    // rows, in one descent each.
    uint64_t start = impl_->low.empty() ? 0 : t.Rank(impl_->index, impl_->low);
    uint64_t end = impl_->high.empty() ? t.Count(impl_->index) : t.Rank(impl_->index, impl_->high);
    // Returns 0 instead of wrapping when the range start is past its end.
    return end > start ? static_cast<int64_t>(end - start) : 0;
}

int64_t Cursor::RecordNumber() const {
    if (!impl_->entry) return 0;
    const Table& t = *impl_->table;
    uint64_t start = impl_->low.empty() ? 0 : t.Rank(impl_->index, impl_->low);
    // Numbers are 1-based within the range: the entry at rank 5 with the range start at rank 3 is
    // number 3.
    return static_cast<int64_t>(t.Rank(impl_->index, *impl_->entry) - start) + 1;
}

void Cursor::SetRecordNumber(int64_t number) {
    Cancel();
    if (number < 1 || number > RecordCount()) throw EEngineError(kRecordNotFound, {TableName()});
    const Table& t = *impl_->table;
    uint64_t start = impl_->low.empty() ? 0 : t.Rank(impl_->index, impl_->low);
    // Number 1 is the entry at rank `start`, so At takes start + number - 1.
    impl_->MoveTo(t.At(impl_->index, start + static_cast<uint64_t>(number) - 1));
    impl_->bof = impl_->eof = false;
}

// The bookmark is the index entry itself, and it is empty when there is no row.
std::string Cursor::Bookmark() const { return impl_->entry.value_or(std::string()); }

bool Cursor::GotoBookmark(const std::string& bookmark) {
    if (bookmark.empty()) return false;
    // The bookmark succeeds only when this exact entry is present in the active index.
    auto found = impl_->table->LowerBound(impl_->index, bookmark);
    if (!found || *found != bookmark) return false;
    Cancel();
    impl_->MoveTo(found);
    impl_->bof = impl_->eof = false;
    return true;
}

bool Cursor::FindKey(const std::vector<Value>& key) {
    std::string prefix = impl_->table->EncodeKey(impl_->index, key);
    // The search starts at whichever is later, the key or the range start, so it never begins
    // before the range.
    auto found = impl_->table->LowerBound(impl_->index, std::max(prefix, impl_->low));
    // The key may be partial: a match only needs the entry to start with the encoded key.
    if (!found || found->compare(0, prefix.size(), prefix) != 0 || !impl_->InRange(*found))
        return false;
    Cancel();
    impl_->MoveTo(found);
    impl_->bof = impl_->eof = false;
    return true;
}

void Cursor::FindNearest(const std::vector<Value>& key) {
    std::string prefix = impl_->table->EncodeKey(impl_->index, key);
    auto found = impl_->table->LowerBound(impl_->index, std::max(prefix, impl_->low));
    // When nothing at or after the key lies in the range, the cursor goes to the last row in the
    // range.
    if (!found || !impl_->InRange(*found)) {
        Last();
        return;
    }
    Cancel();
    impl_->MoveTo(found);
    impl_->bof = impl_->eof = false;
}

bool Cursor::Locate(std::string_view field, const Value& value) {
    int number = FieldIndex(field);
    Record record;
    // Each row is read into a local record, so the cursor's cached row is untouched, and the
    // cursor does not move on failure.
    for (auto e = impl_->FirstInRange(); e;) {
        impl_->table->ReadRecord(Table::SlotOf(*e), record);
        if (impl_->table->ReadValue(record, number) == value) {
            Cancel();
            impl_->MoveTo(e);
            impl_->bof = impl_->eof = false;
            return true;
        }
        e = impl_->table->After(impl_->index, *e);
        if (e && !impl_->InRange(*e)) e.reset();
    }
    return false;
}

const Value& Cursor::Get(int field) const {
    if (field < 0 || static_cast<size_t>(field) >= Fields().size()) return kNull;
    // While editing or inserting, reads come from the buffer, not from the stored row.
    if (impl_->state != CursorState::kBrowse) return impl_->buffer[static_cast<size_t>(field)];
    if (!impl_->entry) return kNull;
    return impl_->Field(static_cast<size_t>(field));
}

const Value& Cursor::OldValue(int field) const {
    const Row& row = impl_->old_values;
    if (field < 0 || static_cast<size_t>(field) >= row.size()) return kNull;
    return row[static_cast<size_t>(field)];
}

CursorState Cursor::State() const { return impl_->state; }

void Cursor::Insert() {
    Cancel();
    impl_->buffer.assign(Fields().size(), Value());
    impl_->old_values = impl_->buffer;
    impl_->state = CursorState::kInsert;
}

void Cursor::Edit() {
    // Edit during an edit keeps the existing buffer, and Edit with no row starts an insert.
    if (impl_->state != CursorState::kBrowse) return;
    if (!impl_->entry) {
        Insert();
        return;
    }
    // CurrentRow decodes every field, so old_values holds the full row as it was before editing.
    impl_->buffer = impl_->CurrentRow();
    impl_->old_values = impl_->buffer;
    impl_->state = CursorState::kEdit;
}

void Cursor::Set(int field, Value value) {
    impl_->RequireEditing(kNotEditing);
    if (field < 0 || static_cast<size_t>(field) >= impl_->buffer.size())
        throw EEngineError(kInvalidField, {std::to_string(field), TableName()});
    const FieldDef& def = Fields()[static_cast<size_t>(field)];
    // Null fits every field type.
    bool fits = value.IsNull();
    switch (def.type) {
        case FieldType::kText:
        case FieldType::kMemo: fits = fits || value.IsText(); break;
        case FieldType::kDate: fits = fits || value.IsDate(); break;
        case FieldType::kBoolean: fits = fits || value.IsBoolean(); break;
        case FieldType::kInteger:
        case FieldType::kAutoInc: fits = fits || value.IsInteger(); break;
        case FieldType::kBcd: fits = fits || value.IsDecimal(); break;
    }
    // A kind mismatch raises std::invalid_argument, not EEngineError.
    if (!fits) throw std::invalid_argument("a value of another kind for the field " + def.name);
    impl_->buffer[static_cast<size_t>(field)] = std::move(value);
}

void Cursor::Post() {
    impl_->RequireEditing(kNoCurrentRecord);
    Table& t = *impl_->table;
    Row row = impl_->buffer;
    // The Table returns the row's entry in the active index, which changes when key fields change,
    // so the cursor follows it.
    std::string entry = impl_->state == CursorState::kInsert
                            ? t.Insert(row, impl_->index)
                            : t.Update(Table::SlotOf(*impl_->entry), row, impl_->index);
    // If Insert or Update throws, this line is never reached, so the cursor stays in its editing
    // state with the buffer intact.
    impl_->DropEdit();
    impl_->MoveTo(std::move(entry));
    impl_->bof = impl_->eof = false;
}

void Cursor::Cancel() {
    if (impl_->state != CursorState::kBrowse) impl_->DropEdit();
}

void Cursor::Delete() {
    Cancel();
    if (!impl_->entry) throw EEngineError(kNoCurrentRecord, {TableName()});
    Table& t = *impl_->table;
    std::string gone = *impl_->entry;
    t.Delete(Table::SlotOf(gone));
    // The removed entry is no longer in the index, so LowerBound gives the entry that followed it.
    auto next = t.LowerBound(impl_->index, gone);
    if (next && impl_->InRange(*next)) {
        impl_->MoveTo(next);
        impl_->bof = impl_->eof = false;
    } else {
        // When no row follows within the range, the cursor falls back to the last row, or to no
        // row if the range is now empty.
        Last();
    }
}

}  // namespace engine
