/*
 * Implements the journal window, a book-styled dialog that shows one entry of the user's journal
 * at a time in a rich text editor. Its behaviour follows the journal table's state. In browse the
 * editor is read-only and entries are chosen with Prev, Next or the date drop-down; in insert or
 * edit the format bar appears and Save, Cancel and Spell are enabled. Callbacks on the table's
 * data source reload the text and date after each move and redo the buttons after each state
 * change. Bookmarks for the first, last and current entries decide whether Prev and Next can move,
 * and they are widened as entries are added or deleted.
 */
#include "journal/journal_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTextEdit>

#include "data/notices_held.h"
#include "data/record_book.h"
#include "journal/format_bar.h"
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
// All buttons in the bottom row share this top edge, height and caption size (see MakeButton).
constexpr int kButtonTop = 406;
constexpr int kButtonHeight = 32;
constexpr int kButtonFontSize = 13;
// Keys that change the text, and so start changing an entry that is only shown.
bool ChangesText(const QKeyEvent& key) {
    // Paste and cut count as text changes whatever keys trigger them.
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut)) return true;
    // Any other key held with Control, Alt or Meta does not count, such as Ctrl+C or
    // Alt+Backspace. Shift alone is not in the mask, so Shift+A produces printable text and
    // counts.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return true;
        default:
            // Any other key counts when its text starts with a printable character. Arrows and
            // function keys produce no text, so they leave a shown entry alone.
            return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

}  // namespace

JournalWindow::JournalWindow(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("OPENBOOK")),
      book_(book),
      host_(host),
      journal_source_(book.JournalTable()),
      table_(book.JournalTable()),
      JournalTitleLabel(new OutlinedLabel(this)),
      JournalLabel(new QLabel(this)),
      JournalOfLabel(new QLabel(this)),
      PagePanel(new QFrame(this)),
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
      EditPanel(new FormatBar(*RichEdit, *commands_, PagePanel)),
      spell_marks_(nullptr) {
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

    RichEdit->setObjectName("RichEdit");
    RichEdit->setFrameShape(QFrame::NoFrame);
    RichEdit->setFont(DesignFont(QStringLiteral("Arial"), 16, false));
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setAcceptRichText(true);
    RichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window filters the editor's keys so that typing into a shown entry starts changing it
    // (see eventFilter).
    RichEdit->installEventFilter(this);
    connect(RichEdit, &QTextEdit::customContextMenuRequested, this, [this](QPoint at) {
        // The menu comes from the text commands, deletes itself when closed, and opens at the
        // click point mapped from viewport to screen coordinates.
        QMenu* menu = commands_->ContextMenu(RichEdit, at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(RichEdit->viewport()->mapToGlobal(at));
    });
    // Spell marks are created on the configured editor and commands, and are switched on only
    // while editing (see UpdateJournalButtons).
    spell_marks_ = new SpellMarks(*RichEdit, *commands_, host.Env());

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setGeometry(41, 87, 413, 59);
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(1);
    NoDataLabel->setText(LoadStr(SJournalNoDataLine1) + '\n' + LoadStr(SJournalNoDataLine2));
    // The no-entries message takes the editor's place when there is nothing to show (see
    // UpdateTextVisibility).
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
    // Tag 0 moves back and tag 1 moves forward; the table's move callback then updates the marks,
    // the date and the text.
    connect(PrevBtn, &ImageButton::clicked, this, [this] { PrevNextClick(0); });
    connect(NextBtn, &ImageButton::clicked, this, [this] { PrevNextClick(1); });
    DateSelector->setObjectName("DateSelector");
    DateSelector->setGeometry(75, 333, 88, 22);
    // A 13-pixel face leaves no room for a four-digit year beside the arrow here.
    DateSelector->setFont(DesignFont(QStringLiteral("Arial"), 11, false));
    DateSelector->setToolTip(LoadStr(SDateSelectorHint));
    DateSelector->setCursor(Qt::PointingHandCursor);
    // Only user picks move the table, because filling or setting the drop-down from code does not
    // emit activated.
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
        // With widget context, these keys work only while the editor has focus.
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
        // After a redo the bar is refreshed so it shows the format the redo brought back.
        EditPanel->UpdateControls();
    });

    // Opening: the user's title, the marks of the first and last entry, on the first.
    UpdateTextVisibility();
    JournalLabel->setText(
        FmtLoadStr(SUserPossessive,
                   {QString::fromStdString(book.UserTable().FieldByName("User").AsString())}));
    // Visiting the last row and then the first records both end marks and leaves the table on the
    // first entry, which becomes current.
    table_.Last();
    last_mark_ = table_.Bookmark();
    table_.First();
    first_mark_ = table_.Bookmark();
    current_mark_ = first_mark_;
    FollowTable();
    FillDateSelector();
    ShowEntry();
    UpdateEntryButtons();
    UpdateJournalButtons();
}

