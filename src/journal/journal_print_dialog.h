// The journal's print dialog: prints the entry shown, or every entry of the user between two
// dates (both inclusive), each entry its own job with its own completion message. The
// journal stays on the entry it showed, also when printing fails.
#pragma once

#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
class ImageButton;
class OutlinedLabel;
class DateField;
class QLabel;
class QRadioButton;
class WindowHost;

class JournalPrintDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    JournalPrintDialog(data::RecordBook& book, WindowHost& host);

    // Creates the dialog, shows it modally and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void JournalPickerClick();
    void OkBtnClick();

  private:
    void PrintRange(QDate from, QDate to);
    QString UserName() const;

    data::RecordBook& book_;
    WindowHost& host_;
    OutlinedLabel* PrintWhatLabel;
    QRadioButton* JustThisEntry;
    QRadioButton* RangeOfEntries;
    QLabel* FromLabel;
    DateField* FromDateEdit;
    QLabel* ToLabel;
    DateField* ToDateEdit;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
