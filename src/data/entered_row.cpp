/*
 * Snapshots a row in insert or edit (state, bookmark and stored field values), then replays that
 * snapshot into the table.
 */
#include "data/entered_row.h"

namespace data {

EnteredRow Entered(EngineTable& table) {
    EnteredRow entered{table.State(), table.Bookmark(), {}};
    for (const auto& field : table.Fields()) {
        if (field->Kind() == FieldKind::kStored)
            entered.values.emplace_back(field.get(), field->Value());
    }
    return entered;
}

void EnterAgain(EngineTable& table, const EnteredRow& entered) {
    const bool found = table.GotoBookmark(entered.bookmark);
    if (entered.state == DataSetState::kEdit) {
        // A missing row stops here; without this check Edit would start on whatever row is
        // current.
        if (!found) return;
        table.Edit();
    } else {
        table.Insert();
    }
    for (const auto& [field, value] : entered.values) field->SetValue(value);
}

}  // namespace data
