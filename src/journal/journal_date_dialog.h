// The date prompt of a new journal entry: shows a date field set to today and returns the
// date the user confirmed. A text that is no whole date is refused with "You need to Pick a
// Valid Date". A date the caller refuses (one that already has an entry) is
// answered with "You already have this date in your Journal" and the prompt stays open with
// the date still chosen.
#pragma once

#include <QDate>
#include <functional>
#include <optional>

#include "kit/skinned_dialog.h"

class ImageButton;
class OutlinedLabel;
class DateField;
class WindowHost;

class JournalDateDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    // `taken` tells whether a date already has an entry.
    JournalDateDialog(WindowHost& host, std::function<bool(QDate)> taken);

    // Shows the prompt modally; the chosen date, or none when the user cancelled.
    static std::optional<QDate> Execute(WindowHost& host, std::function<bool(QDate)> taken);

    void OkBtnClick();

  private:
    std::function<bool(QDate)> taken_;
    OutlinedLabel* MsgLabel;
    DateField* DateEdit;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
