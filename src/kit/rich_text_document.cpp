/*
 * Converts between the codec's formats::Document and a QTextDocument. LoadRichText gives each
 * paragraph a block and each run a fragment, and gathers consecutive bullet paragraphs into one
 * disc list. RichTextOf walks blocks and fragments back into paragraphs and runs through
 * formats::AppendRun. Lengths cross at 15 twips per pixel and sizes at two half-points per point,
 * rounded when they go back to integers. LoadMemo and MemoOf wrap the two with the codec's memo
 * reader and RTF writer.
 */
#include "kit/rich_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"

namespace {

// A twip is 1/1440 inch and the editor's pixel is 1/96 inch, so each pixel is 15 twips.
constexpr double kTwipsPerPixel = 15.0;

QTextCharFormat CharFormatOf(const formats::CharFormat& format) {
    QTextCharFormat result;
    if (!format.font->empty()) result.setFontFamilies({QString::fromStdString(format.font)});
    // The codec keeps sizes in half-points: 21 half-points become a 10.5-point font.
    result.setFontPointSize(format.half_points / 2.0);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontUnderline(format.underline);
    if (format.color) {
        result.setForeground(QColor(format.color->red, format.color->green, format.color->blue));
    }
    return result;
}

// Fills every field even where the fragment leaves it unset, because the family and the point size
// fall back to the document's default font.
formats::CharFormat FormatOf(const QTextCharFormat& format, const QFont& defaultFont) {
    formats::CharFormat result;
    const QStringList families = format.fontFamilies().toStringList();
    result.font = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                         : defaultFont.pointSizeF();
    // For example, 10.5 points give 21 half-points. A size that is not positive (pointSizeF gives
    // -1 for a font sized in pixels) takes kDefaultHalfPoints instead.
    result.half_points =
        points > 0 ? static_cast<int>(std::lround(points * 2)) : formats::kDefaultHalfPoints;
    // Any weight from DemiBold up counts as bold, so a semi-bold run is written back as plain
    // bold.
    result.bold = format.fontWeight() >= QFont::DemiBold;
    result.italic = format.fontItalic();
    result.underline = format.fontUnderline();
    // An unset foreground has NoBrush style and leaves the run without a colour.
    if (format.foreground().style() != Qt::NoBrush) {
        const QColor color = format.foreground().color();
        result.color =
            formats::Rgb{static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                         static_cast<uint8_t>(color.blue())};
    }
    return result;
}

Qt::Alignment AlignmentOf(formats::Alignment alignment) {
    switch (alignment) {
        case formats::Alignment::kCenter:
            return Qt::AlignHCenter;
        case formats::Alignment::kRight:
            return Qt::AlignRight;
        case formats::Alignment::kJustify:
            return Qt::AlignJustify;
        case formats::Alignment::kLeft:
            // Falls through to the shared AlignLeft return, which also answers a value outside the
            // enum.
            break;
    }
    return Qt::AlignLeft;
}

formats::Alignment AlignmentOf(Qt::Alignment alignment) {
    // The order of the tests decides mixed flags: HCenter wins over Right. AlignLeft, AlignLeading
    // and no horizontal flag all become kLeft.
    if (alignment & Qt::AlignHCenter) return formats::Alignment::kCenter;
    if (alignment & Qt::AlignRight) return formats::Alignment::kRight;
    if (alignment & Qt::AlignJustify) return formats::Alignment::kJustify;
    return formats::Alignment::kLeft;
}

// Twips are divided by 15, so a 720-twip left indent becomes a 48-pixel margin. The codec gives
// tab stops as positions only, so each one becomes a left tab.
QTextBlockFormat BlockFormatOf(const formats::ParagraphFormat& format) {
    QTextBlockFormat result;
    result.setAlignment(AlignmentOf(format.alignment));
    result.setLeftMargin(format.left_indent / kTwipsPerPixel);
    result.setRightMargin(format.right_indent / kTwipsPerPixel);
    result.setTextIndent(format.first_indent / kTwipsPerPixel);
    QList<QTextOption::Tab> tabs;
    for (int stop : *format.tab_stops)
        tabs.append(QTextOption::Tab(stop / kTwipsPerPixel, QTextOption::LeftTab));
    result.setTabPositions(tabs);
    return result;
}

int Twips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

}  // namespace

