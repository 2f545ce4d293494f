#include "journal/print_journal_entry.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

#include "data/engine_table.h"
#include "widgets/engine_date.h"
#include "journal/rich_text_document.h"
#include "kit/date_format.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "kit/string_res.h"

namespace {

constexpr double kMarginMm = 12.7;
constexpr double kHeaderHeightMm = 17.7;
constexpr double kUserLabelTopMm = 1.0;
constexpr double kDateLabelTopMm = 10.6;
constexpr double kTextInsetMm = 2.1;
constexpr double kHeaderLineMm = 0.5;  // the band's 2-pixel line
constexpr int kLabelPoints = 12;
// The memo's lengths are the editor's pixels: 15 twips, 1/96 inch.
constexpr double kMemoPixelsPerInch = 96.0;

QFont LabelFont() {
    QFont font = DesignFont(QStringLiteral("Arial"), 16, true);
    font.setPointSize(kLabelPoints);
    return font;
}

void DrawHeader(QPainter& painter, double mm, double width, const QString& title,
                const QString& date) {
    painter.setFont(LabelFont());
    painter.setPen(Qt::black);
    const double labelHeight = kDateLabelTopMm * mm - kUserLabelTopMm * mm;
    painter.drawText(QRectF(0, kUserLabelTopMm * mm, width, labelHeight),
                     Qt::AlignHCenter | Qt::AlignTop, title);
    painter.drawText(QRectF(0, kDateLabelTopMm * mm, width, labelHeight),
                     Qt::AlignHCenter | Qt::AlignTop, date);
    const double line = kHeaderLineMm * mm;
    painter.fillRect(QRectF(0, kHeaderHeightMm * mm - line, width, line), Qt::black);
}

// Laid out for a device, Qt sizes fonts, tab stops and list indents for the device's
// resolution, but takes block margins and the first-line indent as device units. The memo
// gives those in the editor's pixels; they are scaled here to `dotsPerInch`, so that
// indents and paragraph spacing print at their real size.
void ScaleBlockLengths(QTextDocument& text, int dotsPerInch) {
    const double scale = dotsPerInch / kMemoPixelsPerInch;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        format.setTextIndent(format.textIndent() * scale);
        format.setTopMargin(format.topMargin() * scale);
        format.setBottomMargin(format.bottomMargin() * scale);
        QTextCursor(block).setBlockFormat(format);
    }
}

}  // namespace

void PrintJournalEntry(data::EngineTable& journal, const QString& userName,
                       const QString& user_folder) {
    const QDate date = ToQDate(journal.FieldByName("Date").Value().AsDate());
    const QString title = userName + LoadStr(SUserJournal);
    {
        PrintJob job(user_folder, LoadStr(SJournalCaption) + " - " + userName + " - " +
                                     date.toString(Qt::ISODate));
        QPrinter& printer = job.Printer();
        printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                               QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&printer)) {
            throw std::runtime_error(job.FilePath().isEmpty()
                                         ? "the printer cannot start"
                                         : "cannot write " + job.FilePath().toStdString());
        }
        const double mm = printer.resolution() / 25.4;
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const double textTop = (kHeaderHeightMm + kTextInsetMm) * mm;
        // On Letter 186.3 mm: the text keeps clear of the band's edges on either side.
        const double textWidth = page.width() - 2 * kTextInsetMm * mm;
        const double bodyHeight = page.height() - textTop;

        QTextDocument text;
        QFont base = DesignFont(QStringLiteral("Arial"), 13, false);
        base.setPointSize(10);
        text.setDefaultFont(base);
        text.documentLayout()->setPaintDevice(&printer);
        text.setDocumentMargin(0);
        LoadMemo(text, journal.FieldByName("Memo").AsString());
        ScaleBlockLengths(text, printer.resolution());
        text.setPageSize(QSizeF(textWidth, bodyHeight));

        const int pages = std::max(1, text.pageCount());
        for (int i = 0; i < pages; ++i) {
            if (i > 0) printer.newPage();
            DrawHeader(painter, mm, page.width(), title, date.toString(ShortDateFormat()));
            painter.save();
            painter.translate(kTextInsetMm * mm, textTop - i * bodyHeight);
            // A line starting at this page's foot is the next page's first: the clip ends a
            // device unit short of it, or the line would be written here too (hidden by the
            // clip, but still in the file's text).
            text.drawContents(&painter, QRectF(0, i * bodyHeight, textWidth, bodyHeight - 1));
            painter.restore();
        }
        painter.end();
        ShowMsg(job.CompletionText(), mbOk);
    }
}
