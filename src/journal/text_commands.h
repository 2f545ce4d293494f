// What the journal does to the text in its editor beyond typing: the character styles,
// font, size and colour of the selection, bullets, paragraph alignment and indents, tab
// stops, find and replace, and the text's context menu offering them. Commands that change
// the text first ask the window to start changing the entry (`beginChange`), so that they
// work on an entry that is only being shown, as typing does.
#pragma once

#include <QObject>
#include <QTextCharFormat>
#include <functional>

class QMenu;
class QTextEdit;

class TextCommands : public QObject {
    Q_OBJECT
  public:
    enum class Style { Bold, Italic, Underline };

    TextCommands(QTextEdit& editor, std::function<void()> beginChange);

    bool HasStyle(Style style) const;
    void SetStyle(Style style, bool on);
    void ToggleStyle(Style style);
    void SetFontFamily(const QString& family);
    void SetPointSize(double points);
    void SetColor(const QColor& color);
    void ToggleBullet();

    // The small dialogs; each works on the selection or the paragraphs it touches.
    void FontDialog();
    void ParagraphDialog();
    void TabsDialog();
    void FindDialog();
    void ReplaceDialog();

    // Finds the next occurrence after the cursor, from the start when there is none after
    // it; selects it and returns whether there was one.
    bool FindNext(const QString& text);
    // Replaces the selection when it is `text`, then finds the next one.
    bool ReplaceNext(const QString& text, const QString& replacement);
    // Replaces every occurrence in one undo step; returns how many there were.
    int ReplaceAll(const QString& text, const QString& replacement);

    // The context menu of the text; the spell checker adds its suggestions on top when it
    // has any for the word at `position` (in the editor's coordinates).
    QMenu* ContextMenu(QWidget* parent, QPoint position);
    void SetSuggestionSource(std::function<void(QMenu&, QPoint)> source) {
        suggestions_ = std::move(source);
    }

  signals:
    // The selection's format may have changed.
    void formatChanged();

  private:
    void Merge(const QTextCharFormat& format);

    QTextEdit& editor_;
    std::function<void()> begin_change_;
    std::function<void(QMenu&, QPoint)> suggestions_;
};
