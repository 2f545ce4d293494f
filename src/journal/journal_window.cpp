#include "journal/journal_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>

#include "data/notices_held.h"
#include "data/record_book.h"
#include "journal/journal_date_dialog.h"
#include "journal/journal_print_dialog.h"
#include "journal/rich_text_document.h"
#include "journal/spell_check.h"
#include "kit/date_format.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/help_window.h"
#include "kit/modal_window.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr QSize kClientSize(600, 450);
constexpr int kButtonTop = 406;
constexpr int kButtonHeight = 32;
constexpr int kButtonFontSize = 13;
constexpr int kBarButtonTop = 5;
constexpr QSize kBarButtonSize(23, 22);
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

QString SizeText(double points) {
    return QString::number(points, 'g', 4);
}

// Keys that change the text, and so start changing an entry that is only shown.
bool ChangesText(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut)) return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return true;
        default:
            return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

}  // namespace

JournalWindow::JournalWindow(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("OPENBOOK")),
      book_(book),
      host_(host),
      JournalDataSource(book.JournalTable()),
      table_(book.JournalTable()),
      JournalTitleLabel(new OutlinedLabel(this)),
      JournalLabel(new QLabel(this)),
      JournalOfLabel(new QLabel(this)),
      PagePanel(new QFrame(this)),
      EditPanel(new QFrame(PagePanel)),
      FontNameCombo(new QFontComboBox(EditPanel)),
      FontSizeCombo(new QComboBox(EditPanel)),
      ColorCombo(new QComboBox(EditPanel)),
      BoldButton(MakeBarButton("BoldButton", QStringLiteral("B"), 259)),
      ItalicButton(MakeBarButton("ItalicButton", QStringLiteral("I"), 282)),
      UnderlineButton(MakeBarButton("UnderlineButton", QStringLiteral("U"), 305)),
      ColorButton(MakeBarButton("ColorButton", QStringLiteral("A"), 328)),
      CutButton(MakeBarButton("CutButton", QString(), 357)),
      CopyButton(MakeBarButton("CopyButton", QString(), 380)),
      PasteButton(MakeBarButton("PasteButton", QString(), 403)),
      UndoButton(MakeBarButton("UndoButton", QString::fromUtf8("\u21b6"), 432)),
      RedoButton(MakeBarButton("RedoButton", QString::fromUtf8("\u21b7"), 455)),
      RichEdit(new QTextEdit(PagePanel)),
      NoDataLabel(new OutlinedLabel(PagePanel)),
      LinePanel(new QFrame(this)),
      PrevBtn(MakeGlyphButton(this, "PrevBtn", -1, kButtonFontSize, 13, 41)),
      NextBtn(MakeGlyphButton(this, "NextBtn", -1, kButtonFontSize, 14, 42)),
      DateSelector(new QComboBox(this)),
      NewBtn(MakeButton("NewBtn", SNewBtn, 11, 62, 0, 29)),
      EditBtn(MakeButton("EditBtn", SJournalChangeBtn, 74, 85, 1, 31)),
      SpellBtn(MakeButton("SpellBtn", SSpellBtn, 161, 72, 51, 53)),
      DelBtn(MakeButton("DelBtn", SDeleteBtn, 235, 75, 2, 27)),
      OkBtn(MakeButton("OkBtn", SSaveBtn, 312, 64, 4, 33)),
      CancelBtn(MakeButton("CancelBtn", SBookCancelBtn, 378, 75, 3, 32)),
      PrintBtn(MakeButton("PrintBtn", SPrintBtn, 455, 71, 54, 54)),
      ExitBtn(MakeButton("ExitBtn", SCloseExitBtn, 528, 61, 5, 43)),
      commands_(new TextCommands(*RichEdit, [this] { EditBtnClick(); })),
      spellMarks_(nullptr) {
    setObjectName("JournalWindow");
    InstallHelpKey(this, kJournalTopic);
    setWindowTitle(LoadStr(SJournalCaption));

    JournalTitleLabel->setObjectName("JournalTitleLabel");
    JournalTitleLabel->setGeometry(124, 4, 354, 34);
    JournalTitleLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    JournalTitleLabel->setAlignment(Qt::AlignCenter);
    JournalTitleLabel->setExtrudeDepth(2);
    JournalTitleLabel->setText(LoadStr(SJournalCaption));

    const QString aqua = QStringLiteral("color: #00ffff;");
    JournalLabel->setObjectName("JournalLabel");
    JournalLabel->setGeometry(131, 63, 165, 21);
    JournalLabel->setFont(DesignFont(QStringLiteral("Arial"), 16, true));
    JournalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    JournalLabel->setStyleSheet(aqua);
    JournalOfLabel->setObjectName("JournalOfLabel");
    JournalOfLabel->setGeometry(304, 63, 165, 21);
    JournalOfLabel->setFont(JournalLabel->font());
    JournalOfLabel->setStyleSheet(aqua);
    JournalOfLabel->setText(LoadStr(SJournalOfLabel));

    PagePanel->setObjectName("PagePanel");
    PagePanel->setGeometry(50, 98, 496, 222);
    PagePanel->setStyleSheet(QStringLiteral("QFrame#PagePanel { background: white; }"));
    BuildFormatBar();

    RichEdit->setObjectName("RichEdit");
    RichEdit->setFrameShape(QFrame::NoFrame);
    RichEdit->setFont(DesignFont(QStringLiteral("Arial"), 16, false));
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setAcceptRichText(true);
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    RichEdit->installEventFilter(this);
    connect(RichEdit, &QTextEdit::customContextMenuRequested, this, [this](QPoint at) {
        QMenu* menu = commands_->ContextMenu(RichEdit, at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(RichEdit->viewport()->mapToGlobal(at));
    });
    connect(RichEdit, &QTextEdit::currentCharFormatChanged, this,
            [this] { UpdateFormatControls(); });
    connect(RichEdit, &QTextEdit::selectionChanged, this, [this] { UpdateFormatControls(); });
    connect(RichEdit, &QTextEdit::undoAvailable, this, [this] { UpdateFormatControls(); });
    connect(RichEdit, &QTextEdit::redoAvailable, this, [this] { UpdateFormatControls(); });
    connect(commands_, &TextCommands::formatChanged, this, [this] { UpdateFormatControls(); });
    spellMarks_ = new SpellMarks(*RichEdit, *commands_, host.Env());

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setGeometry(41, 87, 413, 59);
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(1);
    NoDataLabel->setText(LoadStr(SJournalNoDataLine1) + '\n' + LoadStr(SJournalNoDataLine2));
    NoDataLabel->hide();

    LinePanel->setObjectName("LinePanel");
    LinePanel->setGeometry(299, 55, 1, 305);
    LinePanel->setStyleSheet(QStringLiteral("background: black;"));
    // The spine runs over the book's picture but under the text, which it would cross.
    LinePanel->stackUnder(PagePanel);

    PrevBtn->setGeometry(43, 329, 32, 32);
    PrevBtn->setToolTip(LoadStr(SPrevEntryHint));
    NextBtn->setGeometry(163, 329, 32, 32);
    NextBtn->setToolTip(LoadStr(SNextEntryHint));
    connect(PrevBtn, &ImageButton::clicked, this, [this] { PrevNextClick(0); });
    connect(NextBtn, &ImageButton::clicked, this, [this] { PrevNextClick(1); });
    DateSelector->setObjectName("DateSelector");
    DateSelector->setGeometry(75, 333, 88, 22);
    // A 13-pixel face leaves no room for a four-digit year beside the arrow here.
    DateSelector->setFont(DesignFont(QStringLiteral("Arial"), 11, false));
    DateSelector->setToolTip(LoadStr(SDateSelectorHint));
    DateSelector->setCursor(Qt::PointingHandCursor);
    connect(DateSelector, &QComboBox::activated, this, &JournalWindow::DateSelectorChange);

    PrintBtn->setFocusPolicy(Qt::NoFocus);
    connect(NewBtn, &ImageButton::clicked, this, &JournalWindow::NewBtnClick);
    connect(EditBtn, &ImageButton::clicked, this, &JournalWindow::EditBtnClick);
    connect(SpellBtn, &ImageButton::clicked, this, &JournalWindow::SpellBtnClick);
    connect(DelBtn, &ImageButton::clicked, this, &JournalWindow::DelBtnClick);
    connect(OkBtn, &ImageButton::clicked, this, &JournalWindow::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &JournalWindow::CancelBtnClick);
    connect(PrintBtn, &ImageButton::clicked, this, &JournalWindow::PrintBtnClick);
    connect(ExitBtn, &ImageButton::clicked, this, &JournalWindow::ExitBtnClick);

    // Editing shortcuts beyond the editor's own; the style shortcuts turn the selection's
    // style around.
    const auto shortcut = [this](const QKeySequence& keys, std::function<void()> run) {
        auto* key = new QShortcut(keys, RichEdit, std::move(run));
        key->setContext(Qt::WidgetShortcut);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B),
             [this] { commands_->ToggleStyle(TextCommands::Style::Bold); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_I),
             [this] { commands_->ToggleStyle(TextCommands::Style::Italic); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_U),
             [this] { commands_->ToggleStyle(TextCommands::Style::Underline); });
    // Undo and redo only change an entry that is being added or changed.
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] {
        if (!RichEdit->isReadOnly()) RichEdit->undo();
    });
    shortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace), [this] {
        if (RichEdit->isReadOnly()) return;
        RichEdit->redo();
        UpdateFormatControls();
    });

    // Opening: the user's title, the marks of the first and last entry, on the first.
    UpdateTextVisibility();
    JournalLabel->setText(
        FmtLoadStr(SUserPossessive,
                   {QString::fromStdString(book.UserTable().FieldByName("User").AsString())}));
    table_.Last();
    lastMark_ = table_.Bookmark();
    table_.First();
    firstMark_ = table_.Bookmark();
    currentMark_ = firstMark_;
    FollowTable();
    FillDateSelector();
    ShowEntry();
    UpdateEntryButtons();
    UpdateJournalButtons();
}

