/*
 * Carries out the editor's formatting, paragraph, tab and search commands, and builds the context
 * menu that offers them. Every command that alters the text or its format calls begin_change_
 * before editing. Character formats go through Merge, which applies only the properties set on a
 * fresh format to the current selection. Formatting commands end by emitting formatChanged. The
 * dialogs are modal and local to their method, and the find and replace dialogs stay open, calling
 * FindNext, ReplaceNext and ReplaceAll on each button press.
 */
#include "journal/text_commands.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>

#include "kit/message_dialog.h"
#include "kit/string_res.h"

namespace {

// Margins, indents and tab stops are stored in pixels but shown in inches, converted both ways at
// this ratio. For example, a 48-pixel margin shows as 0.50.
constexpr double kPixelsPerInch = 96.0;

QDoubleSpinBox* InchBox(QWidget* parent, const char* name, double pixels) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // The spin box clamps a value from the document that lies beyond ten inches either way.
    box->setRange(-10, 10);
    box->setSingleStep(0.25);
    box->setDecimals(2);
    box->setValue(pixels / kPixelsPerInch);
    return box;
}

// A dialog with a form of rows and Ok and Cancel.
QDialogButtonBox* OkCancel(QDialog& dialog, QFormLayout& form) {
    // The buttons become the form's last row. Ok accepts and Cancel rejects, either of which ends
    // the caller's exec.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
    return buttons;
}

}  // namespace

// Parenting to the editor means Qt deletes this object together with the editor it refers to.
TextCommands::TextCommands(QTextEdit& editor, std::function<void()> beginChange)
    : QObject(&editor), editor_(editor), begin_change_(std::move(beginChange)) {}

bool TextCommands::HasStyle(Style style) const {
    const QTextCharFormat format = editor_.currentCharFormat();
    switch (style) {
        case Style::Bold:
            // Any weight from DemiBold up counts as bold, so semi-bold text reads as on and a
            // toggle turns it to Normal.
            return format.fontWeight() >= QFont::DemiBold;
        case Style::Italic:
            return format.fontItalic();
        case Style::Underline:
            return format.fontUnderline();
    }
    return false;
}

void TextCommands::SetStyle(Style style, bool on) {
    // Only the one property set here is merged, so the selection's other attributes stay as they
    // are.
    QTextCharFormat format;
    switch (style) {
        case Style::Bold:
            format.setFontWeight(on ? QFont::Bold : QFont::Normal);
            break;
        case Style::Italic:
            format.setFontItalic(on);
            break;
        case Style::Underline:
            format.setFontUnderline(on);
            break;
    }
    Merge(format);
}

void TextCommands::ToggleStyle(Style style) {
    // The toggle decides from the editor's current character format, so a mixed selection is
    // turned all on or all off together.
    SetStyle(style, !HasStyle(style));
}

void TextCommands::SetFontFamily(const QString& family) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    Merge(format);
}

void TextCommands::SetPointSize(double points) {
    // Zero or negative sizes are ignored before any change is begun.
    if (points <= 0) return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    Merge(format);
}

void TextCommands::SetColor(const QColor& color) {
    QTextCharFormat format;
    format.setForeground(color);
    Merge(format);
}

void TextCommands::Merge(const QTextCharFormat& format) {
    // begin_change_ runs before the format is applied, so the window is already changing the entry
    // when the document changes.
    begin_change_();
    editor_.mergeCurrentCharFormat(format);
    emit formatChanged();
}

void TextCommands::ToggleBullet() {
    begin_change_();
    QTextCursor cursor = editor_.textCursor();
    // The edit block makes adding or removing the list a single undo step.
    cursor.beginEditBlock();
    // When the cursor's block is already in a list, every selected block is removed from it;
    // otherwise the selected blocks become a new disc list.
    if (QTextList* list = cursor.currentList()) {
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setObjectIndex(-1);
        // The walk runs from the block holding the selection's start to the last block that begins
        // at or before its end, so any paragraph the selection touches at all is included.
        for (QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
             block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
            list->remove(block);
            QTextCursor at(block);
            QTextBlockFormat format = block.blockFormat();
            // Each block's own indent is cleared after it leaves the list, so the paragraph does
            // not stay indented by itself.
            format.setIndent(0);
            at.setBlockFormat(format);
        }
    } else {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        // With indent 1, the new list starts one indent step in from the margin.
        bullets.setIndent(1);
        cursor.createList(bullets);
    }
    cursor.endEditBlock();
    emit formatChanged();
}