ImageButton* JournalWindow::MakeButton(const char* name, int caption, int x, int width, int glyph,
                                      int hoverGlyph) {
    // Places a glyph button in the bottom row at x with the given width; caption is a string
    // resource id.
    ImageButton* button = MakeGlyphButton(this, name, caption, kButtonFontSize, glyph, hoverGlyph);
    button->setGeometry(x, kButtonTop, width, kButtonHeight);
    return button;
}

void JournalWindow::Execute(data::RecordBook& book, WindowHost& host) {
    JournalWindow form(book, host);
    // The window is registered as the journal's feature window while it runs. The local struct's
    // destructor clears the registration when Execute exits, also on an exception.
    host.SetFeatureWindow(Opener::Journal, &form);
    struct Unregister {
        WindowHost& host;
        ~Unregister() { host.SetFeatureWindow(Opener::Journal, nullptr); }
    } unregister{host};
    ExecWithoutWallpaper(form, host);
}

void JournalWindow::showEvent(QShowEvent* event) {
    // When shown, the format bar and buttons are brought in line with the editor and table as they
    // are now.
    SkinnedDialog::showEvent(event);
    EditPanel->UpdateControls();
    UpdateJournalButtons();
}

void JournalWindow::FollowTable() {
    // A null field means the table moved or reloaded, which runs TableMoved; a change to the Date
    // field only updates the drop-down. The returned handles are kept in data_change_ and
    // state_change_.
    data_change_ = journal_source_.OnDataChange([this](const data::Field* field) {
        if (field == nullptr) {
            TableMoved();
        } else if (field->FieldName() == "Date") {
            ShowDate(*field);
        }
    });
    // Any state change, such as to browse, edit or insert, redoes the window's buttons and the
    // editor's mode.
    state_change_ = journal_source_.OnStateChange([this] { UpdateJournalButtons(); });
}

// On a move to another entry (or the same one reloaded): the current mark follows it, and
// the date drop-down and the text show it.
void JournalWindow::TableMoved() {
    // Outside browse, while an entry is being added or changed, the marks and the date stay as
    // they are. The text is reloaded in every case.
    if (table_.State() == data::DataSetState::kBrowse) {
        current_mark_ = table_.Bookmark();
        UpdateEntryButtons();
        ShowDate(table_.FieldByName("Date"));
    }
    ShowEntry();
}

// The drop-down lists the stored entries; a date it does not list (that of an entry being
// added) shows as its placeholder, since a list without editing shows only its items.
void JournalWindow::ShowDate(const data::Field& date) {
    // A dated field shows its date as placeholder text and selects the item whose data is that day
    // number. findData gives -1 for a date that is not listed, and index -1 shows the placeholder;
    // for example, a new entry's date is not yet in the list, so the box shows it as a
    // placeholder.
    const bool dated = date.Value().IsDate();
    DateSelector->setPlaceholderText(
        dated ? ToQDate(date.Value().AsDate()).toString(ShortDateFormat()) : QString());
    DateSelector->setCurrentIndex(dated ? DateSelector->findData(date.Value().AsDate().day) : -1);
}

