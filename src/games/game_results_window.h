// The game results window: the games of the current season with the whole line of the
// current game, the one place where games are added, changed and deleted, and a way through
// the user's seasons (Previous, Next and a list of the seasons). Saving a game is one
// transaction that keeps the usage counts, both totals and the game's plotted balls in step
// with it; a save or delete that fails is rolled back and its failure shown, and a failed
// save opens the entry again on what was entered.
#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "data/data_source.h"
#include "kit/window_host.h"
#include "widgets/db_grid.h"
#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
class DataAction;
class DbOutlinedLabel;
class ImageButton;
class OutlinedLabel;
class QComboBox;
class QFrame;

class GameResultsWindow : public SkinnedDialog {
    Q_OBJECT
  public:
    GameResultsWindow(data::RecordBook& book, WindowHost& host);
    ~GameResultsWindow() override;

    // Creates the window, shows it modally with the wallpaper off, and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void FormCreate();
    // Renews the list and its notice, the season buttons, the season list's text and the
    // actions when the current season becomes another one.
    void SeasonsSourceDataChange(const data::Field* field);
    void GamesSourceStateChange();
    void NewActionExecute();
    void ChangeActionExecute();
    void DeleteActionExecute();
    // The save flow; false when the save failed (the failure was shown).
    bool SaveGameEntry();
    void CancelGameEntry();
    void GamesGridDblClick();
    void PrtBtnClick();
    // Next (true) or the prior season (false).
    void PrevBtnClick(bool next);
    void ExitBtnClick();
    void FormCloseQuery();
    // The user's seasons were added, changed or deleted: reads the season list again and
    // renews the season buttons.
    void UpdateSeasonButtons();

    QDate LastGameDate() const { return last_game_date_; }

  public slots:
    void done(int result) override;

  private:
    // Opens the entry dialog and saves or drops what it returns; a failed save opens it again.
    void EnterGame(bool change);
    void ListOrNotice();
    // The current season's won-lost-tied record.
    void ShowRecord();
    void ReadSeasonList();
    // Previous, Next and the season list's entry follow the current season.
    void RenewSeasonButtons();
    void SeasonSelectorChange(int index);
    std::optional<DbGridRowColors> GamesGridCalcCellColors() const;
    ImageButton* MakeLedgeButton(const char* name, int caption, int glyph, int hoverGlyph, int left,
                                 int width);

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource seasons_source_;  // the seasons
    data::DataSource games_source_;  // the games
    QDate last_game_date_;
    // The Pitches of the entry being saved, for the throwing log.
    std::optional<int32_t> pitches_;
    // The seasons' bookmarks in the order of the season list's entries.
    std::vector<std::string> season_marks_;

    OutlinedLabel* TitleLabel;
    DbOutlinedLabel* TeamNameLabel;
    DbGrid* GamesGrid;
    OutlinedLabel* NoDataLabel;
    OutlinedLabel* RecordLabel;
    QFrame* BoxScoreFrame;
    QComboBox* DateSelector;
    ImageButton* PrevBtn;
    ImageButton* NextBtn;
    ImageButton* NewBtn;
    ImageButton* EditBtn;
    ImageButton* DelBtn;
    ImageButton* PrtBtn;
    ImageButton* ExitBtn;
    DataAction* NewAction;
    DataAction* ChangeAction;
    DataAction* DeleteAction;
    data::Subscription season_change_;
    data::Subscription seasons_changed_;
    data::Subscription games_state_;
    data::Subscription games_change_;
    data::Subscription games_changed_;
};
