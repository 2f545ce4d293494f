/*
 * Measures contrast of control states from rendered pixels: Luminance and ContrastRatio follow the
 * WCAG relative-luminance formula, and MarkContrast compares two grabs of one window rectangle
 * taken without and with a mark. Measure switches a control into each state, grabs its rectangle
 * fixed beforehand after pending events have run, and adds a fault line to its list when the ratio
 * falls below the threshold; for buttons it sets the states back. StateContrastFaults walks the
 * window's visible buttons and selectable item views through one Measure and returns its faults.
 */
#include "support/state_contrast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QEnterEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "widgets/image_button.h"

namespace {

double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        // Each sRGB channel is turned into linear light, then weighted by how bright each primary
        // looks; white gives 1, black 0.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Where the control lies in the window, fixed before a change that might move it in its
// layout.
QRect PlaceOf(QWidget& window, const QWidget& control) {
    return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

// What the window shows at the place right now.
QImage Rendered(QWidget& window, const QRect& place) {
    QApplication::processEvents();
    // Pending repaints run first so the grab shows the state just set; RGB32 makes pixel reads
    // compare colour alone.
    return window.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
}

QString NameOf(const QWidget& widget) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()),
                                       widget.objectName());
}

class Measure {
  public:
    explicit Measure(QWidget& window) : window_(window) {}
    QStringList faults;

    void expect(const QWidget& control, const QString& what, double contrast, double least) {
        if (contrast < least) {
            // For example, a ratio of 2.345 against 4.5 reads "2.35 : 1, needs 4.5 : 1".
            faults << QStringLiteral("%1: %2 stands out %3 : 1, needs %4 : 1")
                          .arg(NameOf(control), what)
                          .arg(contrast, 0, 'f', 2)
                          .arg(least, 0, 'f', 1);
        }
    }

    // The tick or the dot: the control rendered unchosen, then chosen.
    void choice(QAbstractButton& button) {
        const bool wasChecked = button.isChecked();
        const bool exclusive = button.autoExclusive();
        QButtonGroup* group = button.group();
        // Exclusivity is switched off because Qt ignores unchecking the checked button of an
        // exclusive group or auto-exclusive set, which would make both renderings the same.
        const bool groupExclusive = group != nullptr && group->exclusive();
        if (group != nullptr) group->setExclusive(false);
        button.setAutoExclusive(false);
        const QRect place = PlaceOf(window_, button);
        button.setChecked(false);
        const QImage without = Rendered(window_, place);
        button.setChecked(true);
        const QImage with = Rendered(window_, place);
        // State and exclusivity are set back before the caption is measured, so that runs in the
        // control's own checked state.
        button.setChecked(wasChecked);
        button.setAutoExclusive(exclusive);
        if (group != nullptr) group->setExclusive(groupExclusive);
        const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
        expect(button, radio ? QStringLiteral("the chosen dot") : QStringLiteral("the tick"),
               MarkContrast(without, with), kMarkContrast);
        // The caption over the board: rendered with it and without it.
        const QString caption = button.text();
        button.setText(QString());
        const QImage bare = Rendered(window_, place);
        button.setText(caption);
        expect(button, QStringLiteral("the caption"), MarkContrast(bare, Rendered(window_, place)),
               kTextContrast);
    }

    // The caption over the button's board: enabled with the pointer away and over it, and
    // disabled.
    void caption(ImageButton& button) {
        const bool wasEnabled = button.isEnabled();
        const QRect place = PlaceOf(window_, button);
        struct State {
            bool enabled;
            bool hovered;
            const char* what;
        };
        // Each state is grabbed twice, caption hidden and shown, so only the caption's pixels
        // differ between the two grabs.
        for (const State state :
             {State{true, false, "the caption"}, State{true, true, "the caption under the pointer"},
              State{false, false, "the disabled caption"}}) {
            button.setEnabled(state.enabled);
            Hover(button, state.hovered);
            button.setCaptionShown(false);
            const QImage without = Rendered(window_, place);
            button.setCaptionShown(true);
            const QImage with = Rendered(window_, place);
            expect(button, QString::fromLatin1(state.what), MarkContrast(without, with),
                   kTextContrast);
        }
        // Leaves the pointer away and the enabled state as found; the caption is shown again, as
        // it had to be for this method to run.
        Hover(button, false);
        button.setEnabled(wasEnabled);
    }

