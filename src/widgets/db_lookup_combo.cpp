/*
 * Fills a non-editable combo from the list table's key and display fields, then binds it to the
 * key field: readList builds the items and keys_ in the same order, showField picks the item whose
 * key equals the field's value, and storeKey writes the chosen item's key into the field. The list
 * table's own record changes make readList run again, except those from a range read in progress.
 */
#include "widgets/db_lookup_combo.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "data/engine_table.h"
#include "widgets/db_range.h"

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // activated fires only when the user chooses an item, not when showField sets the index.
    connect(this, &QComboBox::activated, this, &DbLookupCombo::storeKey);
}

void DbLookupCombo::setField(const data::DataSource& source, data::Field& field,
                             data::EngineTable& listTable, std::string listKey,
                             std::string listField) {
    list_table_ = &listTable;
    list_key_ = std::move(listKey);
    list_field_ = std::move(listField);
    list_change_ = listTable.OnDataChange([this](const data::Field* changed) {
        if (changed == nullptr && !RangeBeingRead(*list_table_)) readList();
    });
    readList();
    // Bound after the first read, so the first showField finds the keys; readList checks for an
    // unbound link for the same reason.
    link_.bind(
        source, field, [this](const data::Field*) { showField(); },
        [this] { setEnabled(link_.editing()); });
}

void DbLookupCombo::readList() {
    std::vector<engine::Value> keys;
    QStringList names;
    const data::Field& key = list_table_->FieldByName(list_key_);
    const data::Field& name = list_table_->FieldByName(list_field_);
    const bool read = ReadRange(*list_table_, [&] {
        keys.push_back(key.Value());
        names << QString::fromStdString(name.Text());
    });
    if (!read) return;  // the list table is busy; its next record change reads it again
    keys_ = std::move(keys);
    // Blocks the combo's signals while clearing and refilling, so rebuilding the list emits no
    // index changes.
    const QSignalBlocker blocker(this);
    clear();
    addItems(names);
    if (link_.field() != nullptr) showField();
}

void DbLookupCombo::showField() {
    // Compares whole values, so a null or a key not in the list shows no item (-1).
    const auto found = std::find(keys_.begin(), keys_.end(), link_.field()->Value());
    const QSignalBlocker blocker(this);
    setCurrentIndex(found == keys_.end() ? -1 : static_cast<int>(found - keys_.begin()));
}

void DbLookupCombo::storeKey(int index) {
    if (!link_.editing() || index < 0 || index >= static_cast<int>(keys_.size())) return;
    link_.field()->SetValue(keys_[static_cast<size_t>(index)]);
}

void DbLookupCombo::keyPressEvent(QKeyEvent* event) {
    QComboBox::keyPressEvent(event);
    const QString typed = event->text();
    // Runs after the base class has handled the key, so its search by typed text has already moved
    // to a matching item when the list opens.
    if (drop_down_on_typing_ && !typed.isEmpty() && typed.front().isPrint()) showPopup();
}