// A cleared document still holds one block, which the first paragraph reuses; each later paragraph
// inserts its own block. The result is one block per paragraph, or a single empty block when there
// are no paragraphs.
void LoadRichText(QTextDocument& target, const formats::Document& document) {
    target.clear();
    QTextCursor cursor(&target);
    QTextList* list = nullptr;
    for (size_t i = 0; i < document.paragraphs.size(); ++i) {
        const formats::Paragraph& paragraph = document.paragraphs[i];
        const QTextBlockFormat blockFormat = BlockFormatOf(paragraph.format);
        if (i == 0) {
            cursor.setBlockFormat(blockFormat);
        } else {
            cursor.insertBlock(blockFormat);
        }
        if (paragraph.format.bullet) {
            // The first bullet of a run of bullets creates the list with its block, and later
            // bullets join that list. A non-bullet paragraph ends the run, so the next bullet
            // starts a new list.
            if (list == nullptr) {
                QTextListFormat bullets;
                bullets.setStyle(QTextListFormat::ListDisc);
                bullets.setIndent(1);
                list = cursor.createList(bullets);
            } else {
                list->add(cursor.block());
            }
        } else {
            list = nullptr;
        }
        for (const formats::Run& run : paragraph.runs) {
            const formats::CharFormat& format = run.format;
            // The first block was not made by insertBlock, so its own character format is set here
            // from its first run.
            if (i == 0 && &run == &paragraph.runs.front())
                cursor.setBlockCharFormat(CharFormatOf(format));
            cursor.insertText(QString::fromStdString(run.text), CharFormatOf(format));
        }
    }
    target.setModified(false);
}

formats::Document RichTextOf(const QTextDocument& source) {
    formats::Document document;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        formats::Paragraph paragraph;
        const QTextBlockFormat format = block.blockFormat();
        paragraph.format.alignment = AlignmentOf(format.alignment());
        paragraph.format.left_indent = Twips(format.leftMargin());
        paragraph.format.right_indent = Twips(format.rightMargin());
        paragraph.format.first_indent = Twips(format.textIndent());
        std::vector<int> tabStops;
        for (const QTextOption::Tab& tab : format.tabPositions())
            tabStops.push_back(Twips(tab.position));
        paragraph.format.tab_stops = std::move(tabStops);
        // Only a disc list reads back as a bullet; blocks in a list of any other style become
        // plain paragraphs.
        paragraph.format.bullet = block.textList() != nullptr &&
                                  block.textList()->format().style() == QTextListFormat::ListDisc;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QString text = fragment.fragment().text();
            text.remove(QChar::ObjectReplacementCharacter);  // pictures are not kept
            formats::AppendRun(paragraph, text.toStdString(),
                               FormatOf(fragment.fragment().charFormat(), source.defaultFont()));
        }
        document.paragraphs.push_back(std::move(paragraph));
    }
    // An empty editor holds one empty paragraph, which is no text at all.
    if (document.paragraphs.size() == 1 && document.paragraphs[0].runs.empty() &&
        document.paragraphs[0].format == formats::ParagraphFormat{}) {
        // An empty paragraph with any format of its own, centred for example, is kept so that the
        // format survives.
        document.paragraphs.clear();
    }
    return document;
}

void LoadMemo(QTextDocument& target, const std::string& memo) {
    LoadRichText(target, formats::ReadMemo(memo));
    // The stored text is where editing starts: undo never walks back past it.
    target.clearUndoRedoStacks();
}

std::string MemoOf(const QTextDocument& source) {
    return formats::WriteRtf(RichTextOf(source));
}

// Multiplies by dotsPerInch / 96: at 600 dpi a 48-pixel margin becomes 300 device units, which is
// half an inch either way. A second call would scale the lengths again.
void ScaleBlockLengths(QTextDocument& text, int dotsPerInch) {
    // The memo's lengths are the editor's pixels: 15 twips, 1/96 inch.
    constexpr double kMemoPixelsPerInch = 96.0;
    const double scale = dotsPerInch / kMemoPixelsPerInch;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        format.setTextIndent(format.textIndent() * scale);
        format.setTopMargin(format.topMargin() * scale);
        format.setBottomMargin(format.bottomMargin() * scale);
        // QTextBlock has no setter for its format, so the new format is written back through a
        // cursor on the block.
        QTextCursor(block).setBlockFormat(format);
    }
}
