#pragma once
// A cursor on one open table: a position in the order of the active index, a range that
// limits what it sees, and an edit buffer. Several cursors may be open on one table; each
// sees rows the others posted as soon as it moves.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schema.h"
#include "engine/value.h"

namespace engine {

class Table;

enum class CursorState { kBrowse, kEdit, kInsert };

class Cursor {
public:
    explicit Cursor(std::shared_ptr<Table> table);  // opened by Database::OpenCursor
    ~Cursor();  // drops a pending insert or edit
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const std::string& TableName() const;
    const std::vector<FieldDef>& Fields() const;
    const std::vector<IndexDef>& Indexes() const;
    // The field's position in Fields(); throws EEngineError 9985 for an unknown name.
    int FieldIndex(std::string_view name) const;

    // Index and range. Both move to the first row they let the cursor see.
    void SwitchIndex(const std::string& name);  // "" is the primary index; 10022 when unknown
    const std::string& ActiveIndex() const;
    // Rows whose leading key fields lie between start and end, inclusive; either list may
    // hold fewer values than the index has fields, and the two may differ in length.
    void SetRange(const std::vector<Value>& start, const std::vector<Value>& end);
    void CancelRange();

    // Navigation within the range, in index order. Bof is true after First or after Prior
    // could not move; Eof after Next could not move (the cursor stays on its row); both are
    // true when the range is empty.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const;
    bool Eof() const;
    bool HasRow() const;  // there is a current row
    int64_t RecordCount() const;
    int64_t RecordNumber() const;  // 1-based within the range; 0 without a current row
    void SetRecordNumber(int64_t number);
    // A string that restores the position; two bookmarks of the active index compare
    // (as plain byte strings) in the index order of their rows.
    std::string Bookmark() const;
    bool GotoBookmark(const std::string& bookmark);  // false when the row is gone
    // Exact match on the leading key fields given; on a miss returns false and stays.
    bool FindKey(const std::vector<Value>& key);
    // Moves to the first row at or after the given leading key fields.
    void FindNearest(const std::vector<Value>& key);
    // First row of the range whose field equals the value exactly (case-sensitive).
    bool Locate(std::string_view field, const Value& value);

    // The current row's values; in edit or insert, the edit buffer's. Null without a row.
    const Value& Get(int field) const;
    const Value& Get(std::string_view field) const { return Get(FieldIndex(field)); }
    bool IsNull(std::string_view field) const { return Get(field).IsNull(); }
    // The value the field had when the most recent Edit or Insert began; readable after
    // the row is posted, until the next Edit or Insert.
    const Value& OldValue(int field) const;
    const Value& OldValue(std::string_view field) const { return OldValue(FieldIndex(field)); }

    // Editing.
    CursorState State() const;
    void Insert();  // auto-increment fields get their value when the row is posted
    void Edit();    // on an empty range starts an insert instead
    // Sets a field of the edit buffer (10759 when not in edit or insert). Text is cut to the
    // field's size; a value of the wrong kind throws std::invalid_argument.
    void Set(int field, Value value);
    void Set(std::string_view field, Value value) { Set(FieldIndex(field), std::move(value)); }
    // Writes the row (9729 on a duplicate key in a unique index; 9732 for a missing required
    // value; 8709 when not in edit or insert) and stays on it.
    void Post();
    void Cancel();
    void Delete();  // removes the current row and moves to the next one (or the new last)

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
