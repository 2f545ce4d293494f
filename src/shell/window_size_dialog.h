// The window size chooser (Utility -> "Window Size"): 100 %, 125 %, 150 %, 200 % or Automatic,
// kept in the settings file and taken up at the next start.
#pragma once

#include <QList>

#include "kit/skinned_dialog.h"

class ImageButton;
class OutlinedLabel;
class QRadioButton;
class WindowHost;

class WindowSizeDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    // `chosen` is the stored choice (a size in per cent, or kAutomaticWindowSize).
    WindowSizeDialog(int chosen, QWidget* parent);

    // Runs the chooser; a new choice is stored and the user told when it takes effect.
    static void Execute(WindowHost& host);

    int Chosen() const;

  private:
    OutlinedLabel* SizeLabel;
    QWidget* SizeChoice;
    // One per offered size, then Automatic.
    QList<QRadioButton*> items_;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
