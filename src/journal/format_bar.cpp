/*
 * Builds the formatting bar over the journal's editor, with font and size drop-downs, a hidden
 * colour drop-down, style toggles and clipboard and history buttons, all at fixed pixel positions.
 * Formatting controls act through the shared TextCommands object, and clipboard, undo and redo act
 * on the QTextEdit directly; each user action then returns focus to the editor. UpdateControls
 * runs on every cursor, selection, undo or redo availability and format change, and copies the
 * format at the cursor back into the controls. The style buttons' event filter records each
 * button's checked state on mouse press, and the click handler uses that state to choose between
 * on and off.
 */
#include "journal/format_bar.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "formats/rich_text.h"

namespace {

// All buttons share one top edge and size. With a 23-pixel width, the constructor's x positions
// 259, 282, 305 and 328 sit edge to edge, while the steps from 328 to 357 and from 403 to 432
// leave a 6-pixel gap between groups.
constexpr int kBarButtonTop = 5;
constexpr QSize kBarButtonSize(23, 22);
// UpdateControls finds the cursor's size in this list by the text SizeText produces, so each entry
// must be written the way SizeText writes numbers.
const QStringList kFontSizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                "20", "22", "24", "26", "28", "36", "48", "72"};

// The colours of the colour drop-down, in its order.
const std::pair<const char*, QColor> kColors[] = {{"Black", Qt::black},
                                                  {"Maroon", QColor(128, 0, 0)},
                                                  {"Green", QColor(0, 128, 0)},
                                                  {"Olive", QColor(128, 128, 0)},
                                                  {"Navy", QColor(0, 0, 128)},
                                                  {"Purple", QColor(128, 0, 128)},
                                                  {"Teal", QColor(0, 128, 128)},
                                                  {"Gray", QColor(128, 128, 128)},
                                                  {"Silver", QColor(192, 192, 192)},
                                                  {"Red", Qt::red},
                                                  {"Lime", Qt::green},
                                                  {"Yellow", Qt::yellow},
                                                  {"Blue", Qt::blue},
                                                  {"Fuchsia", Qt::magenta},
                                                  {"Aqua", Qt::cyan},
                                                  {"White", Qt::white}};

enum class Pictogram { Cut, Copy, Paste };

// The small pictures of the format bar's clipboard buttons, drawn so that they need no font.
QIcon BarIcon(Pictogram kind) {
    // The pixmap is 16 by 16 and transparent, so only the strokes show on the button.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    switch (kind) {
        case Pictogram::Cut:
            painter.drawLine(QPointF(4, 1), QPointF(11, 11));
            painter.drawLine(QPointF(12, 1), QPointF(5, 11));
            painter.drawEllipse(QPointF(4, 13), 2.2, 2.2);
            painter.drawEllipse(QPointF(12, 13), 2.2, 2.2);
            break;
        case Pictogram::Copy:
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(1.5, 1.5, 8, 10));
            painter.drawRect(QRectF(6.5, 4.5, 8, 10));
            break;
        case Pictogram::Paste:
            painter.setBrush(QColor(205, 170, 110));
            painter.drawRect(QRectF(2.5, 2.5, 11, 12.5));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(5.5, 1, 5, 3));
            painter.drawRect(QRectF(5, 6, 6.5, 7));
            break;
    }
    return QIcon(picture);
}

// Uses up to four significant digits and drops trailing zeros: 12.0 gives "12" and 10.5 gives
// "10.5", matching how the size list writes its entries.
QString SizeText(double points) {
    return QString::number(points, 'g', 4);
}

}  // namespace

