#include "print/report_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "kit/string_res.h"
#include "print/report_columns.h"

namespace {

constexpr int kTitlePoints = 12;
constexpr int kLineExtra = 3;         // added to the height of "W" in the values' font
constexpr int kTitleExtra = 5;        // added below a 12 point line
constexpr int kPageNumberInset = 50;  // the page number ends this far left of the right edge

QFont ReportFont(int points, bool bold) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

class ReportPages {
  public:
    ReportPages(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content,
                ColumnFit fit)
        : painter_(painter),
          device_(device),
          content_(content),
          columns_(std::move(fit.columns)),
          value_(ReportFont(fit.points, false)),
          value_bold_(ReportFont(fit.points, true)),
          title_(ReportFont(kTitlePoints, true)),
          // The height of "W" as a line of text: the font's ascent and descent.
          line_height_(QFontMetrics(value_, &device).height() + kLineExtra),
          lines_per_page_(LinesBelowHeader(0, 1, kDetailLinesPerPage)),
          totals_room_(LinesBelowHeader(TotalsHeight(), 0, kTotalsRoomLines)) {}

    void Print() {
        PageHeader();
        for (const ReportLine& line : content_.details) {
            if (lines_ == lines_per_page_) PageHeader();
            Values(line, true);
            ++lines_;
        }
        for (size_t block = 0; block < content_.totals.size(); ++block) {
            if (block == 0 && lines_ > totals_room_) {
                NewPage();
                y_ = 0;
                PageNumber();
            } else {
                y_ += line_height_;
            }
            Totals(content_.totals[block]);
        }
    }

  private:
    // The detail lines that fit between the page header and `below` at the page's foot, as
    // many as the page holds but at least `least` and at most `most`.
    int LinesBelowHeader(int below, int least, int most) const {
        const int header = 2 * TitleHeight() + line_height_;
        return std::clamp((device_.height() - header - below) / line_height_, least, most);
    }

    // The height of the totals blocks, each an empty line, its title, its column titles and
    // its values.
    int TotalsHeight() const {
        return static_cast<int>(content_.totals.size()) * (TitleHeight() + 3 * line_height_);
    }

    void NewPage() {
        if (page_ > 0) device_.newPage();
        ++page_;
    }

    void PageHeader() {
        NewPage();
        y_ = 0;
        lines_ = 0;
        PageNumber();
        y_ += TitleHeight();
        TitleLine(content_.title);
        ColumnTitles(true);
    }

    // The page number on the current line, ending kPageNumberInset left of the right edge;
    // y stays.
    void PageNumber() {
        painter_.setFont(title_);
        const QString text = FmtLoadStr(SPageNumber, {QString::number(page_)});
        const int width = painter_.fontMetrics().horizontalAdvance(text);
        TextOut(device_.width() - kPageNumberInset - width, text);
    }

    void TitleLine(const QString& text) {
        painter_.setFont(title_);
        // Shortened in the middle: the start names the season, the end the kind of totals.
        TextOut(0, Fitted(text, device_.width(), Qt::ElideMiddle));
        y_ += TitleHeight();
    }

    void ColumnTitles(bool all) {
        painter_.setFont(value_bold_);
        for (const ReportColumn& column : columns_) {
            if (all || ShowsInTotals(column)) TextOut(column.x, column.title);
        }
        y_ += line_height_;
    }

    void Values(const ReportLine& line, bool all) {
        painter_.setFont(value_);
        for (const ReportColumn& column : columns_) {
            // Only a narrowed opponent column has names wider than itself.
            if (all || ShowsInTotals(column))
                TextOut(column.x, Fitted(line[column.cell], column.width, Qt::ElideRight));
        }
        y_ += line_height_;
    }

    void Totals(const TotalsBlock& block) {
        TitleLine(block.title);
        ColumnTitles(false);
        Values(block.line, false);
    }

    // The text in the painter's font; when it is wider than `width` as the columns were
    // measured, shortened with an ellipsis where `mode` says (the ellipsis measures finer:
    // on its own it would shorten a text that just fits).
    QString Fitted(const QString& text, int width, Qt::TextElideMode mode) const {
        const QFontMetrics metrics(painter_.font(), &device_);
        if (metrics.horizontalAdvance(text) <= width) return text;
        return metrics.elidedText(text, mode, width);
    }

    int TitleHeight() const { return QFontMetrics(title_, &device_).height() + kTitleExtra; }

    // The text with its top at the current y.
    void TextOut(int x, const QString& text) {
        painter_.drawText(x, y_ + painter_.fontMetrics().ascent(), text);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    const ReportContent& content_;
    const std::vector<ReportColumn> columns_;
    const QFont value_;
    const QFont value_bold_;
    const QFont title_;
    const int line_height_;
    const int lines_per_page_;
    // With more detail lines than this on the last page the season totals start a new page.
    const int totals_room_;
    int page_ = 0;
    int y_ = 0;
    int lines_ = 0;  // detail lines on the current page
};

}  // namespace

void PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content,
                 ReportKind kind, const std::vector<Cell>& ticked) {
    ColumnFit fit = FitColumns(
        ReportColumns(kind, ticked), content, device.width(), [&](int points, const QString& text) {
            return QFontMetrics(ReportFont(points, false), &device).horizontalAdvance(text);
        });
    painter.setPen(Qt::black);
    ReportPages(painter, device, content, std::move(fit)).Print();
}
