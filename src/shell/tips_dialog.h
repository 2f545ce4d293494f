// The tip-of-the-day dialog: the tips of the string table, starting at a random one.
#pragma once

#include <QDialog>

#include "kit/string_res.h"

class QCheckBox;
class QLabel;

class TipsDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kTipCount = STipLast - STipFirst + 1;

    // `showAtStart` ticks "Show tips at startup"; `firstTip` is the place (0-4) shown first.
    TipsDialog(bool showAtStart, int firstTip, QWidget* parent);

    // Runs the dialog at a random tip; the state of "Show tips at startup" when it closed.
    static bool Execute(bool showAtStart, QWidget* parent);

    // The next tip; after the last one the first.
    void NextTipBtnClick();
    bool ShowAtStart() const;

  private:
    void ShowTip();

    int tip_;
    QLabel* TipNumberLabel;
    QLabel* TipText;
    QCheckBox* ShowTipsBox;
};