// Every child is created in the initialiser list with the bar as parent, so Qt deletes them along
// with the bar.
FormatBar::FormatBar(QTextEdit& editor, TextCommands& commands, QWidget* parent)
    : QFrame(parent),
      editor_(editor),
      commands_(commands),
      FontNameCombo(new QFontComboBox(this)),
      FontSizeCombo(new QComboBox(this)),
      ColorCombo(new QComboBox(this)),
      BoldButton(MakeButton("BoldButton", QStringLiteral("B"), 259)),
      ItalicButton(MakeButton("ItalicButton", QStringLiteral("I"), 282)),
      UnderlineButton(MakeButton("UnderlineButton", QStringLiteral("U"), 305)),
      ColorButton(MakeButton("ColorButton", QStringLiteral("A"), 328)),
      CutButton(MakeButton("CutButton", QString(), 357)),
      CopyButton(MakeButton("CopyButton", QString(), 380)),
      PasteButton(MakeButton("PasteButton", QString(), 403)),
      UndoButton(MakeButton("UndoButton", QString::fromUtf8("\u21b6"), 432)),
      RedoButton(MakeButton("RedoButton", QString::fromUtf8("\u21b7"), 455)) {
    setObjectName("EditPanel");
    setGeometry(0, 0, 496, 33);
    setStyleSheet(QStringLiteral("QFrame#EditPanel { background: #ece9d8; }"));
    FontNameCombo->setObjectName("FontNameCombo");
    FontNameCombo->setGeometry(3, 4, 191, 24);
    // Combos take focus only on a click and MakeButton's buttons never take it, so keyboard focus
    // normally stays in the editor.
    FontNameCombo->setFocusPolicy(Qt::ClickFocus);
    FontSizeCombo->setObjectName("FontSizeCombo");
    FontSizeCombo->setGeometry(195, 4, 50, 24);
    // The size box is editable so a size outside the list can be typed; the activated handler
    // reads the typed text as a number.
    FontSizeCombo->setEditable(true);
    FontSizeCombo->addItems(kFontSizes);
    FontSizeCombo->setFocusPolicy(Qt::ClickFocus);
    ColorCombo->setObjectName("ColorCombo");
    ColorCombo->setGeometry(252, 4, 99, 24);
    for (const auto& [name, color] : kColors) {
        QPixmap swatch(12, 12);
        swatch.fill(color);
        // Each item stores its colour as item data, which the activation handler and
        // ColorButtonClick's findData read back.
        ColorCombo->addItem(QIcon(swatch), QString::fromLatin1(name), color);
    }
    // The colour drop-down stays hidden until the colour button opens it, and closes again after a
    // pick or when the bar hides.
    ColorCombo->hide();

    QFont bold = BoldButton->font();
    bold.setBold(true);
    BoldButton->setFont(bold);
    QFont italic = ItalicButton->font();
    italic.setItalic(true);
    ItalicButton->setFont(italic);
    QFont underline = UnderlineButton->font();
    underline.setUnderline(true);
    UnderlineButton->setFont(underline);
    ColorButton->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    CutButton->setIcon(BarIcon(Pictogram::Cut));
    CopyButton->setIcon(BarIcon(Pictogram::Copy));
    PasteButton->setIcon(BarIcon(Pictogram::Paste));

    const std::pair<QToolButton*, TextCommands::Style> styles[] = {
        {BoldButton, TextCommands::Style::Bold},
        {ItalicButton, TextCommands::Style::Italic},
        {UnderlineButton, TextCommands::Style::Underline}};
    // Bold, italic and underline are made checkable and watched by the event filter for their
    // state at mouse press. Each click passes that button's own style to StyleButtonClick.
    for (const auto& [button, style] : styles) {
        button->setCheckable(true);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this,
                [this, which = style] { StyleButtonClick(which); });
    }

    // After a user pick, the family is applied, focus goes back to the editor so typing continues
    // there, and the controls are refreshed.
    connect(FontNameCombo, &QComboBox::activated, this, [this] {
        commands_.SetFontFamily(FontNameCombo->currentFont().family());
        editor_.setFocus();
        UpdateControls();
    });
    connect(FontSizeCombo, &QComboBox::activated, this, [this] {
        // The box's text is read as points, so a typed size works the same way as a listed one.
        commands_.SetPointSize(FontSizeCombo->currentText().toDouble());
        editor_.setFocus();
        UpdateControls();
    });
    connect(ColorButton, &QToolButton::clicked, this, &FormatBar::ColorButtonClick);
    // Applies the stored colour of the picked item, then hides the drop-down again.
    connect(ColorCombo, &QComboBox::activated, this, [this](int index) {
        commands_.SetColor(ColorCombo->itemData(index).value<QColor>());
        ColorCombo->hide();
        editor_.setFocus();
    });
    connect(CutButton, &QToolButton::clicked, &editor_, &QTextEdit::cut);
    connect(CopyButton, &QToolButton::clicked, &editor_, &QTextEdit::copy);
    connect(PasteButton, &QToolButton::clicked, &editor_, &QTextEdit::paste);
    connect(UndoButton, &QToolButton::clicked, &editor_, &QTextEdit::undo);
    // Redo refreshes the controls right away so they show the format the redo brought back.
    connect(RedoButton, &QToolButton::clicked, this, [this] {
        editor_.redo();
        UpdateControls();
    });
    // The bar starts hidden; JournalWindow shows it only while an entry is being added or changed.
    hide();

    // The controls are refreshed on a change of cursor format, selection, or undo or redo
    // availability, and on a format change from the commands.
    connect(&editor_, &QTextEdit::currentCharFormatChanged, this, [this] { UpdateControls(); });
    connect(&editor_, &QTextEdit::selectionChanged, this, [this] { UpdateControls(); });
    connect(&editor_, &QTextEdit::undoAvailable, this, [this] { UpdateControls(); });
    connect(&editor_, &QTextEdit::redoAvailable, this, [this] { UpdateControls(); });
    connect(&commands_, &TextCommands::formatChanged, this, [this] { UpdateControls(); });
}

