/*
 * Lays out a book's pages. BookPages tracks the page number, the body rectangle and the cursor y_.
 * BeginPage draws the head and foot and resets the body and cursor. NextPage asks the device for a
 * new page, then calls BeginPage. Need and FreshPage decide when to break. Heading, BlockHeading
 * and Line draw at the cursor and move it down. The constructor frames the first page, so drawing
 * starts at the body's top.
 */
#include "print/book_pages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "kit/string_res.h"

namespace {

constexpr double kHeadPoints = 9;
constexpr double kFootPoints = 9;
constexpr double kHeadGapPoints = 10;  // between the running head's rule and the body

}  // namespace

BookPages::BookPages(QPainter& painter, QPagedPaintDevice& device, QString runningHead)
    : painter_(painter), device_(device), running_head_(std::move(runningHead)) {
    BeginPage();
}

int BookPages::DotsPerInch() const {
    // Pt() uses this vertical resolution for horizontal lengths too.
    return device_.logicalDpiY();
}

QFont BookPages::Font(double points, bool bold, bool italic) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

double BookPages::LineHeight(const QFont& font) const {
    return QFontMetricsF(font, &device_).height();
}

void BookPages::BeginPage() {
    const QRectF page(0, 0, device_.width(), device_.height());
    const QFont head = Font(kHeadPoints, false, true);
    const QFont foot = Font(kFootPoints);
    painter_.save();
    painter_.setPen(Qt::black);
    double top = 0;
    // The first page has no running head, so its body starts at the top.
    if (page_ > 1) {
        painter_.setFont(head);
        const double height = LineHeight(head);
        painter_.drawText(
            QRectF(0, 0, page.width(), height), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(head, &device_).elidedText(running_head_, Qt::ElideRight, page.width()));
        painter_.setPen(QPen(Qt::black, Pt(0.5)));
        painter_.drawLine(QPointF(0, height + Pt(2)), QPointF(page.width(), height + Pt(2)));
        // The rule sits Pt(2) below the head's line, and the body starts Pt(10) below the rule. At
        // 600 dpi these are about 16.7 and 83.3 units.
        top = height + Pt(2) + Pt(kHeadGapPoints);
    }
    const double footHeight = LineHeight(foot);
    painter_.setFont(foot);
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(0, page.height() - footHeight, page.width(), footHeight),
                      Qt::AlignHCenter | Qt::AlignVCenter,
                      FmtLoadStr(SPageNumber, {QString::number(page_)}));
    painter_.restore();
    // The body stops Pt(6) above the page number.
    body_ = QRectF(0, top, page.width(), page.height() - footHeight - Pt(6) - top);
    y_ = body_.top();
}

void BookPages::NextPage() {
    // The device moves to the new page before the number rises and the frame is drawn, so the
    // frame lands on the new page.
    device_.newPage();
    ++page_;
    BeginPage();
}

void BookPages::FreshPage() {
    // A cursor still at the body's top means nothing was drawn, and breaking there would leave a
    // blank page.
    if (y_ > body_.top()) NextPage();
}

bool BookPages::Need(double height) {
    // A piece taller than a whole body gets no new page when the cursor is already at the top, so
    // it cannot cause endless breaks; it is drawn on the current page. With height 200 and Left()
    // 150, a page breaks unless the page is still empty.
    if (height <= Left() || y_ == body_.top()) return false;
    NextPage();
    return true;
}

void BookPages::Heading(const QString& text, double points) {
    const QFont font = Font(points, true);
    // Three line heights of room keep the heading from sitting alone at the foot of a page.
    Need(LineHeight(font) * 3);
    Line(text, font);
    // The space below is half the heading's size in points, for example Pt(8) for 16 pt.
    Advance(Pt(points / 2));
}

void BookPages::BlockHeading(const QString& text) {
    constexpr double kBlockPoints = 11;
    constexpr int kKeptLines = 4;
    const QFont font = Font(kBlockPoints, true);
    Need(LineHeight(font) * kKeptLines);
    Line(text, font);
}

void BookPages::Line(const QString& text, const QFont& font, Qt::Alignment align) {
    const double height = LineHeight(font);
    // A line that does not fit starts a new page first.
    Need(height);
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    const QString shown =
        QFontMetricsF(font, &device_).elidedText(text, Qt::ElideRight, body_.width());
    painter_.drawText(QRectF(body_.left(), y_, body_.width(), height), align | Qt::AlignVCenter,
                      shown);
    painter_.restore();
    y_ += height;
}
