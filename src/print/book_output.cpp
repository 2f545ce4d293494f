#include "print/book_output.h"

#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <stdexcept>

#include "kit/print_target.h"

namespace {

constexpr double kMarginInches = 0.5;
// The PDF's own units: fine enough for every line and letter to sit where it belongs.
constexpr int kPdfDotsPerInch = 600;

const QMarginsF kMargins(kMarginInches, kMarginInches, kMarginInches, kMarginInches);

void Paint(QPagedPaintDevice& device, const PaintBook& paint, const std::string& where) {
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("cannot start writing to " + where);
    paint(painter, device);
    if (!painter.end()) throw std::runtime_error("cannot finish writing to " + where);
}

}  // namespace

void WriteBookPdf(const QString& path, const QString& title, const PaintBook& paint) {
    // Written beside the file and put in its place when complete: a book that fails half way
    // leaves an earlier file of that name as it was.
    QSaveFile file(path);
    const auto failed = [&] {
        return std::runtime_error("cannot write " + path.toStdString() + ": " +
                                  file.errorString().toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) throw failed();
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDotsPerInch);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Pennantry"));
        writer.setPageLayout(QPageLayout(LocalePaper(QLocale()), QPageLayout::Portrait, kMargins,
                                         QPageLayout::Inch));
        Paint(writer, paint, path.toStdString());
    }
    if (!file.commit()) throw failed();
}

void PrintBook(PrintJob& job, const PaintBook& paint) {
    QPrinter& printer = job.Printer();
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(kMargins, QPageLayout::Inch);
    Paint(printer, paint,
          job.FilePath().isEmpty() ? std::string("the printer") : job.FilePath().toStdString());
}
