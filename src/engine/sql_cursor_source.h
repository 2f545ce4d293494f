#pragma once
// A table's rows as a query reads them: through a cursor, in the order of its index.

#include "engine/cursor.h"
#include "engine/sql_row_source.h"

namespace engine::sql {

class CursorRowSource : public RowSource {
  public:
    explicit CursorRowSource(Cursor& cursor) : cursor_(cursor) {}

    const std::vector<FieldDef>& Fields() const override { return cursor_.Fields(); }
    // Moves the cursor from its first row to its last.
    void ForEachRow(const Visit& visit) override;

  private:
    Cursor& cursor_;
};

}  // namespace engine::sql
