// Saving what a window shows to a file the user picks: a table as comma-separated values, a
// picture as PNG. The file is written whole or not at all; a failure is shown and the file
// that was there before stays as it was.
#pragma once

#include <QString>
#include <vector>

#include "data/csv_writer.h"

class QPixmap;
class QWidget;

// Asks where to save (the dialog is named "SaveFileDialog"), offering `suggestedName` in the
// user's documents folder; empty when the user cancels.
QString AskSaveFile(QWidget* parent, int caption, int filter, const QString& suggestedName);

// Asks for a file and writes the records there as CSV in UTF-8 with a byte order mark; false
// when cancelled or failed.
bool ExportCsv(QWidget* parent, const QString& suggestedName,
               const std::vector<data::CsvRecord>& records);
// Asks for a file and writes the picture there as PNG; false when cancelled or failed.
bool SavePicture(QWidget* parent, const QString& suggestedName, const QPixmap& picture);
