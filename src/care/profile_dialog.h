// The player's profile: birth date, bats and throws, positions, graduation year, school or
// club, height, weight, contact and notes of the open user. Ok stores it when every value can
// be stored whole; otherwise it says what is wrong and stays open.
#pragma once

#include <QDialog>

#include "data/profile.h"

namespace data {
class RecordBook;
}
class QComboBox;
class DateField;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class WindowHost;

class ProfileDialog : public QDialog {
    Q_OBJECT
  public:
    ProfileDialog(data::RecordBook& book, WindowHost& host);

    // Shows the dialog modally; true when a profile was stored.
    static bool Execute(data::RecordBook& book, WindowHost& host);

    // The profile as the fields hold it.
    data::PlayerProfile Entered() const;
    void OkBtnClick();

  private:
    void Show(const data::PlayerProfile& profile);

    data::RecordBook& book_;
    DateField* BirthDateEdit;
    QComboBox* BatsEdit;
    QComboBox* ThrowsEdit;
    QLineEdit* PositionsEdit;
    QLineEdit* GradYearEdit;
    QLineEdit* SchoolEdit;
    QLineEdit* HeightEdit;
    QLineEdit* WeightEdit;
    QLineEdit* ContactEdit;
    QPlainTextEdit* NotesEdit;
};
