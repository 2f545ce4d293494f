#pragma once
// A row in insert or edit as the user entered it, kept so that it can be entered again after
// a failed save was rolled back.

#include <string>
#include <utility>
#include <vector>

#include "data/engine_table.h"

namespace data {

struct EnteredRow {
    DataSetState state = DataSetState::kInsert;
    // The stored row being changed; for an insert, the row that was current.
    std::string bookmark;
    std::vector<std::pair<Field*, engine::Value>> values;  // every stored field
};

// The table's row being inserted or edited, as it stands.
EnteredRow Entered(EngineTable& table);
// Puts the table back into insert (after-insert defaults first) or into edit of the same
// stored row, holding the entered values; a changed row's old values are then those stored,
// as when its edit began. A changed row that is gone is left alone: never another row edited.
void EnterAgain(EngineTable& table, const EnteredRow& entered);

}  // namespace data
