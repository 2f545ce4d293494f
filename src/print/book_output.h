// Where a printed book goes: a PDF file written page by page (the data tool, "Save as PDF"),
// or a print job (the default printer, else a PDF in "Printouts"). Either way a book has
// half-inch margins on its paper, portrait.
#pragma once

#include <QString>
#include <functional>

class PrintJob;
class QPagedPaintDevice;
class QPainter;

// Draws the book with the painter, active on the device and on its first page.
using PaintBook = std::function<void(QPainter& painter, QPagedPaintDevice& device)>;

// Writes the book to the PDF file at `path` on the locale's paper (Letter or A4); its pages
// reach the file as they are finished. std::runtime_error when the file cannot be written.
void WriteBookPdf(const QString& path, const QString& title, const PaintBook& paint);

// Prints the book through the job on the job's paper; std::runtime_error when the printer or
// the file cannot take it.
void PrintBook(PrintJob& job, const PaintBook& paint);