ImageButton* JournalWindow::MakeButton(const char* name, int caption, int x, int width, int glyph,
                                      int hoverGlyph) {
    ImageButton* button = MakeGlyphButton(this, name, caption, kButtonFontSize, glyph, hoverGlyph);
    button->setGeometry(x, kButtonTop, width, kButtonHeight);
    return button;
}

QToolButton* JournalWindow::MakeBarButton(const char* name, const QString& text, int x) {
    auto* button = new QToolButton(EditPanel);
    button->setObjectName(name);
    button->setText(text);
    button->setGeometry(QRect(QPoint(x, kBarButtonTop), kBarButtonSize));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

void JournalWindow::BuildFormatBar() {
    EditPanel->setObjectName("EditPanel");
    EditPanel->setGeometry(0, 0, 496, 33);
    EditPanel->setStyleSheet(QStringLiteral("QFrame#EditPanel { background: #ece9d8; }"));
    FontNameCombo->setObjectName("FontNameCombo");
    FontNameCombo->setGeometry(3, 4, 191, 24);
    FontNameCombo->setFocusPolicy(Qt::ClickFocus);
    FontSizeCombo->setObjectName("FontSizeCombo");
    FontSizeCombo->setGeometry(195, 4, 50, 24);
    FontSizeCombo->setEditable(true);
    FontSizeCombo->addItems(kFontSizes);
    FontSizeCombo->setFocusPolicy(Qt::ClickFocus);
    ColorCombo->setObjectName("ColorCombo");
    ColorCombo->setGeometry(252, 4, 99, 24);
    for (const auto& [name, color] : kColors) {
        QPixmap swatch(12, 12);
        swatch.fill(color);
        ColorCombo->addItem(QIcon(swatch), QString::fromLatin1(name), color);
    }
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
    for (const auto& [button, style] : styles) {
        button->setCheckable(true);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this,
                [this, which = style] { StyleButtonClick(which, stylePress_); });
    }

    connect(FontNameCombo, &QComboBox::activated, this, [this] {
        commands_->SetFontFamily(FontNameCombo->currentFont().family());
        RichEdit->setFocus();
        UpdateFormatControls();
    });
    connect(FontSizeCombo, &QComboBox::activated, this, [this] {
        commands_->SetPointSize(FontSizeCombo->currentText().toDouble());
        RichEdit->setFocus();
        UpdateFormatControls();
    });
    connect(ColorButton, &QToolButton::clicked, this, &JournalWindow::ColorButtonClick);
    connect(ColorCombo, &QComboBox::activated, this, [this](int index) {
        commands_->SetColor(ColorCombo->itemData(index).value<QColor>());
        ColorCombo->hide();
        RichEdit->setFocus();
    });
    connect(CutButton, &QToolButton::clicked, RichEdit, &QTextEdit::cut);
    connect(CopyButton, &QToolButton::clicked, RichEdit, &QTextEdit::copy);
    connect(PasteButton, &QToolButton::clicked, RichEdit, &QTextEdit::paste);
    connect(UndoButton, &QToolButton::clicked, RichEdit, &QTextEdit::undo);
    connect(RedoButton, &QToolButton::clicked, this, [this] {
        RichEdit->redo();
        UpdateFormatControls();
    });
    EditPanel->hide();
}

