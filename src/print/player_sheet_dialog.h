// The chooser of the player sheet: the open user's seasons and the sheet's blocks, each a
// tick box (all ticked at first), and Print, Save as PDF and Cancel. Only what is ticked goes
// on the sheet, and nothing is made while no season is ticked.
#pragma once

#include <QDialog>
#include <vector>

#include "print/player_sheet.h"

namespace data {
class RecordBook;
}
class QCheckBox;
class QListWidget;
class WindowHost;

class PlayerSheetDialog : public QDialog {
    Q_OBJECT
  public:
    // `profile` is what the sheet tells of the player beyond the numbers.
    PlayerSheetDialog(data::RecordBook& book, WindowHost& host, SheetProfile profile);

    // The chooser for the open user, with the profile the program holds of the user.
    static void Execute(data::RecordBook& book, WindowHost& host);

    // What is ticked.
    SheetChoice Choice() const;

  private:
    data::RecordBook& book_;
    const SheetProfile profile_;
    const int32_t user_;
    std::vector<int32_t> seasons_;  // of the list's rows
    QListWidget* SeasonList;
    QCheckBox* PhotoBox;
    QCheckBox* ProfileBox;
    QCheckBox* HittingBox;
    QCheckBox* PitchingBox;
    QCheckBox* SprayBox;
    QCheckBox* ContactBox;
};