void TextCommands::FontDialog() {
    bool chosen = false;
    // The dialog starts from the font at the cursor. On cancel, chosen stays false and nothing
    // changes.
    const QFont font = QFontDialog::getFont(&chosen, editor_.currentFont(), &editor_);
    if (!chosen) return;
    QTextCharFormat format;
    // The family and the point size are also set explicitly, so they are always merged. pointSizeF
    // is negative for a pixel-sized font, which is why a non-positive size is skipped.
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    format.setFontFamilies({font.family()});
    if (font.pointSizeF() > 0) format.setFontPointSize(font.pointSizeF());
    Merge(format);
}

void TextCommands::ParagraphDialog() {
    // The dialog shows the cursor's block, but on Ok the values are merged into every block the
    // selection touches.
    const QTextBlockFormat current = editor_.textCursor().blockFormat();
    QDialog dialog(&editor_);
    dialog.setObjectName("ParagraphDialog");
    dialog.setWindowTitle(LoadStr(SParagraphCaption));
    auto* form = new QFormLayout(&dialog);
    auto* alignment = new QComboBox(&dialog);
    alignment->setObjectName("AlignmentCombo");
    const std::pair<int, Qt::Alignment> choices[] = {{SAlignLeft, Qt::AlignLeft},
                                                     {SAlignCenter, Qt::AlignHCenter},
                                                     {SAlignRight, Qt::AlignRight},
                                                     {SAlignJustify, Qt::AlignJustify}};
    for (const auto& [text, value] : choices) {
        alignment->addItem(LoadStr(text), static_cast<int>(value));
        // An item matches when it shares a bit with the block's alignment, and a later match
        // replaces an earlier one. When nothing matches, the first item stays selected.
        if (current.alignment() & value) alignment->setCurrentIndex(alignment->count() - 1);
    }
    auto* left = InchBox(&dialog, "LeftIndentEdit", current.leftMargin());
    auto* right = InchBox(&dialog, "RightIndentEdit", current.rightMargin());
    auto* first = InchBox(&dialog, "FirstIndentEdit", current.textIndent());
    form->addRow(LoadStr(SAlignmentLabel), alignment);
    form->addRow(LoadStr(SLeftIndentLabel), left);
    form->addRow(LoadStr(SRightIndentLabel), right);
    form->addRow(LoadStr(SFirstIndentLabel), first);
    OkCancel(dialog, *form);
    // Cancel leaves the document untouched; begin_change_ runs only on Ok.
    if (dialog.exec() != QDialog::Accepted) return;
    begin_change_();
    QTextBlockFormat format;
    // Every field is merged, including unchanged ones, so all the touched blocks take the values
    // shown in the dialog.
    format.setAlignment(Qt::Alignment(alignment->currentData().toInt()));
    // Inches go back to pixels, e.g. 0.25 becomes 24.
    format.setLeftMargin(left->value() * kPixelsPerInch);
    format.setRightMargin(right->value() * kPixelsPerInch);
    format.setTextIndent(first->value() * kPixelsPerInch);
    editor_.textCursor().mergeBlockFormat(format);
    emit formatChanged();
}