void JournalWindow::Execute(data::RecordBook& book, WindowHost& host) {
    JournalWindow form(book, host);
    host.SetFeatureWindow(Opener::Journal, &form);
    struct Unregister {
        WindowHost& host;
        ~Unregister() { host.SetFeatureWindow(Opener::Journal, nullptr); }
    } unregister{host};
    ExecWithoutWallpaper(form, host);
}

void JournalWindow::showEvent(QShowEvent* event) {
    SkinnedDialog::showEvent(event);
    UpdateFormatControls();
    UpdateJournalButtons();
}

void JournalWindow::FollowTable() {
    dataChange_ = JournalDataSource.OnDataChange([this](const data::Field* field) {
        if (field == nullptr) {
            TableMoved();
        } else if (field->FieldName() == "Date") {
            ShowDate(*field);
        }
    });
    stateChange_ = JournalDataSource.OnStateChange([this] { UpdateJournalButtons(); });
}

// On a move to another entry (or the same one reloaded): the current mark follows it, and
// the date drop-down and the text show it.
void JournalWindow::TableMoved() {
    if (table_.State() == data::DataSetState::kBrowse) {
        currentMark_ = table_.Bookmark();
        UpdateEntryButtons();
        ShowDate(table_.FieldByName("Date"));
    }
    ShowEntry();
}

