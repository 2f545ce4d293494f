// Spell checking of the journal's text: the spell dialog that walks the text from its start
// (the word in its sentence, up to 10 suggestions, Change, Change All, Ignore, Ignore All,
// Add after a confirmation, Cancel; no message at the end), and, while an entry is being
// added or changed, unknown words underlined with a red wavy line and their suggestions on
// top of the text's context menu, with "Add to Dictionary" (the user's list, after the same
// question as the dialog's Add) and "Ignore" (for as long as the window is open).
#pragma once

#include <QSet>
#include <QSyntaxHighlighter>
#include <memory>

#include "journal/spell_checker.h"

class ProgramEnv;
class QTextEdit;
class TextCommands;

// Checks the editor's text; "Dictionary not found" when the folder has no "English.DCT".
void RunSpellCheck(QTextEdit& editor, const ProgramEnv& env);

// Underlines unknown words while active; does nothing without a dictionary.
class SpellMarks : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    // Marks the editor's document and offers suggestions in the commands' context menu.
    SpellMarks(QTextEdit& editor, TextCommands& commands, const ProgramEnv& env);
    ~SpellMarks() override;

    void setActive(bool active);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    // Neither known to the dictionary nor ignored.
    bool Unknown(const QString& word) const;

    std::unique_ptr<SpellChecker> checker_;
    QSet<QString> ignored_;
    bool active_ = false;
};
