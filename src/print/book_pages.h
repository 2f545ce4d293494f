// The page frame of a printed book (the season book, the player sheet): pages filled from the
// top down, each after the first with a running head over a rule, and every page with its
// number at the foot. Lengths are device units; Pt() converts points. The book asks for room
// before it draws a piece that must not be split, and a new page begins when there is not
// enough left. A page is finished (and handed to the device) as soon as the next one begins,
// so that a long book never holds more than the page it is drawing.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

class BookPages {
  public:
    // The painter is active on the device, which stands on its first page. `runningHead`
    // heads every page but the first (the cover).
    BookPages(QPainter& painter, QPagedPaintDevice& device, QString runningHead);

    QPainter& Painter() { return painter_; }
    QPagedPaintDevice& Device() { return device_; }
    int DotsPerInch() const;
    double Pt(double points) const { return points * DotsPerInch() / 72.0; }

    // The part of the page the book fills, below the running head and above the page number.
    QRectF Body() const { return body_; }
    // Where the next piece goes, and how much of the body is left below it.
    double Y() const { return y_; }
    double Left() const { return body_.bottom() - y_; }
    void Advance(double height) { y_ += height; }

    // Starts a new page unless `height` fits below Y(); true when it started one.
    bool Need(double height);
    // Starts a new page.
    void NextPage();
    // Starts a new page unless nothing is drawn on the current one yet.
    void FreshPage();

    // A font of the book's face ("Arial", the bundled Liberation Sans) at `points`.
    static QFont Font(double points, bool bold = false, bool italic = false);
    // A heading of a part of the book, its line of the given size, with a little room below.
    void Heading(const QString& text, double points = 16);
    // The heading of a block (a table, a list of figures): a bold line kept on one page with
    // at least the block's first lines.
    void BlockHeading(const QString& text);
    // A line of text in `font` at Y(), shortened with an ellipsis when wider than the body;
    // moves Y() below it.
    void Line(const QString& text, const QFont& font, Qt::Alignment align = Qt::AlignLeft);
    // The height of a line of text in `font` on this device.
    double LineHeight(const QFont& font) const;

  private:
    void BeginPage();

    QPainter& painter_;
    QPagedPaintDevice& device_;
    const QString running_head_;
    QRectF body_;
    double y_ = 0;
    int page_ = 1;
};