void TextCommands::TabsDialog() {
    QStringList stops;
    for (const QTextOption::Tab& tab : editor_.textCursor().blockFormat().tabPositions()) {
        // Stops are listed in inches with up to four significant digits, e.g. 96 and 144 pixels
        // show as "1 1.5".
        stops << QString::number(tab.position / kPixelsPerInch, 'g', 4);
    }
    QDialog dialog(&editor_);
    dialog.setObjectName("TabsDialog");
    dialog.setWindowTitle(LoadStr(STabsCaption));
    auto* form = new QFormLayout(&dialog);
    auto* edit = new QLineEdit(stops.join(' '), &dialog);
    edit->setObjectName("TabStopsEdit");
    form->addRow(LoadStr(STabStopsLabel), edit);
    OkCancel(dialog, *form);
    if (dialog.exec() != QDialog::Accepted) return;
    QList<QTextOption::Tab> tabs;
    for (const QString& part : edit->text().split(' ', Qt::SkipEmptyParts)) {
        bool number = false;
        const double inches = part.toDouble(&number);
        // Parts that are not numbers, are not above zero, or are 100 inches or more are dropped
        // without a message.
        if (number && inches > 0 && inches < 100) {
            tabs.append(QTextOption::Tab(inches * kPixelsPerInch, QTextOption::LeftTab));
        }
    }
    // Sorting by position lets the user type the stops in any order.
    std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
        return a.position < b.position;
    });
    // begin_change_ runs whenever the dialog is accepted, even if the stops are unchanged.
    begin_change_();
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    editor_.textCursor().mergeBlockFormat(format);
    emit formatChanged();
}

bool TextCommands::FindNext(const QString& text) {
    if (text.isEmpty()) return false;
    // The search starts after the cursor, or after its selection, with find's default flags, so
    // case is ignored. When nothing is found there, the search starts again from position 0.
    QTextCursor found = editor_.document()->find(text, editor_.textCursor());
    if (found.isNull()) found = editor_.document()->find(text, 0);
    if (found.isNull()) return false;
    editor_.setTextCursor(found);
    return true;
}

bool TextCommands::ReplaceNext(const QString& text, const QString& replacement) {
    QTextCursor cursor = editor_.textCursor();
    // The comparison ignores case, like find, so a match that FindNext selected is replaced even
    // when its capitals differ from text.
    if (!text.isEmpty() && cursor.selectedText().compare(text, Qt::CaseInsensitive) == 0) {
        begin_change_();
        cursor.insertText(replacement);
        editor_.setTextCursor(cursor);
    }
    // Without a matching selection, nothing is replaced and the call only moves on. The result
    // says whether a next occurrence exists, not whether anything was replaced.
    return FindNext(text);
}

int TextCommands::ReplaceAll(const QString& text, const QString& replacement) {
    if (text.isEmpty()) return 0;
    int count = 0;
    QTextCursor edit(editor_.document());
    // Each search continues from the cursor that has just inserted the replacement, so the
    // inserted text is never searched again. One separate cursor brackets the whole loop in a
    // single undo step.
    for (QTextCursor found = editor_.document()->find(text, 0); !found.isNull();
         found = editor_.document()->find(text, found)) {
        // begin_change_ and the edit block start only at the first match, so a text that is absent
        // changes nothing.
        if (count == 0) {
            begin_change_();
            edit.beginEditBlock();
        }
        found.insertText(replacement);
        ++count;
    }
    if (count > 0) edit.endEditBlock();
    return count;
}

void TextCommands::FindDialog() {
    QDialog dialog(&editor_);
    dialog.setObjectName("FindDialog");
    dialog.setWindowTitle(LoadStr(SFindCaption));
    auto* form = new QFormLayout(&dialog);
    // The selected text fills in the search field.
    auto* what = new QLineEdit(editor_.textCursor().selectedText(), &dialog);
    what->setObjectName("FindEdit");
    form->addRow(LoadStr(SFindWhatLabel), what);
    auto* next = new QPushButton(LoadStr(SFindNextBtn), &dialog);
    next->setObjectName("FindNextBtn");
    next->setDefault(true);
    form->addRow(next);
    // The dialog stays open after each search. A miss shows the not-found message and leaves the
    // selection where it was.
    connect(next, &QPushButton::clicked, &dialog, [&] {
        if (!FindNext(what->text())) ShowMsg(FmtLoadStr(SNotFound, {what->text()}), mbOk);
    });
    dialog.exec();
}

