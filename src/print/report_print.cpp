/*
 * Sets quarter-inch margins on the job's printer, paints the report through a QPainter, and turns
 * a failed begin, a failed end or a printer left in its error state into std::runtime_error.
 */
#include "print/report_print.h"

#include <QPainter>
#include <QPrinter>
#include <stdexcept>

#include "kit/print_target.h"
#include "print/report_painter.h"

namespace {

constexpr double kMarginInches = 0.25;

// The file path when the job has one, otherwise "the printer".
std::string Where(const PrintJob& job) {
    return job.FilePath().isEmpty() ? "the printer" : job.FilePath().toStdString();
}

}  // namespace

void PrintReport(PrintJob& job, const ReportContent& content, ReportKind kind,
                 const std::vector<Cell>& ticked) {
    QPrinter& printer = job.Printer();
    printer.setPageMargins(QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches),
                           QPageLayout::Inch);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("cannot start printing to " + Where(job));
    PaintReport(painter, printer, content, kind, ticked);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        throw std::runtime_error("cannot finish printing to " + Where(job));
    }
}