void JournalWindow::ShowEntry() {
    // With an empty table and nothing being added, an empty memo is loaded instead of reading
    // Memo. The cursor then goes to the start of the text.
    LoadMemo(*RichEdit->document(), table_.IsEmpty() && !table_.InEditOrInsert()
                                        ? std::string()
                                        : table_.FieldByName("Memo").AsString());
    RichEdit->moveCursor(QTextCursor::Start);
}

void JournalWindow::FillDateSelector() {
    // Rebuilds the list from every row of the table. Each item's text is the short date format,
    // and its data is the engine day number that DateSelectorChange and ShowDate look up.
    DateSelector->clear();
    const data::NoticesHeld kept(table_, data::NoticesHeld::Row::kKeep);
    for (table_.First(); !table_.Eof(); table_.Next()) {
        const engine::Date date = table_.FieldByName("Date").Value().AsDate();
        DateSelector->addItem(ToQDate(date).toString(ShortDateFormat()), date.day);
    }
}

void JournalWindow::DateSelectorChange(int index) {
    // Ignores a cleared selection and any pick while an entry is being added or changed. Otherwise
    // it looks up the entry by (user, day number), and the move callback shows it.
    if (index < 0 || table_.State() != data::DataSetState::kBrowse) return;
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    table_.FindKey({user, engine::Date{DateSelector->itemData(index).toInt()}});
}

void JournalWindow::UpdateJournalButtons() {
    const bool editing = table_.InEditOrInsert();
    // While editing, the bar sits at the top of the page and the editor moves below it. With the
    // 222-pixel page and the bar's 33 pixels, the editor is 189 pixels high starting at y 33.
    EditPanel->setVisible(editing);
    const int barHeight = editing ? EditPanel->height() : 0;
    RichEdit->setGeometry(0, barHeight, PagePanel->width(), PagePanel->height() - barHeight);
    RichEdit->setReadOnly(!editing);
    spell_marks_->setActive(editing);
    repaint();
    // New is enabled only in browse, and Edit also needs an entry. Delete and Print copy Edit's
    // enabled state, so they have the same needs.
    NewBtn->setEnabled(!editing);
    EditBtn->setEnabled(!editing && !table_.IsEmpty());
    SpellBtn->setEnabled(editing);
    CancelBtn->setEnabled(editing);
    OkBtn->setEnabled(editing);
    DelBtn->setEnabled(EditBtn->isEnabled());
    PrintBtn->setEnabled(EditBtn->isEnabled());
    // Exit and the date drop-down wait for browse, so neither can be used while an entry is open.
    const bool browsing = table_.State() == data::DataSetState::kBrowse;
    ExitBtn->setEnabled(browsing);
    DateSelector->setEnabled(browsing);
    UpdateEntryButtons();
}

void JournalWindow::UpdateEntryButtons() {
    const bool browsing = table_.State() == data::DataSetState::kBrowse;
    // Prev needs a current mark after the first, and Next one before the last; marks are compared
    // by order. Both buttons stay off outside browse.
    PrevBtn->setEnabled(browsing && current_mark_ > first_mark_);
    NextBtn->setEnabled(browsing && current_mark_ < last_mark_);
}

void JournalWindow::WidenMarks() {
    // The current row becomes the current mark and stretches the end marks. An empty first mark,
    // meaning nothing was stored, is taken over, and a mark before the first or after the last
    // replaces that end; for example, a new entry whose mark sorts before the first becomes the
    // first.
    current_mark_ = table_.Bookmark();
    if (first_mark_.empty() || current_mark_ < first_mark_) first_mark_ = current_mark_;
    if (current_mark_ > last_mark_) last_mark_ = current_mark_;
}