// The drop-down lists the stored entries; a date it does not list (that of an entry being
// added) shows as its placeholder, since a list without editing shows only its items.
void JournalWindow::ShowDate(const data::Field& date) {
    const bool dated = date.Value().IsDate();
    DateSelector->setPlaceholderText(
        dated ? ToQDate(date.Value().AsDate()).toString(ShortDateFormat()) : QString());
    DateSelector->setCurrentIndex(dated ? DateSelector->findData(date.Value().AsDate().day) : -1);
}

void JournalWindow::ShowEntry() {
    LoadMemo(*RichEdit->document(), table_.IsEmpty() && !table_.InEditOrInsert()
                                        ? std::string()
                                        : table_.FieldByName("Memo").AsString());
    RichEdit->moveCursor(QTextCursor::Start);
}

void JournalWindow::FillDateSelector() {
    DateSelector->clear();
    const data::NoticesHeld kept(table_, data::NoticesHeld::Row::kKeep);
    for (table_.First(); !table_.Eof(); table_.Next()) {
        const engine::Date date = table_.FieldByName("Date").Value().AsDate();
        DateSelector->addItem(ToQDate(date).toString(ShortDateFormat()), date.day);
    }
}

void JournalWindow::DateSelectorChange(int index) {
    if (index < 0 || table_.State() != data::DataSetState::kBrowse) return;
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    table_.FindKey({user, engine::Date{DateSelector->itemData(index).toInt()}});
}

