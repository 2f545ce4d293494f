#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "data/display_text.h"
#include "engine/day_number.h"
#include "engine/query.h"
#include "kit/rich_text_document.h"
#include "kit/string_res.h"
#include "print/book_pages.h"
#include "print/book_parts.h"

namespace {

constexpr double kTextPoints = 10;
constexpr double kDatePoints = 11;

// Where a page that shows the text from `from` on and has `room` below that should end: at
// the top of the first line that does not fit whole, or at the end of the text. A line taller
// than the room is cut where the room ends, so that the text always moves on.
double BreakBelow(const QTextDocument& text, double from, double room) {
    const double limit = from + room;
    const double end = text.documentLayout()->documentSize().height();
    if (end <= limit) return end;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = text.documentLayout()->blockBoundingRect(block);
        if (bounds.bottom() <= limit) continue;
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = bounds.top() + line.y();
            if (top + line.height() > limit) return top > from ? top : limit;
        }
        return bounds.top() > from ? bounds.top() : limit;
    }
    return limit;
}

void PaintEntry(BookPages& pages, const QString& date, const std::string& memo) {
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&pages.Device());
    text.setDefaultFont(BookPages::Font(kTextPoints));
    text.setDocumentMargin(0);
    LoadMemo(text, memo);
    ScaleBlockLengths(text, pages.DotsPerInch());
    text.setTextWidth(pages.Body().width());

    const QFont dateFont = BookPages::Font(kDatePoints, true);
    // The date stays with at least the entry's first lines.
    pages.Need(pages.LineHeight(dateFont) + 3 * pages.LineHeight(BookPages::Font(kTextPoints)));
    pages.Line(date, dateFont);
    pages.Advance(pages.Pt(3));

    QPainter& painter = pages.Painter();
    const double height = text.documentLayout()->documentSize().height();
    for (double shown = 0; shown < height;) {
        if (pages.Left() < pages.LineHeight(BookPages::Font(kTextPoints))) pages.NextPage();
        const double end = BreakBelow(text, shown, pages.Left());
        painter.save();
        painter.translate(pages.Body().left(), pages.Y() - shown);
        // The text draws every paragraph the rectangle touches, and a PDF keeps the text of a
        // paragraph even where the clip hides it: the rectangle keeps a device unit clear of
        // either break, so that the lines on each side of one are written once.
        const double top = shown > 0 ? shown + 1 : shown;
        text.drawContents(&painter, QRectF(0, top, pages.Body().width(), end - top - 1));
        painter.restore();
        pages.Advance(end - shown);
        shown = end;
        if (shown < height) pages.NextPage();
    }
    pages.Advance(pages.Pt(14));
}

}  // namespace

void PaintJournalPart(BookPages& pages, engine::Database& db, int32_t user_num, int year) {
    engine::Query entries(db,
                          "SELECT Date, Memo FROM Journal WHERE UserNum = :user AND Date >= "
                          ":first AND Date <= :last");
    const auto day = [](int y, int month, int d) {
        return engine::Value(
            engine::Date{static_cast<int32_t>(engine::DayNumberOf({y, month, d}))});
    };
    entries.SetParam("user", engine::Value(user_num));
    entries.SetParam("first", day(year, 1, 1));
    entries.SetParam("last", day(year, 12, 31));
    entries.Open();
    // One entry a day (the table's key): the dates order the entries completely.
    std::vector<int64_t> rows;
    for (int64_t row = 0; row < entries.RowCount(); ++row) {
        if (entries.Get(row, "Date").IsDate()) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [&](int64_t a, int64_t b) {
        return entries.Get(a, "Date").AsDate() < entries.Get(b, "Date").AsDate();
    });
    if (rows.empty()) return;
    pages.FreshPage();
    pages.Heading(LoadStr(SJournalBookHeading));
    for (const int64_t row : rows) {
        const engine::QueryValue& memo = entries.Get(row, "Memo");
        PaintEntry(pages,
                   QString::fromStdString(
                       data::DateText(entries.Get(row, "Date").AsDate(), data::ShortDateFormat())),
                   memo.IsText() ? memo.Text() : std::string());
    }
}
