// What a PDF file shows, read back with poppler's pdftotext: the words of each page with
// their places, and the page's lines of text.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

struct PdfWord {
    QString text;
    double x = 0;       // left edge, points from the page's left
    double y = 0;       // top edge, points from the page's top
    double right = 0;   // right edge, points from the page's left
    double bottom = 0;  // bottom edge, points from the page's top
};
using PdfPage = std::vector<PdfWord>;

// The words of every page (pdftotext -bbox); no pages when the file cannot be read.
std::vector<PdfPage> PdfWords(const QString& path);
// The size of every page in points, width by height.
std::vector<QSizeF> PdfPageSizes(const QString& path);

struct PdfLine {
    QString text;  // the words in reading order, one blank apart
    double top = 0;
};
// The page's lines, top to bottom: words whose tops lie within `tolerance` points are one
// line.
std::vector<PdfLine> PdfLines(const PdfPage& page, double tolerance = 2.0);
QStringList PdfLineTexts(const PdfPage& page);