void TextCommands::ReplaceDialog() {
    QDialog dialog(&editor_);
    dialog.setObjectName("ReplaceDialog");
    dialog.setWindowTitle(LoadStr(SReplaceCaption));
    auto* form = new QFormLayout(&dialog);
    auto* what = new QLineEdit(editor_.textCursor().selectedText(), &dialog);
    what->setObjectName("FindEdit");
    auto* with = new QLineEdit(&dialog);
    with->setObjectName("ReplaceEdit");
    form->addRow(LoadStr(SFindWhatLabel), what);
    form->addRow(LoadStr(SReplaceWithLabel), with);
    auto* row = new QHBoxLayout;
    auto* next = new QPushButton(LoadStr(SFindNextBtn), &dialog);
    next->setObjectName("FindNextBtn");
    auto* replace = new QPushButton(LoadStr(SReplaceBtn), &dialog);
    replace->setObjectName("ReplaceBtn");
    auto* all = new QPushButton(LoadStr(SReplaceAllBtn), &dialog);
    all->setObjectName("ReplaceAllBtn");
    row->addWidget(next);
    row->addWidget(replace);
    row->addWidget(all);
    form->addRow(row);
    // A replace reports not found when no occurrence remains afterwards, so the message can follow
    // a successful replacement of the last one.
    const auto notFound = [&] { ShowMsg(FmtLoadStr(SNotFound, {what->text()}), mbOk); };
    connect(next, &QPushButton::clicked, &dialog, [&] {
        if (!FindNext(what->text())) notFound();
    });
    connect(replace, &QPushButton::clicked, &dialog, [&] {
        if (!ReplaceNext(what->text(), with->text())) notFound();
    });
    connect(all, &QPushButton::clicked, &dialog, [&] {
        if (ReplaceAll(what->text(), with->text()) == 0) notFound();
    });
    dialog.exec();
}

QMenu* TextCommands::ContextMenu(QWidget* parent, QPoint position) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("TextMenu");
    // The spell checker's items, when a source is set, go at the top of the menu; the caller
    // receives the menu, which parent owns.
    if (suggestions_) suggestions_(*menu, position);
    const bool selected = editor_.textCursor().hasSelection();
    const auto add = [&](int text, bool enabled, std::function<void()> run) {
        QAction* action = menu->addAction(LoadStr(text));
        action->setEnabled(enabled);
        // Using this as the connection's context means an action stops firing once the commands
        // object is gone.
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    // Cut and Paste begin a change because they alter the text, while Copy does not.
    add(SCutMenu, selected, [this] {
        begin_change_();
        editor_.cut();
    });
    add(SCopyMenu, selected, [this] { editor_.copy(); });
    add(SPasteMenu, editor_.canPaste(), [this] {
        begin_change_();
        editor_.paste();
    });
    menu->addSeparator();
    const auto style = [&](int text, Style which) {
        QAction* action = add(text, true, [this, which] { ToggleStyle(which); });
        action->setCheckable(true);
        // Check marks show the format at the moment the menu is built.
        action->setChecked(HasStyle(which));
    };
    style(SBoldMenu, Style::Bold);
    style(SItalicMenu, Style::Italic);
    style(SUnderlineMenu, Style::Underline);
    menu->addSeparator();
    add(SFontMenu, true, [this] { FontDialog(); });
    QAction* bullet = add(SBulletMenu, true, [this] { ToggleBullet(); });
    bullet->setCheckable(true);
    // The check follows whether the cursor's block is in any list, the same test that makes
    // ToggleBullet remove rather than create.
    bullet->setChecked(editor_.textCursor().currentList() != nullptr);
    add(SParagraphMenu, true, [this] { ParagraphDialog(); });
    add(STabsMenu, true, [this] { TabsDialog(); });
    menu->addSeparator();
    add(SFindMenu, true, [this] { FindDialog(); });
    add(SReplaceMenu, true, [this] { ReplaceDialog(); });
    return menu;
}
