/*
 * Walks a window's visible widgets and collects layout faults as text. A fault is a text needing
 * more pixels than its control gives it, an item-view cell cut off, a scroll area that scrolls
 * sideways without a bar, or a child leaving its parent or overlapping a sibling. LayoutFaults
 * makes one Check and walks it from the window. For each widget, texts applies the rule for its
 * type; then the visible children are placement-checked, unless a composite Qt control lies on the
 * way down; then the walk recurses into them. An empty list means no fault was found.
 */
#include "support/layout_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>

#include "widgets/backdrop.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

QString NameOf(const QWidget& widget) {
    // The class name comes first and the object name second, so controls that share a class stay
    // apart in a fault even when one has no name.
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()),
                                       widget.objectName());
}

// The text as drawn: without the "&" of an accelerator.
QString Shown(const QString& text) {
    QString shown = text;
    // A doubled ampersand is a literal one, so it is parked before single ones are removed: "&Save
    // && Exit" becomes "Save & Exit".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(u'\x01', u'&');
    return shown;
}

class Check {
  public:
    QStringList faults;

    void fault(const QWidget& widget, const QString& what) {
        faults << NameOf(widget) + ": " + what;
    }

    // A text of `needed` pixels in `room` pixels.
    void fits(const QWidget& widget, const QString& text, int needed, int room) {
        // Only strictly more is a fault; a text needing exactly the room fits.
        if (needed > room) {
            fault(widget,
                  QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room));
        }
    }

    void label(const QLabel& label) {
        // Markup measured with plain font metrics would not match what is drawn, so rich text is
        // skipped, and an empty label has nothing to measure.
        if (label.text().isEmpty() || label.textFormat() == Qt::RichText ||
            (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()))) {
            return;
        }
        const QFontMetrics metrics = label.fontMetrics();
        // Only a label with a buddy treats "&" as a mnemonic; without one the ampersand is drawn
        // as it stands.
        const QString text = label.buddy() != nullptr ? Shown(label.text()) : label.text();
        // contentsRect leaves out only the frame, so the label's margin is taken off every side
        // here.
        QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
        int flags = static_cast<int>(label.alignment());
        if (const auto* outlined = qobject_cast<const OutlinedLabel*>(&label)) {
            // The face leaves room for the shadow; a wrapped text that needs more lines than
            // the label holds is cut at its bottom edge.
            room = outlined->faceRect();
            flags = outlined->layoutFlags();
        }
        if (label.wordWrap()) {
            for (const QString& word :
                 text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                fits(label, word, metrics.horizontalAdvance(word), room.width());
            }
            // A word cannot be broken by wrapping, so each one must fit the width on its own line.
            const QRect needed = metrics.boundingRect(room, flags | Qt::TextWordWrap, text);
            // Up to one descent of overrun is let pass: with a room of 40 and a descent of 4, a
            // needed height of 44 passes and 45 fails.
            if (needed.height() > room.height() + metrics.descent()) {
                fault(label, QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                 .arg(text)
                                 .arg(needed.height())
                                 .arg(room.height()));
            }
            return;
        }
        // Without wrapping, each line of the text must fit the width on its own; height is not
        // checked.
        for (const QString& line : text.split(u'\n')) {
            fits(label, line, metrics.horizontalAdvance(line), room.width());
        }
    }

    // An image button's caption begins with blanks that leave room for the glyph: its words
    // must start after the glyph and end on the button.
    void imageButton(const ImageButton& button) {
        // Trimming drops the leading blanks that hold the glyph's place, leaving only the visible
        // words.
        const QString words = Shown(button.text()).trimmed();
        if (!button.captionShown() || words.isEmpty()) return;
        const QRect caption = button.captionRect();
        // QRect's right edge is inclusive, so right()+1 is where the caption ends; it must not
        // pass the button's width.
        fits(button, words, caption.right() + 1, button.width());
        // A glyphRight of zero or less means there is no glyph to stay clear of.
        if (button.glyphRight() > 0 && caption.left() < button.glyphRight()) {
            fault(button, QStringLiteral("\"%1\" starts at %2 px, over its glyph (to %3 px)")
                              .arg(words)
                              .arg(caption.left())
                              .arg(button.glyphRight()));
        }
    }

    void button(const QAbstractButton& button) {
        if (button.text().isEmpty()) return;
        // The size hint's width stands for what the text needs; the actual width is the room.
        fits(button, Shown(button.text()), button.sizeHint().width(), button.width());
    }

    void comboBox(const QComboBox& box) {
        // The option is filled as the box fills it for painting, so the style reports the same
        // edit field.
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.editable = box.isEditable();
        option.frame = box.hasFrame();
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, &box);
        // Each item shows in the box once chosen; the box draws its text 2 px in.
        for (int item = 0; item < box.count(); ++item) {
            const QString text = box.itemText(item);
            fits(box, text, box.fontMetrics().horizontalAdvance(text) + 2, field.width());
        }
    }

    void lineEdit(const QLineEdit& edit) {
        const QString text = edit.displayText();
        if (text.isEmpty()) return;
        // The edit's contents rectangle less its text margins and its 2-pixel inner margin.
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.rect = edit.contentsRect();
        // The frame width is set only for a framed edit, since the contents rectangle is reduced
        // by it.
        option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, &edit)
                                           : 0;
        const QRect contents =
            edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
        const QMargins margins = edit.textMargins();
        // For example, contents of 100 px with text margins of 3 and 3 leave 100 − 6 − 4 = 90 px.
        const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
        fits(edit, text, edit.fontMetrics().horizontalAdvance(text), room);
    }

    // Every cell in sight, with the room its delegate asks for.
    void itemView(const QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        if (model == nullptr) return;
        const QRect sight = view.viewport()->rect();
        for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
            for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view.rootIndex());
                const QRect cell = view.visualRect(index);
                // An invalid rectangle belongs to a hidden row or column; cells outside the
                // viewport cannot be seen and are skipped.
                if (!cell.isValid() || !sight.intersects(cell)) continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                QStyleOptionViewItem option;
                // The option is filled as a view would fill it for painting, with the display
                // feature set, so the delegate's hint counts the text.
                option.initFrom(view.viewport());
                option.font = view.font();
                option.rect = cell;
                option.features = QStyleOptionViewItem::HasDisplay;
                const int needed =
                    view.itemDelegateForIndex(index)->sizeHint(option, index).width();
                // A cell reaching past the sight is scrolled to with the scroll bar, if the
                // list shows one.
                const bool scrollable = view.horizontalScrollBar()->isVisible();
                // Without a scroll bar only the visible part counts: a cell from −10 to 109 in a
                // sight of 0 to 99 gets qMin(109,99) − qMax(−10,0) + 1 = 100 px.
                const int room = scrollable
                                     ? cell.width()
                                     : qMin(cell.right(), sight.right()) - qMax(cell.left(), 0) + 1;
                fits(view, text, needed, room);
            }
        }
    }

    void sideways(const QAbstractScrollArea& area) {
        const QScrollBar* bar = area.horizontalScrollBar();
        // A range above zero means the contents are wider than the view; with the bar hidden, the
        // hidden part cannot be reached.
        if (bar->maximum() > bar->minimum() && !bar->isVisible()) {
            fault(area, QStringLiteral("scrolls %1 px sideways without a scroll bar")
                            .arg(bar->maximum() - bar->minimum()));
        }
    }

    void texts(const QWidget& widget) {
        // The first cast that matches picks the one text rule, so ImageButton is tried ahead of
        // the general button and label types.
        if (const auto* image = qobject_cast<const ImageButton*>(&widget)) {
            imageButton(*image);
        } else if (const auto* text = qobject_cast<const QLabel*>(&widget)) {
            label(*text);
        } else if (const auto* pressed = qobject_cast<const QAbstractButton*>(&widget)) {
            button(*pressed);
        } else if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
            comboBox(*box);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
            lineEdit(*edit);
        }
        // These two checks do not depend on the text rule, and a list view gets both because it is
        // an item view and a scroll area.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) itemView(*view);
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&widget)) sideways(*area);
    }

    // A widget that paints nothing of its own: an empty label.
    static bool Blank(const QWidget& widget) {
        const auto* label = qobject_cast<const QLabel*>(&widget);
        // A label that shows a pixmap paints something and still takes part in the overlap check.
        return label != nullptr && label->text().isEmpty() && label->pixmap().isNull();
    }

    // The controls laid on one widget: inside it, and apart from one another.
    void placement(const QWidget& parent, const QList<const QWidget*>& children) {
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QWidget& child = *children[i];
            // The parent's rect is in its own coordinates and the child's geometry is in the
            // parent's, so the two compare directly; widgets that MayOverlap accepts are left out.
            if (!parent.rect().contains(child.geometry()) && !MayOverlap(&child)) {
                const QRect g = child.geometry();
                fault(child, QStringLiteral("(%1,%2 %3x%4) reaches out of %5")
                                 .arg(g.x())
                                 .arg(g.y())
                                 .arg(g.width())
                                 .arg(g.height())
                                 .arg(NameOf(parent)));
            }
            if (MayOverlap(&child) || Blank(child)) continue;
            // Starting at i + 1 checks each pair once and reports the fault on the earlier child.
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QWidget& other = *children[j];
                if (MayOverlap(&other) || Blank(other)) continue;
                if (child.geometry().intersects(other.geometry())) {
                    fault(child, QStringLiteral("overlaps %1").arg(NameOf(other)));
                }
            }
        }
    }

    // Qt's composite controls lay out their own parts (a combo box's arrow, a spin box's
    // edit, a scroll area's viewport): their texts count, their placement is Qt's.
    static bool Composite(const QWidget& widget) {
        return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
               qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
               qobject_cast<const QComboBox*>(&widget) != nullptr;
    }

    void walk(const QWidget& widget, bool placed) {
        texts(widget);
        QList<const QWidget*> shown;
        for (const QObject* object : widget.children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            // A child that is a window has its own screen geometry, and a hidden child cannot
            // clash with anything, so both are left out.
            if (child == nullptr || child->isWindow() || !child->isVisible()) continue;
            shown << child;
        }
        // Once placement is off it stays off for every descendant, so the inner parts of
        // composites have only their texts checked.
        const bool own = placed && !Composite(widget);
        if (own) placement(widget, shown);
        for (const QWidget* child : shown) walk(*child, own);
    }
};

}  // namespace

QStringList LayoutFaults(const QWidget& window) {
    Check check;
    // The root starts as placed, so its direct children are checked against it.
    check.walk(window, true);
    return check.faults;
}
