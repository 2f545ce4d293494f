/*
 * Lays out a report table and paints it across the pages of a book. PaintBookTable puts the rows
 * and totals into a ReportContent and hands it to TablePainter. At construction, TablePainter asks
 * FitColumns for column positions and a point size that fit the body width, measuring text with
 * fonts on the paged device. Paint then draws the titles, the detail rows and the totals lines,
 * and draws the titles again whenever Need returns true. All drawing goes through the shared
 * painter at BookPages' current Y, and each line then calls Advance to move past itself.
 */
#include "print/book_table.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "print/book_pages.h"

namespace {

class TablePainter {
  public:
    TablePainter(BookPages& pages, const std::vector<ReportColumn>& columns,
                 const ReportContent& content)
        : pages_(pages), content_(content) {
        QPagedPaintDevice& device = pages.Device();
        ColumnFit fit = FitColumns(
            columns, content, static_cast<int>(pages.Body().width()),
            [&](int points, const QString& text) {
                return static_cast<int>(std::ceil(
                    QFontMetricsF(BookPages::Font(points), &device).horizontalAdvance(text)));
            });
        columns_ = std::move(fit.columns);
        value_ = BookPages::Font(fit.points);
        bold_ = BookPages::Font(fit.points, true);
        // A line is the font's line height plus 15 percent, and the same height serves titles,
        // rows and totals.
        line_ = pages.LineHeight(value_) * 1.15;
    }

    void Paint() {
        // Asks for room for three lines before the first titles, so the titles start where at
        // least two more lines fit below them.
        pages_.Need(line_ * 3);
        Titles();
        for (const ReportLine& row : content_.details) {
            // A true return from Need means the table carried on to a new page, so the titles are
            // drawn again before the row.
            if (pages_.Need(line_)) Titles();
            Values(row, value_, true);
        }
        for (const TotalsBlock& block : content_.totals) {
            if (pages_.Need(line_)) Titles();
            TotalsLine(block);
        }
        // Leaves one empty line below the table.
        pages_.Advance(line_);
    }

  private:
    void Titles() {
        QPainter& painter = pages_.Painter();
        // Whole, as the reports print them: a column is at least as wide as its title in the
        // values' font, and the gap between columns takes what bold adds.
        for (const ReportColumn& column : columns_)
            Text(column.x, column.width, column.title, bold_, false);
        pages_.Advance(line_);
        painter.save();
        painter.setPen(QPen(Qt::black, pages_.Pt(0.5)));
        // Advance has already moved Y below the titles, so the rule sits a tenth of a line above
        // the first row.
        const double y = pages_.Y() - line_ * 0.1;
        const ReportColumn& last = columns_.back();
        painter.drawLine(QPointF(0, y), QPointF(last.x + last.width, y));
        painter.restore();
    }

    // With `all` false only the columns that ShowsInTotals accepts are drawn; the others stay
    // blank and leave room for the block's title.
    void Values(const ReportLine& line, const QFont& font, bool all) {
        for (const ReportColumn& column : columns_) {
            if (all || ShowsInTotals(column)) Text(column.x, column.width, line[column.cell], font);
        }
        pages_.Advance(line_);
    }

    // The block's title over the columns a totals line leaves empty, then its figures.
    void TotalsLine(const TotalsBlock& block) {
        const auto firstFigure = std::find_if(columns_.begin(), columns_.end(), ShowsInTotals);
        // The title spans from the first column to the first figure column. For example, with
        // columns at x 0, 80 and 200 and figures starting at 200, the title gets 200. With no
        // figure column it gets the last column's x.
        const int titleWidth =
            firstFigure == columns_.end() ? columns_.back().x : firstFigure->x - columns_.front().x;
        Text(columns_.front().x, titleWidth, block.title, bold_);
        Values(block.line, bold_, false);
    }

    // The text at the column's left edge on the current line; shortened with an ellipsis to
    // `width` when `fit`.
    void Text(int x, int width, const QString& text, const QFont& font, bool fit = true) {
        QPainter& painter = pages_.Painter();
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The elide width is kept at 1 or more. With `fit` false the text is drawn whole, and
        // TextDontClip lets it run past the rectangle.
        const QString shown = fit ? QFontMetricsF(font, &pages_.Device())
                                        .elidedText(text, Qt::ElideRight, std::max(width, 1))
                                  : text;
        painter.drawText(QRectF(pages_.Body().left() + x, pages_.Y(), width, line_),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
    }

    // References that Paint relies on; PaintBookTable keeps the content alive on its stack for the
    // whole call.
    BookPages& pages_;
    const ReportContent& content_;
    std::vector<ReportColumn> columns_;
    QFont value_;
    QFont bold_;
    double line_ = 0;
};

}  // namespace

void PaintBookTable(BookPages& pages, const std::vector<ReportColumn>& columns,
                    const std::vector<ReportLine>& rows, const std::vector<TotalsBlock>& totals) {
    // The title stays empty; only the details and totals are painted here.
    const ReportContent content{QString(), rows, totals};
    TablePainter(pages, columns, content).Paint();
}