    static void Hover(ImageButton& button, bool over) {
        if (over) {
            // Synthetic enter and leave events change the hover look without moving the real
            // pointer.
            const QPointF inside(1, 1);
            QEnterEvent enter(inside, inside, button.mapToGlobal(inside));
            QApplication::sendEvent(&button, &enter);
        } else {
            QEvent away(QEvent::Leave);
            QApplication::sendEvent(&button, &away);
        }
    }

    // The first row's text while it is selected, over the selection's colour: the
    // commonest pixel of the row.
    void selection(QAbstractItemView& view) {
        // No model or no rows: nothing to measure.
        if (view.model() == nullptr || view.model()->rowCount() == 0) return;
        const QModelIndex first = view.model()->index(0, 0);
        // Makes the first row current and selects it whole before the pixels are read.
        view.setCurrentIndex(first);
        view.selectionModel()->select(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
        QRect row = view.visualRect(first);
        for (int column = 1; column < view.model()->columnCount(); ++column) {
            row = row.united(view.visualRect(view.model()->index(0, column)));
        }
        // Clipped to the viewport; a row scrolled out of sight leaves nothing and is skipped.
        row = row.intersected(view.viewport()->rect());
        if (row.isEmpty()) return;
        const QRect place(view.viewport()->mapTo(&window_, row.topLeft()), row.size());
        const QImage shown = window_.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        QImage plain(shown.size(), QImage::Format_RGB32);
        // A flat image of the commonest pixel is taken as the selection colour, so every text
        // pixel counts as changed against it.
        plain.fill(Commonest(shown));
        expect(view, QStringLiteral("the selected row's text"), MarkContrast(plain, shown),
               kTextContrast);
    }

  private:
    // Sorts all pixels and finds the longest run of equal values; ties keep the smaller value, and
    // an empty image gives 0.
    static QRgb Commonest(const QImage& image) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            pixels.insert(pixels.end(), line, line + image.width());
        }
        std::sort(pixels.begin(), pixels.end());
        QRgb best = 0;
        size_t bestRun = 0;
        for (size_t start = 0; start < pixels.size();) {
            size_t end = start;
            while (end < pixels.size() && pixels[end] == pixels[start]) ++end;
            if (end - start > bestRun) {
                bestRun = end - start;
                best = pixels[start];
            }
            start = end;
        }
        return best;
    }

    QWidget& window_;
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double MarkContrast(const QImage& without, const QImage& with) {
    double strongest = 1;
    // Renderings of different sizes cannot be compared pixel by pixel and count as no contrast.
    if (without.size() != with.size()) return 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb before = without.pixel(x, y);
            const QRgb after = with.pixel(x, y);
            // Only the colour bytes are compared; the top byte of a QRgb is alpha.
            if ((before & 0xffffff) != (after & 0xffffff)) {
                strongest = std::max(strongest, ContrastRatio(QColor(before), QColor(after)));
            }
        }
    }
    return strongest;
}

QStringList StateContrastFaults(QWidget& window) {
    Measure measure(window);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Hidden controls are skipped; among buttons, only image buttons with a shown, non-blank
        // caption, tick boxes and radio buttons are measured.
        if (!button->isVisible()) continue;
        if (auto* image = qobject_cast<ImageButton*>(button)) {
            if (image->captionShown() && !image->text().trimmed().isEmpty())
                measure.caption(*image);
        } else if (qobject_cast<QCheckBox*>(button) != nullptr ||
                   qobject_cast<QRadioButton*>(button) != nullptr) {
            measure.choice(*button);
        }
    }
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        // Views that allow no selection have no selected row to measure.
        if (view->isVisible() && view->selectionMode() != QAbstractItemView::NoSelection) {
            measure.selection(*view);
        }
    }
    return measure.faults;
}
