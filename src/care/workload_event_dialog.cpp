/*
 * Edits one throwing event, taken in at construction. Entered builds the edited event from the
 * fields; when something is wrong it shows a message and gives none. OkBtnClick accepts only when
 * Entered gave an event. For a game event the date, kind and pitch fields are disabled, so only
 * soreness and the note can be changed.
 */
#include "care/workload_event_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "care/optional_number.h"
#include "kit/date_format.h"
#include "kit/message_dialog.h"
#include "widgets/date_field.h"
#include "widgets/engine_date.h"

WorkloadEventDialog::WorkloadEventDialog(QWidget* parent, const data::WorkloadEvent& event)
    : QDialog(parent), event_(event) {
    setObjectName("WorkloadEventDialog");
    // Whether the event is a game decides which kinds are listed and which fields are disabled.
    const bool game = event.kind == data::WorkloadKind::kGame;
    // An event_id of 0 marks an event that is not stored yet.
    setWindowTitle(event.event_id == 0 ? tr("New Throwing Event") : tr("Change Throwing Event"));
    auto* form = new QFormLayout(this);
    DateEdit = new DateField(this);
    DateEdit->setObjectName("DateEdit");
    DateEdit->setDisplayFormat(ShortDateFormat());
    DateEdit->setDate(ToQDate(event.date));
    form->addRow(tr("Date"), DateEdit);
    KindEdit = new QComboBox(this);
    KindEdit->setObjectName("KindEdit");
    for (data::WorkloadKind kind : data::kWorkloadKinds) {
        // The game kind is offered only for an event that already is a game, so no other event can
        // be turned into one.
        if (kind == data::WorkloadKind::kGame && !game) continue;
        KindEdit->addItem(
            QString::fromUtf8(data::KindText(kind).data(), data::KindText(kind).size()),
            static_cast<int>(kind));
    }
    KindEdit->setCurrentIndex(KindEdit->findData(static_cast<int>(event.kind)));
    form->addRow(tr("Kind"), KindEdit);
    PitchesEdit = new QLineEdit(OptionalNumberText(event.pitches), this);
    PitchesEdit->setObjectName("PitchesEdit");
    PitchesEdit->setPlaceholderText(tr("not counted"));
    form->addRow(tr("Pitches or throws"), PitchesEdit);
    SorenessEdit = new QComboBox(this);
    SorenessEdit->setObjectName("SorenessEdit");
    // The empty first entry, with data -1, stands for no soreness recorded; levels 0 to
    // kMostSoreness follow it.
    SorenessEdit->addItem(QString(), -1);
    for (int level = 0; level <= data::kMostSoreness; ++level)
        SorenessEdit->addItem(QString::number(level), level);
    // No soreness maps to -1 and so to the empty entry.
    SorenessEdit->setCurrentIndex(SorenessEdit->findData(event.soreness.value_or(-1)));
    form->addRow(tr("Soreness (0-10)"), SorenessEdit);
    NoteEdit = new QLineEdit(QString::fromStdString(event.note), this);
    NoteEdit->setObjectName("NoteEdit");
    // Room for a note of a few words without scrolling.
    NoteEdit->setMinimumWidth(NoteEdit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    form->addRow(tr("Note"), NoteEdit);
    for (QWidget* gameOwned : {static_cast<QWidget*>(DateEdit), static_cast<QWidget*>(KindEdit),
                               static_cast<QWidget*>(PitchesEdit)})
        gameOwned->setEnabled(!game);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &WorkloadEventDialog::OkBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::optional<data::WorkloadEvent> WorkloadEventDialog::Entered() const {
    // Starting from the event given keeps event_id and every field the form does not show.
    data::WorkloadEvent event = event_;
    // The date is checked first, then the pitches; only the first problem is reported.
    if (!DateEdit->date().isValid()) {
        ShowMsg(tr("Type the date as %1.").arg(DateField::orderHint(DateEdit->displayFormat())),
                mbOk);
        return std::nullopt;
    }
    const OptionalNumber pitches = ReadOptionalNumber(PitchesEdit->text());
    if (!pitches.valid) {
        ShowMsg(tr("Pitches is a whole number, or empty."), mbOk);
        return std::nullopt;
    }
    event.date = ToEngineDate(DateEdit->date());
    event.kind = static_cast<data::WorkloadKind>(KindEdit->currentData().toInt());
    event.pitches = pitches.value;
    const int soreness = SorenessEdit->currentData().toInt();
    // -1, the empty entry, goes back to no soreness.
    event.soreness = soreness < 0 ? std::nullopt : std::optional<int32_t>(soreness);
    event.note = NoteEdit->text().trimmed().toStdString();
    // Then the checks that apply to the event as a whole; an empty string means there is no
    // problem.
    const std::string problem = data::WorkloadEventProblem(event);
    if (!problem.empty()) {
        ShowMsg(QString::fromStdString(problem), mbOk);
        return std::nullopt;
    }
    return event;
}

void WorkloadEventDialog::OkBtnClick() {
    // Entered has already shown its message, so an entry that fails leaves the dialog open for
    // correction.
    if (Entered()) accept();
}
