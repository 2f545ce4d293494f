// The game entry dialog: one game of the current season - its date, the opponent, the box
// score of both teams and the player's batting and pitching lines - entered or changed
// straight in the current GamesTable row. The dialog never posts: Ok runs the entry's checks
// in their order and closes the dialog when all pass; saving the entry, or dropping it, is
// the caller's. A whole game can be entered from the keyboard: the tab order follows the
// face, a number field's text is selected when it takes the focus, and Enter is Ok.
#pragma once

#include <QDate>
#include <memory>
#include <optional>
#include <vector>

#include "data/data_source.h"
#include "data/pitch_rules.h"
#include "data/rule_set_file.h"
#include "kit/skinned_dialog.h"

namespace data {
class StoredGames;
class RecordBook;
}  // namespace data
class DbBoolCombo;
class DbDateEdit;
class DbInningsEdit;
class DbLookupCombo;
class DbSpinEdit;
class ImageButton;
class OutlinedLabel;
class QLabel;
class QLineEdit;
class WindowHost;

class GameEntryDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    // Shows the dialog on the entry that is open: the rows in insert or edit and the
    // transaction started (data::BeginGameEntry). `lastDate` is the date the calendar opens on;
    // `pitches` the count the Pitches field starts with (empty allowed).
    GameEntryDialog(data::RecordBook& book, WindowHost& host, QDate lastDate,
                    std::optional<int32_t> pitches = std::nullopt);
    ~GameEntryDialog() override;

    // Opens the entry of a new game (change false) or of the current game and shows the
    // dialog modally. True when it closed with Ok after every check passed. The entry stays
    // open either way; the caller saves it or drops it. `lastDate` is handed in and back;
    // `pitches` comes back as entered (for a changed game the field starts with its stored
    // count), for data::SaveGame.
    static bool Execute(data::RecordBook& book, WindowHost& host, bool change, QDate& lastDate,
                        std::optional<int32_t>& pitches);
    // Shows the dialog modally on the entry that is already open (one whose saving failed).
    static bool ShowEntry(data::RecordBook& book, WindowHost& host, QDate& lastDate,
                          std::optional<int32_t>& pitches);

    void FormCreate();
    void OkBtnClick();
    void GameDateEditDropDown();
    void GameDateEditCloseUp();
    QDate LastDate() const { return last_date_; }
    // The Pitches field (digits only); none when empty.
    std::optional<int32_t> Pitches() const;
    // What the pitching rules say of the pitching line as entered: warnings, never refusals.
    void ShowPitchWarnings();

  private:
    // The first check that fails: its message and where the focus goes; null message when
    // all pass.
    struct Refusal {
        int message = 0;
        QWidget* focus = nullptr;
    };
    Refusal FirstRefusal();
    DbSpinEdit* AddSpin(const char* name, const char* field, const QRect& geometry);
    void SetTabOrder();
    void AddPitchesField(const QPoint& at);

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource games_source_;
    // The stored games, for the date check; open while the dialog exists.
    std::unique_ptr<data::StoredGames> stored_games_;
    QDate last_date_;
    // What the warnings read: the rule set in use, the player's birth date and the other
    // events of the throwing log (not this game's own).
    data::RuleSetInUse rules_;
    std::optional<engine::Date> birth_;
    std::vector<data::ThrowingEvent> other_throwing_;
    data::Subscription game_change_;

    DbDateEdit* GameDateEdit;
    DbLookupCombo* TeamEdit;
    DbSpinEdit* TRunsEdit;
    DbSpinEdit* THitsEdit;
    DbSpinEdit* TErrorEdit;
    DbSpinEdit* ORunsEdit;
    DbSpinEdit* OHitsEdit;
    DbSpinEdit* OErrorEdit;
    DbSpinEdit* HitsEdit;
    DbSpinEdit* DoublesEdit;
    DbSpinEdit* TriplesEdit;
    DbSpinEdit* HrsEdit;
    DbSpinEdit* StrikeoutsEdit;
    DbSpinEdit* RunsEdit;
    DbSpinEdit* RBIEdit;
    DbSpinEdit* WalksEdit;
    DbSpinEdit* AtBatsEdit;
    DbSpinEdit* StolenBaseEdit;
    DbSpinEdit* PHitsEdit;
    DbSpinEdit* PRunsEdit;
    DbSpinEdit* PWalksEdit;
    DbSpinEdit* PStrikeOutEdit;
    DbInningsEdit* PInningsEdit;
    DbBoolCombo* PWonEdit;
    DbBoolCombo* PLostEdit;
    QLineEdit* PitchesEdit;
    QLabel* PitchWarningLabel;
    OutlinedLabel* TiesLabel;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
