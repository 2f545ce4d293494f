/*
 * Fills a non-editable combo with one field's text for each row of the source's range, keeping the
 * rows' bookmarks in the same order. refresh reads the rows and selects the table's row; choosing
 * an entry moves the table through moveTable. Record changes make it read again, except those from
 * a range read in progress.
 */
#include "widgets/db_row_selector.h"

#include <QSignalBlocker>
#include <algorithm>

#include "widgets/db_range.h"

DbRowSelector::DbRowSelector(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DbRowSelector::moveTable);
}

void DbRowSelector::setDataSource(const data::DataSource& source, std::string field) {
    source_ = &source;
    field_ = std::move(field);
    data_change_ = source.OnDataChange([this](const data::Field* changed) {
        // Only record changes (null) make it read again; edits to fields of the current row do
        // not.
        if (changed == nullptr && !RangeBeingRead(source_->DataSet())) refresh();
    });
    refresh();
}

void DbRowSelector::refresh() {
    if (source_ == nullptr) return;
    data::EngineTable& table = source_->DataSet();
    std::vector<std::string> bookmarks;
    QStringList texts;
    // A closed table is not read, so the list is emptied and no entry is current.
    if (table.Active()) {
        const data::Field& shown = table.FieldByName(field_);
        const bool read = ReadRange(table, [&] {
            bookmarks.push_back(table.Bookmark());
            texts << QString::fromStdString(shown.Text());
        });
        if (!read) return;  // the table is busy; its next record change reads it again
    }
    bookmarks_ = std::move(bookmarks);
    // Signals are blocked so rebuilding the list and setting the current entry emit no index
    // changes.
    const QSignalBlocker blocker(this);
    clear();
    addItems(texts);
    // With the table closed, bookmarks_ is empty, so no entry is current (-1).
    const std::string at = table.Active() ? table.Bookmark() : std::string();
    const auto current = std::find(bookmarks_.begin(), bookmarks_.end(), at);
    setCurrentIndex(current == bookmarks_.end() ? -1
                                                : static_cast<int>(current - bookmarks_.begin()));
}

void DbRowSelector::moveTable(int index) {
    // Out-of-range indexes, such as -1 for no entry, are ignored.
    if (source_ == nullptr || index < 0 || index >= static_cast<int>(bookmarks_.size())) return;
    data::EngineTable& table = source_->DataSet();
    if (table.InEditOrInsert()) return;  // moving would post the pending row
    table.GotoBookmark(bookmarks_[static_cast<size_t>(index)]);
}
