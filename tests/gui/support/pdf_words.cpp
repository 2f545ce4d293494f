/*
 * Reads a PDF back by running pdftotext -bbox and scanning its HTML output with regular
 * expressions: PdfWords splits the words into pages, PdfPageSizes reads the page sizes, and
 * PdfLines groups one page's words into lines. Each of the first two runs pdftotext anew.
 */
#include "support/pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {

// pdftotext's HTML page of the file with every word's box; empty when the file cannot be
// read.
QString WordBoxes(const QString& path) {
    QProcess pdftotext;
    // The "-" sends the output to standard output, which is read below.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A run that outlasts 30 seconds or fails yields an empty string, hence no pages.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

std::vector<PdfPage> PdfWords(const QString& path) {
    // One pattern matches either a page start or a whole word, so words fall to pages in document
    // order; words seen before any page are dropped.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (auto match = tag.globalMatch(WordBoxes(path)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0) == QStringLiteral("<page ")) {
            pages.emplace_back();
        } else if (!pages.empty()) {
            QString text = found.captured(5);
            // Undo the XML escapes pdftotext writes into word text.
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
            pages.back().push_back({text, found.captured(1).toDouble(),
                                    found.captured(2).toDouble(), found.captured(3).toDouble(),
                                    found.captured(4).toDouble()});
        }
    }
    return pages;
}

std::vector<QSizeF> PdfPageSizes(const QString& path) {
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    std::vector<QSizeF> sizes;
    for (auto match = tag.globalMatch(WordBoxes(path)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        sizes.emplace_back(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    return sizes;
}

std::vector<PdfLine> PdfLines(const PdfPage& page, double tolerance) {
    PdfPage words = page;
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.y < b.y; });
    std::vector<std::vector<PdfWord>> rows;
    for (const PdfWord& word : words) {
        // A word starts a new line when its top lies more than tolerance below the top of the
        // current line's first word; with 2, tops 100, 101.5 and 102.5 give lines at 100 and
        // 102.5.
        if (rows.empty() || word.y - rows.back().front().y > tolerance) rows.emplace_back();
        rows.back().push_back(word);
    }
    std::vector<PdfLine> lines;
    for (auto& row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
        QStringList texts;
        for (const PdfWord& word : row) texts << word.text;
        // The line's top is its leftmost word's top, taken after the sort by x.
        lines.push_back({texts.join(u' '), row.front().y});
    }
    return lines;
}

QStringList PdfLineTexts(const PdfPage& page) {
    QStringList texts;
    for (const PdfLine& line : PdfLines(page)) texts << line.text;
    return texts;
}
