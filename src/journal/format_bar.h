// The journal's format bar, over the entry's editor while an entry is written: the font, size
// and colour of the text, bold, italic and underline, cut, copy, paste, undo and redo. It
// shows the format at the cursor and what the editor allows now; its controls act on the
// editor through the text commands.
#pragma once

#include <QFrame>

#include "journal/text_commands.h"

class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolButton;

class FormatBar : public QFrame {
    Q_OBJECT
  public:
    FormatBar(QTextEdit& editor, TextCommands& commands, QWidget* parent);

    // Shows the format at the cursor and enables the commands the editor allows now.
    void UpdateControls();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The colour drop-down, opened by the colour button, closes with the bar.
    void hideEvent(QHideEvent* event) override;

  private:
    QToolButton* MakeButton(const char* name, const QString& text, int x);
    void StyleButtonClick(TextCommands::Style style);
    void ColorButtonClick();

    QTextEdit& editor_;
    TextCommands& commands_;
    // Whether the style button pressed last was down when the mouse went down on it.
    bool style_press_ = false;

    QFontComboBox* FontNameCombo;
    QComboBox* FontSizeCombo;
    QComboBox* ColorCombo;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderlineButton;
    QToolButton* ColorButton;
    QToolButton* CutButton;
    QToolButton* CopyButton;
    QToolButton* PasteButton;
    QToolButton* UndoButton;
    QToolButton* RedoButton;
};
