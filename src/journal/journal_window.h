// The journal window: the open user's diary on the pages of an open book, one rich-text
// entry per date. The user pages through the entries in date order or jumps to a date, adds
// an entry for a date that has none, changes, deletes, formats, spell-checks and prints
// entries. Three marks (bookmarks of the first, shown and last entry, ordered as the rows)
// decide whether Previous and Next are offered. The window never leaves the shared table in
// insert or edit: closing asks whether to save and cancels otherwise.
#pragma once

#include <QString>

#include "data/data_source.h"
#include "journal/text_commands.h"
#include "kit/skinned_dialog.h"

namespace data {
class Field;
class RecordBook;
}
class FormatBar;
class ImageButton;
class OutlinedLabel;
class QComboBox;
class QFrame;
class QLabel;
class QTextEdit;
class SpellMarks;
class WindowHost;

class JournalWindow : public SkinnedDialog {
    Q_OBJECT
  public:
    JournalWindow(data::RecordBook& book, WindowHost& host);

    // Creates the window for the open user, shows it modally with the wallpaper off and
    // destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void NewBtnClick();
    void EditBtnClick();
    void OkBtnClick();  // Save
    void CancelBtnClick();
    void DelBtnClick();
    void SpellBtnClick();
    void PrintBtnClick();
    void PrevNextClick(int tag);  // 0 prior, 1 next
    void DateSelectorChange(int index);
    void ExitBtnClick();

    // The marks, for the tests.
    const std::string& FirstMark() const { return first_mark_; }
    const std::string& CurrentMark() const { return current_mark_; }
    const std::string& LastMark() const { return last_mark_; }

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc while an entry is added or changed ends that first, asking as closing does; only a
    // browsing window closes.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ImageButton* MakeButton(const char* name, int caption, int x, int width, int glyph,
                            int hoverGlyph);
    void FollowTable();
    void TableMoved();
    void ShowDate(const data::Field& date);
    void ShowEntry();
    void FillDateSelector();
    bool DateTaken(QDate date);

    void UpdateJournalButtons();
    void UpdateEntryButtons();
    void WidenMarks();
    void UpdateTextVisibility();
    void FormCloseQuery();

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource journal_source_;
    data::EngineTable& table_;

    std::string first_mark_;
    std::string current_mark_;
    std::string last_mark_;

    OutlinedLabel* JournalTitleLabel;
    QLabel* JournalLabel;
    QLabel* JournalOfLabel;
    QFrame* PagePanel;
    QTextEdit* RichEdit;
    OutlinedLabel* NoDataLabel;
    QFrame* LinePanel;
    ImageButton* PrevBtn;
    ImageButton* NextBtn;
    QComboBox* DateSelector;
    ImageButton* NewBtn;
    ImageButton* EditBtn;
    ImageButton* SpellBtn;
    ImageButton* DelBtn;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
    ImageButton* PrintBtn;
    ImageButton* ExitBtn;
    TextCommands* commands_;
    FormatBar* EditPanel;  // over the editor while an entry is written
    SpellMarks* spell_marks_;

    data::Subscription data_change_;
    data::Subscription state_change_;
};
