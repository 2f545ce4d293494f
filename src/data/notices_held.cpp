#include "data/notices_held.h"

#include "data/engine_table.h"

namespace data {

NoticesHeld::NoticesHeld(EngineTable& table, Row row) : table_(table) {
    if (row == Row::kKeep) kept_row_ = table_.Bookmark();
    table_.DisableControls();
}

NoticesHeld::~NoticesHeld() {
    try {
        if (!kept_row_.empty()) table_.GotoBookmark(kept_row_);
    } catch (...) {
        // Stays where it is; see the class comment.
    }
    table_.EnableControls();
}

}  // namespace data
