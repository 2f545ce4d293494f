// The spray chart window: the batted balls of the current game, or of the whole current
// season, as markers on the field picture. In the Game view the user plots a ball for each
// hit and each out in play the game's batting line allows, moves balls (by mouse or arrow
// keys) and deletes them; the Season view only shows. The window follows the record book's
// current season and game, and whenever it is idle the markers shown are the rows stored.
#pragma once

#include <QPointer>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/data_source.h"
#include "data/game_tags.h"
#include "data/plotted_balls.h"
#include "kit/window_host.h"
#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
class DbGrid;
class DbRowSelector;
class HeatLayer;
class ImageButton;
class OutlinedLabel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class ResultList;
class SprayMarker;

class SprayChartWindow : public SkinnedDialog {
    Q_OBJECT
  public:
    enum class Mode { kIdle, kPlotting, kMoving, kDeleting };

    SprayChartWindow(data::RecordBook& book, WindowHost& host);
    ~SprayChartWindow() override;

    // Creates the window, shows it modally with the wallpaper off and destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void NewBtnClick();
    void MoveBtnClick();
    void DelBtnClick();
    void OkBtnClick();
    void CancelBtnClick();
    void ExitBtnClick();
    // Previous (tag 0) and Next (tag 1).
    void PrevBtnClick(int tag);
    void EventSelectorClick(int item);
    void ViewSelectorClick(int item);
    // Shows or hides the density of the season's balls over the field (Season view only).
    void HeatChoiceClick();
    // A click on the field at a point of the client area; true when the click was used.
    bool PictureClick(QPoint at);
    void MarkerClick(SprayMarker* marker);
    // Previous and Next by the season marks; also when the user's seasons were added,
    // changed or deleted.
    void UpdateSeasonButtons();

    Mode mode() const { return mode_; }
    // The marker pool, in creation order.
    const std::vector<SprayMarker*>& markers() const { return markers_; }

  public slots:
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormCreate();
    // Lets go of the data and the markers; the window no longer follows anything.
    void FormClose();
    ImageButton* MakeButton(const char* name, int caption, QRect place, std::array<int, 3> glyphs);
    void EnsureMarkers(size_t count);
    void ClearPlot();
    void LoadPlot();
    void ShowNewMarker();
    void ResetToIdle();
    void UpdateNoDataLabel();
    // "Plotted 5 of 7": the balls of the game shown against all its line allows, in the
    // prompt's place while the Game view is idle.
    void ShowPlottedCount();
    void Reload();
    // Runs a change of the stored balls; when it fails, the markers are read again from the
    // rows before the failure passes on.
    template <typename Change>
    void ChangeBalls(Change change);
    // Shows the ball on the marker, with a tip naming its result and, in the Season view,
    // the date and opponent of its game.
    void ShowBall(SprayMarker* marker, const data::PlottedBall& ball, int32_t gameId = 0);
    QString BallTip(int32_t code, int32_t gameId) const;
    // The heat switch works in the Season view only; the map shows while it is on there.
    void UpdateHeat();
    // Leaves idle for a mode in which only Cancel (and Exit) stay among the buttons.
    void EnterMode(Mode mode, int prompt);
    void SetBrowsingControlsEnabled(bool enabled);
    void SetPictureCursor(Qt::CursorShape shape);
    void PutBack(SprayMarker* marker);
    void MoveSelectedByKey(int key, bool tenPixels);
    void GamesDataChange(const data::Field* field);
    void SeasonsDataChange(const data::Field* field);
    bool GameView() const;

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource games_source_;
    data::DataSource seasons_source_;

    OutlinedLabel* GamesResultsTitleLabel;
    QLabel* MsgLabel;
    OutlinedLabel* NoDataLabel;
    QLabel* PlottedLabel;  // "Plotted 5 of 7" for the game shown
    ResultList* EventSelector;
    QWidget* ViewSelector;
    QButtonGroup* views_;
    DbGrid* GameGrid;
    DbRowSelector* DateSelector;
    ImageButton* NewBtn;
    ImageButton* MoveBtn;
    ImageButton* DelBtn;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
    ImageButton* ExitBtn;
    ImageButton* PrevBtn;
    ImageButton* NextBtn;
    QCheckBox* HeatChoice;
    HeatLayer* Heat;

    Mode mode_ = Mode::kIdle;
    int32_t chosen_result_ = 0;  // 0 = none
    bool armed_ = false;
    SprayMarker* selected_ = nullptr;
    std::optional<int32_t> remembered_season_;
    data::BallCounts counts_;
    data::BallQuotas quotas_;
    std::vector<SprayMarker*> markers_;
    // The games of the season shown, for the markers' tips; empty in the Game view.
    std::map<int32_t, data::GameTag> game_tags_;
    bool pool_ready_ = false;
    bool closed_ = false;
    // The key event last seen on its way to the window's controls, so that one key press
    // moves a marker once while it travels up through the controls.
    const QEvent* previewed_key_ = nullptr;
    QPointer<QObject> previewed_by_;

    data::Subscription games_change_;
    data::Subscription seasons_change_;
    data::Subscription seasons_changed_;
};
