/*
 * Spell-checks a rich-text editor in two ways, against a SpellChecker opened from the resource and
 * user folders. RunSpellCheck runs a modal dialog over the document from its start. Each word that
 * is neither ignored nor known is either replaced at once by an earlier Change All choice, or
 * selected in the editor and shown in its paragraph with suggestions. Each button then resumes the
 * search after that word until none is left. SpellMarks, a syntax highlighter on the same
 * document, underlines unknown words while active and adds suggestions, Add and Ignore to the
 * editor's context menu through TextCommands. Both share WordPattern and ReplaceWord, so they
 * agree on what a word is.
 */
#include "journal/spell_check.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "journal/text_commands.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/string_res.h"

namespace {

constexpr int kSuggestionsShown = 10;

// A word: letters with inner apostrophes ("don't").
const QRegularExpression& WordPattern() {
    // Digits and other punctuation end a word, and a trailing apostrophe is not part of it, so
    // "dogs'" is checked as "dogs".
    static const QRegularExpression pattern(QStringLiteral("\\p{L}+(?:['\\x{2019}]\\p{L}+)*"));
    return pattern;
}

// Replaces the selected word in the format of its first letter, so that the text around it
// keeps its formatting.
void ReplaceWord(QTextCursor& word, const QString& replacement) {
    // A cursor selecting only the word's first character; its charFormat is the format of the
    // character before its position, which is that letter.
    QTextCursor first(word.document());
    first.setPosition(word.selectionStart());
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    word.insertText(replacement, first.charFormat());
}

// The spell dialog: one modal run over the text from its start.
class SpellDialog : public QDialog {
  public:
    SpellDialog(QTextEdit& editor, SpellChecker& checker)
        : QDialog(&editor), editor_(editor), checker_(checker) {
        setObjectName("SpellCheckDialog");
        setWindowTitle(LoadStr(SSpellCaption));
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(LoadStr(SNotInDictionary), this), 0, 0);
        sentence_->setObjectName("SentenceLabel");
        sentence_->setWordWrap(true);
        sentence_->setTextFormat(Qt::RichText);
        sentence_->setMinimumWidth(320);
        grid->addWidget(sentence_, 1, 0, 1, 2);
        grid->addWidget(new QLabel(LoadStr(SChangeToLabel), this), 2, 0);
        change_to_->setObjectName("ChangeToEdit");
        grid->addWidget(change_to_, 3, 0);
        grid->addWidget(new QLabel(LoadStr(SSuggestionsLabel), this), 4, 0);
        suggestions_->setObjectName("SuggestionList");
        grid->addWidget(suggestions_, 5, 0, 6, 1);
        // Picking a suggestion copies it into the Change To field, so Change always takes its text
        // from change_to_.
        connect(suggestions_, &QListWidget::currentTextChanged, change_to_, &QLineEdit::setText);
        const auto button = [&](const char* name, int text, int row, auto action) {
            auto* pushButton = new QPushButton(LoadStr(text), this);
            pushButton->setObjectName(name);
            // Without this, a button that takes focus becomes the default button and Enter would
            // press it.
            pushButton->setAutoDefault(false);
            grid->addWidget(pushButton, row, 1);
            connect(pushButton, &QPushButton::clicked, this, action);
        };
        button("ChangeBtn", SSpellChangeBtn, 3, [this] { Change(false); });
        button("ChangeAllBtn", SChangeAllBtn, 4, [this] { Change(true); });
        button("IgnoreBtn", SIgnoreBtn, 5, [this] { NextWord(); });
        button("IgnoreAllBtn", SIgnoreAllBtn, 6, [this] {
            ignored_.insert(word_.selectedText());
            NextWord();
        });
        button("AddBtn", SAddWordBtn, 7, [this] { Add(); });
        button("CancelBtn", SCancelBtn, 8, [this] { reject(); });
    }

    // Finds the first unknown word; true when there is one to ask about.
    bool Start() { return FindUnknown(0); }

  private:
    bool FindUnknown(int from) {
        QTextDocument& document = *editor_.document();
        // Searching from a cursor resumes after its selection, or after a replacement's end once
        // ReplaceWord has cleared it, so a replaced word is not found again.
        for (QTextCursor found = document.find(WordPattern(), from); !found.isNull();
             found = document.find(WordPattern(), found)) {
            const QString word = found.selectedText();
            // Both checks match the exact spelling, so "Teh" and "teh" are ignored or changed
            // separately.
            if (ignored_.contains(word) || checker_.Known(word)) continue;
            if (const auto change = change_all_.constFind(word); change != change_all_.cend()) {
                ReplaceWord(found, *change);
                continue;
            }
            Show(found);
            return true;
        }
        return false;
    }

    void Show(const QTextCursor& word) {
        word_ = word;
        editor_.setTextCursor(word);
        const QTextBlock block = word.block();
        const int at = word.selectionStart() - block.position();
        const QString text = block.text();
        const int length = word.selectionEnd() - word.selectionStart();
        // Each piece is HTML-escaped, so markup-like characters in the entry show as typed inside
        // the rich-text label.
        sentence_->setText(text.left(at).toHtmlEscaped() + "<b><font color=red>" +
                           text.mid(at, length).toHtmlEscaped() + "</font></b>" +
                           text.mid(at + length).toHtmlEscaped());
        suggestions_->clear();
        suggestions_->addItems(checker_.Suggestions(word.selectedText(), kSuggestionsShown));
        if (suggestions_->count() > 0) {
            suggestions_->setCurrentRow(0);
        } else {
            // With no suggestions the field holds the word itself, so Change then leaves the text
            // as it was.
            change_to_->setText(word.selectedText());
        }
    }