void JournalWindow::UpdateJournalButtons() {
    const bool editing = table_.InEditOrInsert();
    EditPanel->setVisible(editing);
    if (!editing) ColorCombo->hide();
    const int barHeight = editing ? EditPanel->height() : 0;
    RichEdit->setGeometry(0, barHeight, PagePanel->width(), PagePanel->height() - barHeight);
    RichEdit->setReadOnly(!editing);
    spellMarks_->setActive(editing);
    repaint();
    NewBtn->setEnabled(!editing);
    EditBtn->setEnabled(!editing && !table_.IsEmpty());
    SpellBtn->setEnabled(editing);
    CancelBtn->setEnabled(editing);
    OkBtn->setEnabled(editing);
    DelBtn->setEnabled(EditBtn->isEnabled());
    PrintBtn->setEnabled(EditBtn->isEnabled());
    const bool browsing = table_.State() == data::DataSetState::kBrowse;
    ExitBtn->setEnabled(browsing);
    DateSelector->setEnabled(browsing);
    UpdateEntryButtons();
}

void JournalWindow::UpdateEntryButtons() {
    const bool browsing = table_.State() == data::DataSetState::kBrowse;
    PrevBtn->setEnabled(browsing && currentMark_ > firstMark_);
    NextBtn->setEnabled(browsing && currentMark_ < lastMark_);
}

void JournalWindow::WidenMarks() {
    currentMark_ = table_.Bookmark();
    if (firstMark_.empty() || currentMark_ < firstMark_) firstMark_ = currentMark_;
    if (currentMark_ > lastMark_) lastMark_ = currentMark_;
}

void JournalWindow::UpdateTextVisibility() {
    const bool text = !table_.IsEmpty() || table_.InEditOrInsert();
    RichEdit->setVisible(text);
    NoDataLabel->setVisible(!text);
}

void JournalWindow::UpdateFormatControls() {
    BoldButton->setChecked(commands_->HasStyle(TextCommands::Style::Bold));
    ItalicButton->setChecked(commands_->HasStyle(TextCommands::Style::Italic));
    UnderlineButton->setChecked(commands_->HasStyle(TextCommands::Style::Underline));
    const QTextCharFormat format = RichEdit->currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    {
        const QSignalBlocker quiet(FontNameCombo);
        FontNameCombo->setCurrentFont(
            QFont(families.isEmpty() ? RichEdit->font().family() : families.first()));
    }
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : formats::kDefaultHalfPoints / 2.0;
    const int size = FontSizeCombo->findText(SizeText(points));
    FontSizeCombo->setCurrentIndex(size);
    if (size < 0) FontSizeCombo->setEditText(QString());
    const bool writable = !RichEdit->isReadOnly();
    const bool selected = RichEdit->textCursor().hasSelection();
    PasteButton->setEnabled(writable && RichEdit->canPaste());
    UndoButton->setEnabled(RichEdit->document()->isUndoAvailable());
    RedoButton->setEnabled(RichEdit->document()->isRedoAvailable());
    CutButton->setEnabled(writable && selected);
    CopyButton->setEnabled(selected);
}

