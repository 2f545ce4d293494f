// Saving what the program exports to a file the user picks, the same way for every kind of
// file: the save dialog opens in the folder last used for that kind (the first time in
// "Pennantry" under the user's documents folder), suggests a name that says whose and what,
// and once the file is written one message names the file and its folder and offers to open
// the folder in the desktop's file manager. A file is written whole or not at all; a failure
// is shown and the file that was there before stays as it was.
#pragma once

#include <QString>
#include <vector>

#include "data/csv_writer.h"

class QPixmap;
class QWidget;
class SettingsFile;

// The kinds of exported file; each remembers its own last folder.
enum class ExportKind { kCsv, kPicture, kPdf, kBackup };

// The folder the save dialog of the kind opens in: the last one a file of the kind was saved
// to while it still exists, else "Pennantry" under the documents folder (made when missing).
QString ExportFolder(const SettingsFile& settings, ExportKind kind);

// Asks where to save (the dialog is named "SaveFileDialog"), offering `suggestedName` in the
// kind's folder; the chosen folder is remembered for the kind. Empty when cancelled.
QString AskExportFile(QWidget* parent, SettingsFile& settings, ExportKind kind,
                      const QString& suggestedName);

// The message after a file was written: its name and folder, and the question whether to
// open the folder; Yes opens it in the file manager.
void ShowExported(const QString& path);

// "Sam Rivera - 2026 Cubs - Games": whose, of what scope and what, each free of characters
// some file systems refuse.
QString ExportName(const QString& whose, const QString& scope, const QString& what);

// Asks for a file and writes the records there as CSV in UTF-8 with a byte order mark, then
// shows where; false when cancelled or failed.
bool ExportCsv(QWidget* parent, SettingsFile& settings, const QString& suggestedName,
               const std::vector<data::CsvRecord>& records);
// Asks for a file and writes the picture there as PNG, then shows where; false when cancelled
// or failed.
bool SavePicture(QWidget* parent, SettingsFile& settings, const QString& suggestedName,
                 const QPixmap& picture);
