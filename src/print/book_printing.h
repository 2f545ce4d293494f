// The season book and the player sheet printed from the windows: to the default printer or,
// with none, a PDF in "Printouts" (PrintJob), with the completion message saying where; a
// failure says what went wrong and leaves the data as it was.
#pragma once

#include <QString>

#include "print/book_output.h"

class QWidget;
class WindowHost;

// Prints the book through a print job named `title`; false (after saying why) when it failed.
bool PrintBookJob(WindowHost& host, const QString& title, const PaintBook& paint);
// Writes the book to the PDF file the player chooses; false when cancelled or failed.
bool SaveBookPdf(QWidget* parent, WindowHost& host, const QString& suggestedName,
                 const QString& title, const PaintBook& paint);
