/*
 * Shows the open user's throwing log and what the pitching rules in use make of it. The
 * constructor reads the rule set once from the user folder, builds the labels, the strip and the
 * six-column list, and wires the buttons. Every change (New, Change, Delete or a stored profile)
 * ends in Refresh, which reads the log again, turns it newest first, fills the list and then the
 * labels and the strip. `events_` is shared by the list, the strip and ChosenEvent, so a row
 * number is an index into it. When the rule set cannot be used, only the list, an error line and
 * an uncoloured strip are shown.
 */
#include "care/arm_care_window.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <map>

#include "care/load_strip.h"
#include "care/optional_number.h"
#include "care/profile_dialog.h"
#include "care/workload_event_dialog.h"
#include "data/arm_care_text.h"
#include "data/profile.h"
#include "data/record_book.h"
#include "kit/current_user.h"
#include "kit/date_format.h"
#include "kit/message_dialog.h"
#include "kit/program_env.h"
#include "kit/window_host.h"
#include "widgets/engine_date.h"
#include "widgets/readable_selection.h"

namespace {

// The strip covers today and the 29 days before it.
constexpr int kStripDays = 30;

// Dates in the program's short date format; this function is also handed to the data text
// functions as their date formatter.
std::string DateText(engine::Date date) {
    return ToQDate(date).toString(ShortDateFormat()).toStdString();
}

// Innings from outs, with thirds as a fraction: 7 outs give "2-1/3", 6 give "2", and 0 gives an
// empty cell rather than "0".
QString OutsText(int outs) {
    if (outs == 0) return {};
    QString text = QString::number(outs / 3);
    if (outs % 3 != 0) text += QStringLiteral("-%1/3").arg(outs % 3);
    return text;
}

// The object name lets the widget be found by name with findChild.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Labels wrap their text over several lines instead of widening the window.
QLabel* Label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// A rule set that cannot be used still gives a value here: Refresh reports its source and error
// instead of the status.
ArmCareWindow::ArmCareWindow(data::RecordBook& book, WindowHost& host, engine::Date today)
    : QDialog(&host.HostWindow()),
      book_(book),
      host_(host),
      today_(today),
      rules_(data::ReadRuleSetInUse(host.Env().UserFolder().toStdString())) {
    setObjectName("ArmCareWindow");
    setWindowTitle(tr("Arm Care - %1").arg(host.User().Name()));
    auto* layout = new QVBoxLayout(this);
    RuleSetLabel = Label(this, "RuleSetLabel");
    StatusLabel = Label(this, "StatusLabel");
    // The status line is drawn bold and 1.2 times the label's usual size.
    QFont bold = StatusLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    StatusLabel->setFont(bold);
    InningsLabel = Label(this, "InningsLabel");
    BreakLabel = Label(this, "BreakLabel");
    Strip = new LoadStrip(this);
    EventList = new QTableWidget(0, 6, this);
    EventList->setObjectName("EventList");
    EventList->setHorizontalHeaderLabels(
        {tr("Date"), tr("Kind"), tr("Pitches"), tr("Innings"), tr("Soreness"), tr("Note")});
    EventList->horizontalHeader()->setStretchLastSection(true);
    EventList->verticalHeader()->hide();
    MakeSelectionReadable(EventList);
    EventList->setSelectionBehavior(QAbstractItemView::SelectRows);
    EventList->setSelectionMode(QAbstractItemView::SingleSelection);
    EventList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widgets stack top to bottom in this order.
    for (QWidget* shown : {static_cast<QWidget*>(RuleSetLabel), static_cast<QWidget*>(StatusLabel),
                           static_cast<QWidget*>(InningsLabel), static_cast<QWidget*>(BreakLabel),
                           static_cast<QWidget*>(Strip), static_cast<QWidget*>(EventList)})
        layout->addWidget(shown);
    auto* buttons = new QHBoxLayout;
    NewBtn = Button(this, "NewBtn", tr("New..."));
    ChangeBtn = Button(this, "ChangeBtn", tr("Change..."));
    DeleteBtn = Button(this, "DeleteBtn", tr("Delete"));
    ProfileBtn = Button(this, "ProfileBtn", tr("Profile..."));
    auto* closeBtn = Button(this, "CloseBtn", tr("Close"));
    // The stretch pushes Close to the far end of the button row.
    for (QPushButton* button : {NewBtn, ChangeBtn, DeleteBtn, ProfileBtn}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(closeBtn);
    layout->addLayout(buttons);
    connect(NewBtn, &QPushButton::clicked, this, &ArmCareWindow::NewBtnClick);
    connect(ChangeBtn, &QPushButton::clicked, this, &ArmCareWindow::ChangeBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &ArmCareWindow::DeleteBtnClick);
    connect(ProfileBtn, &QPushButton::clicked, this, &ArmCareWindow::ProfileBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    // A double-click on a row does the same as Change.
    connect(EventList, &QTableWidget::cellDoubleClicked, this, &ArmCareWindow::ChangeBtnClick);
    resize(760, 520);
    // Everything is filled before the dialog is first shown.
    Refresh();
}

// Today is taken once, when the window opens, so the status stays for that day while the window is
// open.
void ArmCareWindow::Execute(data::RecordBook& book, WindowHost& host) {
    ArmCareWindow window(book, host, TodayAsEngineDate());
    window.exec();
}

void ArmCareWindow::Refresh() {
    // The log is read for the user in the current row of the user table.
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    events_ = data::ReadWorkload(book_, user);
    // Reversed into the newest-first order that the list and ChosenEvent rely on.
    std::reverse(events_.begin(), events_.end());
    // The list is filled before the rules are checked, so the log stays visible and editable even
    // when the rule set cannot be used.
    FillList();
    if (!rules_.rules) {
        RuleSetLabel->setText(tr("The rule set in %1 cannot be used: %2")
                                  .arg(QString::fromStdString(rules_.source),
                                       QString::fromStdString(rules_.error)));
        StatusLabel->clear();
        InningsLabel->clear();
        BreakLabel->clear();
        // A daily maximum of 0 makes the strip read pitches against its reference maximum.
        FillStrip(0);
        return;
    }
    const data::PitchRuleSet& rules = *rules_.rules;
    RuleSetLabel->setText(
        rules_.source.empty()
            ? tr("Rules: %1").arg(QString::fromStdString(rules.name))
            : tr("Rules: %1 (from %2)")
                  .arg(QString::fromStdString(rules.name), QString::fromStdString(rules_.source)));
    const std::optional<data::PlayerProfile> profile = data::ReadProfile(book_, user);
    // No stored profile and a profile without a birth date both leave the birth date empty.
    const std::optional<engine::Date> birth = profile ? profile->birth_date : std::nullopt;
    // Only the throwing events count toward the status and the break.
    const std::vector<data::ThrowingEvent> throwing = data::ThrowingEventsOf(events_);
    const data::PitchingStatus status = data::StatusOn(rules, birth, throwing, today_);
    StatusLabel->setText(QString::fromStdString(data::StatusText(status, DateText)));
    // Without a birth date there is no age to apply the innings limit to, so that line stays
    // empty.
    const bool aged = status.kind != data::PitchingStatus::Kind::kNoBirthDate;
    InningsLabel->setText(aged ? QString::fromStdString(data::TwelveMonthInningsText(status))
                               : QString());
    BreakLabel->setText(QString::fromStdString(data::BreakText(
        data::LastThrowingBreak(rules, throwing, today_), rules.break_months, DateText)));
    // The strip's colours use the daily maximum that the status gives for today.
    FillStrip(status.daily_max);
}

void ArmCareWindow::FillList() {
    // Row r shows events_[r], so no separate row-to-event map is kept.
    EventList->setRowCount(static_cast<int>(events_.size()));
    for (int row = 0; row < EventList->rowCount(); ++row) {
        const data::WorkloadEvent& event = events_[static_cast<size_t>(row)];
        const std::string_view kind = data::KindText(event.kind);
        const QString cells[] = {
            QString::fromStdString(DateText(event.date)),
            QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())),
            OptionalNumberText(event.pitches), OutsText(event.outs),
            OptionalNumberText(event.soreness), QString::fromStdString(event.note)};
        // Six cells, matching the six header labels.
        for (int column = 0; column < 6; ++column)
            EventList->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    EventList->resizeColumnsToContents();
    // Row 0 is the newest event; with an empty log nothing is selected, and Change and Delete are
    // disabled.
    const bool chosen = !events_.empty();
    if (chosen) EventList->selectRow(0);
    ChangeBtn->setEnabled(chosen);
    DeleteBtn->setEnabled(chosen);
}

void ArmCareWindow::FillStrip(int daily_max) {
    // Keyed by engine day number; std::map keeps the days sorted.
    std::map<int32_t, std::pair<bool, int>> days;  // threw, pitches
    for (const data::WorkloadEvent& event : events_) {
        // Several events on one day add up: 40 and 25 pitches give 65. An event without a count
        // adds 0 but still marks the day as thrown.
        auto& [threw, pitches] = days[event.date.day];
        threw = true;
        pitches += event.pitches.value_or(0);
    }
    std::vector<LoadStrip::Day> strip;
    // Engine day numbers run straight across month ends: for today at day 1000 the loop covers 971
    // to 1000, oldest first, as SetDays expects.
    for (int32_t day = today_.day - (kStripDays - 1); day <= today_.day; ++day) {
        const auto found = days.find(day);
        const bool threw = found != days.end();
        // A day with events but no counted pitches gets 0 pitches, which LoadOf rates as throwing
        // without a count.
        const int pitches = threw ? found->second.second : 0;
        // Each square is labelled with its day of the month.
        strip.push_back({ToQDate(engine::Date{day}).day(), pitches,
                         LoadStrip::LoadOf(threw, pitches, daily_max)});
    }
    Strip->SetDays(std::move(strip));
}

// currentRow is -1 when no row is current; the bounds check also covers a list out of step with
// events_.
const data::WorkloadEvent* ArmCareWindow::ChosenEvent() const {
    const int row = EventList->currentRow();
    if (row < 0 || row >= static_cast<int>(events_.size())) return nullptr;
    return &events_[static_cast<size_t>(row)];
}

// Returns false on Cancel, on an entry that fails its checks, or on a failed save. Refresh runs
// only after a successful save.
bool ArmCareWindow::EditEvent(const data::WorkloadEvent& event) {
    WorkloadEventDialog dialog(this, event);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Entered is read again after Accept; OkBtnClick accepts only when Entered gave an event, so
    // the same fields normally pass again here.
    const std::optional<data::WorkloadEvent> entered = dialog.Entered();
    if (!entered) return false;
    try {
        data::SaveWorkloadEvent(book_, *entered);
    } catch (const std::exception& failure) {
        // A failed save shows its error and leaves the list as it was.
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
        return false;
    }
    Refresh();
    return true;
}

// A new event is a default event dated today.
void ArmCareWindow::NewBtnClick() {
    data::WorkloadEvent event;
    event.date = today_;
    EditEvent(event);
}

void ArmCareWindow::ChangeBtnClick() {
    // Does nothing when no row is chosen, which also covers a double-click that arrives while the
    // list is empty.
    if (const data::WorkloadEvent* event = ChosenEvent()) EditEvent(*event);
}

void ArmCareWindow::DeleteBtnClick() {
    const data::WorkloadEvent* event = ChosenEvent();
    if (!event) return;
    // Game events cannot be deleted here; they belong to a game's pitching line.
    if (event->kind == data::WorkloadKind::kGame) {
        ShowMsg(tr("This event is the pitching line of a game: it goes when the game is deleted "
                   "or its pitching line is cleared."),
                mbOk);
        return;
    }
    // Asks with the event's kind and date; any answer but Yes leaves the event in place.
    if (ShowMsg(tr("Delete the %1 of %2?")
                    .arg(QString::fromUtf8(data::KindText(event->kind).data(),
                                           static_cast<qsizetype>(data::KindText(event->kind).size())),
                         QString::fromStdString(DateText(event->date))),
                mbYes | mbNo) != idYes)
        return;
    // A failed delete shows its error, but Refresh runs in either case, so the list matches what
    // is stored.
    try {
        data::DeleteWorkloadEvent(book_, event->event_id);
    } catch (const std::exception& failure) {
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
    }
    Refresh();
}

// Refreshes only when a profile was stored, because the birth date drives the status and the
// innings line.
void ArmCareWindow::ProfileBtnClick() {
    if (ProfileDialog::Execute(book_, host_)) Refresh();
}