// Makes a flat tool button that never takes focus, placed at x on the shared top edge with the bar
// as parent.
QToolButton* FormatBar::MakeButton(const char* name, const QString& text, int x) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setGeometry(QRect(QPoint(x, kBarButtonTop), kBarButtonSize));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

void FormatBar::UpdateControls() {
    // The style buttons follow the commands' own answer for the cursor or selection. Font family
    // and size come from the editor's current character format.
    BoldButton->setChecked(commands_.HasStyle(TextCommands::Style::Bold));
    ItalicButton->setChecked(commands_.HasStyle(TextCommands::Style::Italic));
    UnderlineButton->setChecked(commands_.HasStyle(TextCommands::Style::Underline));
    const QTextCharFormat format = editor_.currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    {
        // Signals are blocked while the family follows the cursor, so the combo sends no change
        // notifications for a change the user did not make.
        const QSignalBlocker quiet(FontNameCombo);
        // A format with no families falls back to the editor's own font family.
        FontNameCombo->setCurrentFont(
            QFont(families.isEmpty() ? editor_.font().family() : families.first()));
    }
    // A size of zero or less means the format sets none. In that case the default, kept in half
    // points, is halved to get points.
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : formats::kDefaultHalfPoints / 2.0;
    // A size that is not in the list leaves no item chosen and clears the edit text. For example,
    // 13 points gives "13", findText returns -1, and the box is blanked instead of showing an old
    // size.
    const int size = FontSizeCombo->findText(SizeText(points));
    FontSizeCombo->setCurrentIndex(size);
    if (size < 0) FontSizeCombo->setEditText(QString());
    // Paste and cut need a writable editor. Copy needs only a selection, so it also works on an
    // entry that is only shown.
    const bool writable = !editor_.isReadOnly();
    const bool selected = editor_.textCursor().hasSelection();
    PasteButton->setEnabled(writable && editor_.canPaste());
    // Undo and redo follow the document's own history.
    UndoButton->setEnabled(editor_.document()->isUndoAvailable());
    RedoButton->setEnabled(editor_.document()->isRedoAvailable());
    CutButton->setEnabled(writable && selected);
    CopyButton->setEnabled(selected);
}

void FormatBar::StyleButtonClick(TextCommands::Style style) {
    // style_press_ holds the button's checked state from before this click, so the style is set to
    // the opposite of what the button showed; a button that was down turns its style off.
    commands_.SetStyle(style, !style_press_);
    UpdateControls();
}

void FormatBar::ColorButtonClick() {
    // Text with no foreground brush counts as black. A colour not in the list gives index -1,
    // which leaves no item selected.
    const QTextCharFormat format = editor_.currentCharFormat();
    const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                    : format.foreground().color();
    const int index = ColorCombo->findData(color);
    ColorCombo->setCurrentIndex(index);
    // Showing, focusing and opening the list together means one click on the colour button goes
    // straight to choosing.
    ColorCombo->show();
    ColorCombo->setFocus();
    ColorCombo->showPopup();
}

bool FormatBar::eventFilter(QObject* watched, QEvent* event) {
    // A mouse press reaches the filter before the click toggles a checkable button, so isChecked
    // still returns the old state that StyleButtonClick relies on. The event then passes on
    // unchanged.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == BoldButton || watched == ItalicButton || watched == UnderlineButton)) {
        style_press_ = static_cast<QToolButton*>(watched)->isChecked();
    }
    return QFrame::eventFilter(watched, event);
}

void FormatBar::hideEvent(QHideEvent* event) {
    // Closes the colour drop-down together with the bar, so it is not left open over the editor
    // once editing ends.
    ColorCombo->hide();
    QFrame::hideEvent(event);
}
