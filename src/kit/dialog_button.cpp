/*
 * Creates the program's image buttons with a caption, the dialog font and glyphs from the shared
 * ButtonGlyphs sheet, chosen by index as normal, disabled and hover images. Dialog buttons add a
 * fixed height and a width per button. Ok and Cancel also fix their captions and glyphs. Step
 * buttons reuse the up-arrow glyph turned sideways, with no caption.
 */
#include "kit/dialog_button.h"

#include <QTransform>

#include "kit/fonts.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "widgets/image_button.h"

namespace {

constexpr int kButtonHeight = 32;
constexpr int kDialogFontSize = 16;
constexpr int kOkWidth = 62;
constexpr int kCancelWidth = 88;
constexpr int kUpArrowGlyph = 55;

}  // namespace

ImageButton* MakeGlyphButton(QWidget* parent, const char* name, int caption, int pixelSize,
                             int glyph, int hoverGlyph) {
    auto* button = new ImageButton(parent);
    button->setObjectName(name);
    button->setText(LoadStr(caption));
    button->setFont(DesignFont(QStringLiteral("Comic Sans MS"), pixelSize, true));
    button->setGlyphs(ButtonGlyphs().pixmap(glyph), ButtonGlyphs().disabledPixmap(glyph),
                      ButtonGlyphs().pixmap(hoverGlyph));
    return button;
}

ImageButton* MakeDialogButton(QWidget* parent, const char* name, int caption, int width, int glyph,
                              int hoverGlyph) {
    ImageButton* button =
        MakeGlyphButton(parent, name, caption, kDialogFontSize, glyph, hoverGlyph);
    button->resize(width, kButtonHeight);
    return button;
}

ImageButton* MakeStepButton(QWidget* parent, const char* name, StepDirection direction) {
    // A positive angle turns clockwise on screen, so Previous points the arrow left and any other
    // direction points it right.
    const QTransform turn = QTransform().rotate(direction == StepDirection::Previous ? -90 : 90);
    auto* button = new ImageButton(parent);
    button->setObjectName(name);
    button->setGlyphs(ButtonGlyphs().pixmap(kUpArrowGlyph).transformed(turn),
                      ButtonGlyphs().disabledPixmap(kUpArrowGlyph).transformed(turn), QPixmap());
    button->setCaptionShown(false);
    // Refusing focus keeps a click on the arrow from taking focus away from the field being typed
    // in.
    button->setFocusPolicy(Qt::NoFocus);
    // Step buttons are square, as wide as the dialog buttons are high.
    button->resize(kButtonHeight, kButtonHeight);
    return button;
}

ImageButton* MakeOkButton(QWidget* parent, QPoint at) {
    ImageButton* button = MakeDialogButton(parent, "OkBtn", SOkBtn, kOkWidth, 4, 33);
    // Only Ok is made the default button; Cancel is not.
    button->setDefault(true);
    button->move(at);
    return button;
}

ImageButton* MakeCancelButton(QWidget* parent, QPoint at) {
    ImageButton* button = MakeDialogButton(parent, "CancelBtn", SCancelBtn, kCancelWidth, 3, 32);
    button->move(at);
    return button;
}