void JournalWindow::UpdateTextVisibility() {
    // The text shows when there are entries or one is being added; otherwise the no-entries
    // message shows.
    const bool text = !table_.IsEmpty() || table_.InEditOrInsert();
    RichEdit->setVisible(text);
    NoDataLabel->setVisible(!text);
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    // A key that changes text on a shown entry starts an edit before the editor handles the key.
    // The base filter's result is returned, so the key still reaches the editor.
    if (watched == RichEdit && event->type() == QEvent::KeyPress &&
        ChangesText(*static_cast<QKeyEvent*>(event))) {
        EditBtnClick();
    }
    return SkinnedDialog::eventFilter(watched, event);
}

bool JournalWindow::DateTaken(QDate date) {
    const data::NoticesHeld kept(table_, data::NoticesHeld::Row::kKeep);
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    // Reports whether FindKey finds (user, date) for the current user; the date prompt asks this
    // before it accepts a new entry.
    return table_.FindKey({user, ToEngineDate(date)});
}

void JournalWindow::NewBtnClick() {
    // Works only from browse, and a cancelled prompt leaves the table untouched. The new row gets
    // the chosen date and the current user's number before its text is shown.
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
    // An edit starts only on a stored entry in browse. In any other state the call just moves
    // focus to the editor, so calls from the key filter during an edit change nothing else.
    if (table_.State() == data::DataSetState::kBrowse && !table_.IsEmpty()) table_.Edit();
    RichEdit->setFocus();
}

void JournalWindow::OkBtnClick() {
    if (!table_.InEditOrInsert()) return;
    // Whether this was an insert is read before Post, because the answer is needed afterwards.
    const bool added = table_.State() == data::DataSetState::kInsert;
    // The editor's document is written into Memo before posting.
    table_.FieldByName("Memo").SetValue(MemoOf(*RichEdit->document()));
    table_.Post();
    // Only a new entry changes the set of dates, so only then are the marks widened, the list
    // rebuilt and the new row shown as current.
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
    // Discards the pending row, then redoes the buttons and text visibility; an abandoned first
    // entry brings back the no-entries message.
    table_.Cancel();
    UpdateJournalButtons();
    NewBtn->setFocus();
    UpdateTextVisibility();
}

void JournalWindow::DelBtnClick() {
    // Asks first; answering No leaves everything unchanged.
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) return;
    // Records whether the deleted entry held an end mark. Such an end moves to the row the table
    // is on after the delete, and WidenMarks then makes that row current; deleting the only entry
    // gives both ends the same mark.
    const bool wasFirst = current_mark_ == first_mark_;
    const bool wasLast = current_mark_ == last_mark_;
    table_.Delete();
    if (wasFirst) first_mark_ = table_.Bookmark();
    if (wasLast) last_mark_ = table_.Bookmark();
    WidenMarks();
    UpdateTextVisibility();
    // The date list is rebuilt without the deleted date, and the move handler shows the new
    // current entry.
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
    // Tag 0 goes back one entry; any other tag goes forward one.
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
    // Acts only with an entry open: Yes saves it and No discards it, so the table is back in
    // browse before the window closes.
    if (!table_.InEditOrInsert()) return;
    if (ShowMsg(LoadStr(SSaveChangesQuestion), mbYes | mbNo) == idYes) {
        OkBtnClick();
    } else {
        CancelBtnClick();
    }
}

void JournalWindow::keyPressEvent(QKeyEvent* event) {
    // While editing, Escape ends the edit through the save question and the window stays open.
    // Otherwise Escape goes to the dialog's own handling.
    if (event->key() == Qt::Key_Escape && table_.InEditOrInsert()) {
        FormCloseQuery();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

void JournalWindow::done(int result) {
    // Every closing path runs through done, so an open entry is saved or discarded before the
    // dialog finishes.
    FormCloseQuery();
    SkinnedDialog::done(result);
}