void JournalWindow::StyleButtonClick(TextCommands::Style style, bool stylePress) {
    commands_->SetStyle(style, !stylePress);
    UpdateFormatControls();
}

void JournalWindow::ColorButtonClick() {
    const QTextCharFormat format = RichEdit->currentCharFormat();
    const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                    : format.foreground().color();
    const int index = ColorCombo->findData(color);
    ColorCombo->setCurrentIndex(index);
    ColorCombo->show();
    ColorCombo->setFocus();
    ColorCombo->showPopup();
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == BoldButton || watched == ItalicButton || watched == UnderlineButton)) {
        stylePress_ = static_cast<QToolButton*>(watched)->isChecked();
    }
    if (watched == RichEdit && event->type() == QEvent::KeyPress &&
        ChangesText(*static_cast<QKeyEvent*>(event))) {
        EditBtnClick();
    }
    return SkinnedDialog::eventFilter(watched, event);
}

bool JournalWindow::DateTaken(QDate date) {
    const data::NoticesHeld kept(table_, data::NoticesHeld::Row::kKeep);
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    return table_.FindKey({user, ToEngineDate(date)});
}

void JournalWindow::NewBtnClick() {
    if (table_.State() != data::DataSetState::kBrowse) return;
    const std::optional<QDate> date =
        JournalDateDialog::Execute(host_, [this](QDate day) { return DateTaken(day); });
    if (!date) return;
    table_.Insert();
    table_.FieldByName("Date").SetValue(ToEngineDate(*date));
    table_.FieldByName("UserNum").SetValue(book_.UserTable().FieldByName("UserNum").Value());
    UpdateTextVisibility();
    RichEdit->setFocus();
}

void JournalWindow::EditBtnClick() {
    if (table_.State() == data::DataSetState::kBrowse && !table_.IsEmpty()) table_.Edit();
    RichEdit->setFocus();
}

void JournalWindow::OkBtnClick() {
    if (!table_.InEditOrInsert()) return;
    const bool added = table_.State() == data::DataSetState::kInsert;
    table_.FieldByName("Memo").SetValue(MemoOf(*RichEdit->document()));
    table_.Post();
    if (added) {
        WidenMarks();
        UpdateEntryButtons();
        UpdateTextVisibility();
        FillDateSelector();
        TableMoved();
    }
    NewBtn->setFocus();
}

void JournalWindow::CancelBtnClick() {
    table_.Cancel();
    UpdateJournalButtons();
    NewBtn->setFocus();
    UpdateTextVisibility();
}

void JournalWindow::DelBtnClick() {
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) return;
    const bool wasFirst = currentMark_ == firstMark_;
    const bool wasLast = currentMark_ == lastMark_;
    table_.Delete();
    if (wasFirst) firstMark_ = table_.Bookmark();
    if (wasLast) lastMark_ = table_.Bookmark();
    WidenMarks();
    UpdateTextVisibility();
    FillDateSelector();
    TableMoved();
    UpdateJournalButtons();
}

void JournalWindow::SpellBtnClick() {
    RunSpellCheck(*RichEdit, host_.Env());
    RichEdit->setFocus();
}

void JournalWindow::PrintBtnClick() {
    JournalPrintDialog::Execute(book_, host_);
}

void JournalWindow::PrevNextClick(int tag) {
    if (tag == 0) {
        table_.Prior();
    } else {
        table_.Next();
    }
}

void JournalWindow::ExitBtnClick() {
    close();
}

void JournalWindow::FormCloseQuery() {
    if (!table_.InEditOrInsert()) return;
    if (ShowMsg(LoadStr(SSaveChangesQuestion), mbYes | mbNo) == idYes) {
        OkBtnClick();
    } else {
        CancelBtnClick();
    }
}

void JournalWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && table_.InEditOrInsert()) {
        FormCloseQuery();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

void JournalWindow::done(int result) {
    FormCloseQuery();
    SkinnedDialog::done(result);
}