    void Change(bool all) {
        const QString replacement = change_to_->text();
        // The mapping must be stored before ReplaceWord, because afterwards word_ has no selection
        // and selectedText would be empty.
        if (all) change_all_.insert(word_.selectedText(), replacement);
        ReplaceWord(word_, replacement);
        NextWord();
    }

    void Add() {
        const QString word = word_.selectedText();
        // Answering No keeps the dialog on the same word.
        if (ShowMsg(FmtLoadStr(SAddWordQuestion, {word}), mbYes | mbNo) != idYes) return;
        checker_.AddToUserList(word);
        NextWord();
    }

    void NextWord() {
        // The search continues from the word's end, or from the replacement's end after a change.
        // The dialog closes as accepted when no unknown word is left.
        if (!FindUnknown(word_.selectionEnd())) accept();
    }

    QTextEdit& editor_;
    SpellChecker& checker_;
    QTextCursor word_;
    // Ignore All and Change All choices last only for this dialog run.
    QSet<QString> ignored_;
    QHash<QString, QString> change_all_;
    QLabel* sentence_ = new QLabel(this);
    QLineEdit* change_to_ = new QLineEdit(this);
    QListWidget* suggestions_ = new QListWidget(this);
};

}  // namespace

void RunSpellCheck(QTextEdit& editor, const ProgramEnv& env) {
    std::unique_ptr<SpellChecker> checker =
        SpellChecker::Open(env.ResourceFolder(), env.UserFolder());
    if (!checker) {
        ShowMsg(LoadStr(SDictionaryNotFound), mbOk);
        return;
    }
    SpellDialog dialog(editor, *checker);
    // When the text has no unknown word, no dialog and no message is shown.
    if (dialog.Start()) dialog.exec();
}

SpellMarks::SpellMarks(QTextEdit& editor, TextCommands& commands, const ProgramEnv& env)
    : QSyntaxHighlighter(editor.document()),
      checker_(SpellChecker::Open(env.ResourceFolder(), env.UserFolder())) {
    // Without a dictionary no menu source is installed, and setActive and highlightBlock do
    // nothing, so no underlines ever appear.
    if (!checker_) return;
    commands.SetSuggestionSource([this, &editor](QMenu& menu, QPoint at) {
        if (!active_ || editor.isReadOnly()) return;
        QTextCursor word = editor.cursorForPosition(at);
        word.select(QTextCursor::WordUnderCursor);
        const QString text = word.selectedText();
        // WordUnderCursor can select punctuation or digits; the pattern check keeps the menu to
        // actual words.
        if (text.isEmpty() || !WordPattern().match(text).hasMatch() || !Unknown(text)) return;
        const QStringList suggestions = checker_->Suggestions(text, kSuggestionsShown);
        if (suggestions.isEmpty()) menu.addAction(LoadStr(SSuggestionsNone))->setEnabled(false);
        for (const QString& suggestion : suggestions) {
            QObject::connect(menu.addAction(suggestion), &QAction::triggered, &editor,
                             [word, suggestion]() mutable { ReplaceWord(word, suggestion); });
        }
        menu.addSeparator();
        QAction* add = menu.addAction(LoadStr(SAddToDictionaryMenu));
        add->setObjectName("AddToDictionaryAction");
        QObject::connect(add, &QAction::triggered, this, [this, text] {
            if (ShowMsg(FmtLoadStr(SAddWordQuestion, {text}), mbYes | mbNo) != idYes) return;
            checker_->AddToUserList(text);
            // Rehighlighting removes the underline from every occurrence of the added word.
            rehighlight();
        });
        QAction* ignore = menu.addAction(LoadStr(SIgnoreMenu));
        ignore->setObjectName("IgnoreAction");
        QObject::connect(ignore, &QAction::triggered, this, [this, text] {
            // Words ignored here last for this highlighter's lifetime and are separate from the
            // dialog's list.
            ignored_.insert(text);
            rehighlight();
        });
        menu.addSeparator();
    });
}

bool SpellMarks::Unknown(const QString& word) const {
    // Callers must check checker_ first, because it is dereferenced here without a test.
    return !ignored_.contains(word) && !checker_->Known(word);
}

SpellMarks::~SpellMarks() = default;

void SpellMarks::setActive(bool active) {
    if (active == active_ || !checker_) return;
    active_ = active;
    // Rehighlighting both paints and clears, since highlightBlock applies no format while
    // inactive.
    rehighlight();
}

void SpellMarks::highlightBlock(const QString& text) {
    if (!active_ || !checker_) return;
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wavy.setUnderlineColor(Qt::red);
    for (auto words = WordPattern().globalMatch(text); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        if (Unknown(word.captured())) {
            // QRegularExpression reports positions as qsizetype, while setFormat takes int offsets
            // within this block.
            setFormat(static_cast<int>(word.capturedStart()),
                      static_cast<int>(word.capturedLength()), wavy);
        }
    }
}
