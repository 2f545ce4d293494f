// The current season's record, won-lost-tied, written on a chalkboard window ("Record 12-5-1").
#pragma once

namespace data {
class RecordBook;
}
class OutlinedLabel;
class QWidget;

// A yellow outlined label for the record, left-aligned.
OutlinedLabel* MakeRecordLabel(QWidget* parent, int pixelSize);
// Writes the record of the current season on the label, counted today; empty without a season.
void ShowSeasonRecord(OutlinedLabel* label, data::RecordBook& book);
