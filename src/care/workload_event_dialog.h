// One event of the throwing log, new or changed: its date, kind, pitches (or throws),
// soreness and note. A game's event keeps the date, kind and count of its game; only its
// soreness and note change here.
#pragma once

#include <QDialog>
#include <optional>

#include "data/workload.h"

class QComboBox;
class DateField;
class QLineEdit;

class WorkloadEventDialog : public QDialog {
    Q_OBJECT
  public:
    WorkloadEventDialog(QWidget* parent, const data::WorkloadEvent& event);

    // The event as entered; nullopt, with the problem shown, when it cannot be stored.
    std::optional<data::WorkloadEvent> Entered() const;
    void OkBtnClick();

  private:
    data::WorkloadEvent event_;
    DateField* DateEdit;
    QComboBox* KindEdit;
    QLineEdit* PitchesEdit;
    QComboBox* SorenessEdit;
    QLineEdit* NoteEdit;
};
