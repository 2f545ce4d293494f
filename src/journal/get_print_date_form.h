// The journal's print dialog: prints the entry shown, or every entry of the user between two
// dates (both inclusive), each entry its own job with its own completion message. The
// journal stays on the entry it showed, also when printing fails.
#pragma once

#include "widgets/skinned_window.h"

namespace data {
class TDataModule1;
}
class ImageButton;
class OutlinedLabel;
class QDateEdit;
class QLabel;
class QRadioButton;
class WindowHost;

class TGetPrintDateForm : public SkinnedWindow {
    Q_OBJECT
  public:
    TGetPrintDateForm(data::TDataModule1& module, WindowHost& host);

    // Creates the dialog, shows it modally and destroys it.
    static void Execute(data::TDataModule1& module, WindowHost& host);

    void JournalPickerClick();
    void OkBtnClick();

  private:
    void PrintRange(QDate from, QDate to);
    QString UserName() const;

    data::TDataModule1& module_;
    WindowHost& host_;
    OutlinedLabel* fcLabel1;
    QRadioButton* JustThisEntry;
    QRadioButton* RangeOfEntries;
    QLabel* FromLabel;
    QDateEdit* FromDateEdit;
    QLabel* ToLabel;
    QDateEdit* ToDateEdit;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
