#include "print/report_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include "kit/string_res.h"
#include "print/report_columns.h"

namespace {

constexpr int kValuePoints = 8;
constexpr int kTitlePoints = 12;
constexpr int kLineExtra = 3;         // added to the height of "W" at 8 point
constexpr int kGapBlanks = 5;         // the column gap, in blanks at 8 point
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
                std::vector<ReportColumn> columns)
        : painter_(painter),
          device_(device),
          content_(content),
          columns_(std::move(columns)),
          value_(ReportFont(kValuePoints, false)),
          valueBold_(ReportFont(kValuePoints, true)),
          title_(ReportFont(kTitlePoints, true)),
          // The height of "W" as a line of text: the font's ascent and descent.
          lineHeight_(QFontMetrics(value_, &device).height() + kLineExtra) {}

    void Print() {
        PageHeader();
        for (const ReportLine& line : content_.details) {
            if (lines_ == kDetailLinesPerPage) PageHeader();
            Values(line, true);
            ++lines_;
        }
        for (size_t block = 0; block < content_.totals.size(); ++block) {
            if (block == 0 && lines_ > kTotalsRoomLines) {
                NewPage();
                y_ = 0;
                PageNumber();
            } else {
                y_ += lineHeight_;
            }
            Totals(content_.totals[block]);
        }
    }

  private:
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
        TextOut(0, text);
        y_ += TitleHeight();
    }

    void ColumnTitles(bool all) {
        painter_.setFont(valueBold_);
        for (const ReportColumn& column : columns_) {
            if (all || ShowsInTotals(column)) TextOut(column.x, column.title);
        }
        y_ += lineHeight_;
    }

    void Values(const ReportLine& line, bool all) {
        painter_.setFont(value_);
        for (const ReportColumn& column : columns_) {
            if (all || ShowsInTotals(column)) TextOut(column.x, line[column.cell]);
        }
        y_ += lineHeight_;
    }

    void Totals(const TotalsBlock& block) {
        TitleLine(block.title);
        ColumnTitles(false);
        Values(block.line, false);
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
    const QFont valueBold_;
    const QFont title_;
    const int lineHeight_;
    int page_ = 0;
    int y_ = 0;
    int lines_ = 0;  // detail lines on the current page
};

}  // namespace

void PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportContent& content,
                 ReportKind kind, const std::vector<Cell>& ticked) {
    std::vector<ReportColumn> columns = ReportColumns(kind, ticked);
    const QFontMetrics value(ReportFont(kValuePoints, false), &device);
    LayOutColumns(
        columns, content, [&](const QString& text) { return value.horizontalAdvance(text); },
        kGapBlanks * value.horizontalAdvance(QChar(u' ')));
    painter.setPen(Qt::black);
    ReportPages(painter, device, content, std::move(columns)).Print();
}
