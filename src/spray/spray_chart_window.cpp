/*
 * Runs the spray-chart dialog. A pool of SprayMarker widgets over the field picture shows the
 * SprayCharts rows ranged to either the current game (Game view) or the current season (Season
 * view). Around the field sit a heat layer, the result list, the game grid and the season buttons.
 * A small mode machine (idle, plotting, moving, deleting) is entered from the command buttons, and
 * ResetToIdle ends every mode. Ball writes go through data:: calls wrapped in ChangeBalls, which
 * reloads the plot if a write throws. The data-change callbacks registered in FormCreate re-range
 * and reload the plot, while an application-wide event filter routes clicks on the field and arrow
 * keys.
 */
#include "spray/spray_chart_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/game_outcome.h"
#include "data/record_book.h"
#include "engine/day_number.h"
#include "kit/date_format.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/game_result_color.h"
#include "kit/help_window.h"
#include "kit/message_dialog.h"
#include "kit/modal_window.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "spray/heat_layer.h"
#include "spray/result_list.h"
#include "spray/spray_marker.h"
#include "widgets/db_grid.h"
#include "widgets/db_range.h"
#include "widgets/db_row_selector.h"
#include "widgets/engine_date.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"
#include "widgets/shaped_image.h"

namespace {

// The client area is the field picture; stored places are its pixels.
constexpr QSize kClientSize(554, 570);
// The pool starts with this many markers and grows to the table's row count on each load.
constexpr int kFirstPoolSize = 10;
// A marker's centre is the point clicked; its stored place is its top-left corner.
constexpr int kHalfMarker = SprayMarker::kSize / 2;
// The game list shows this many games; one more brings its scroll bar.
constexpr int kGamesShown = 6;
// The command buttons form one row along the bottom of the field.
constexpr int kButtonTop = 528;
constexpr int kButtonHeight = 32;
constexpr int kButtonFontSize = 13;
// An arrow key moves the chosen marker by one pixel, or by ten with Ctrl.
constexpr int kKeyStep = 1;
constexpr int kCtrlKeyStep = 10;
// Where the settings file keeps the heat switch.
const QString kHeatSection = QStringLiteral("SprayChart");
const QString kHeatKey = QStringLiteral("Heat");

enum ViewItem { kGameViewItem = 0, kSeasonViewItem = 1 };

// The command buttons differ only in left edge and width.
QRect ButtonPlace(int left, int width) {
    return {left, kButtonTop, width, kButtonHeight};
}

}  // namespace

SprayChartWindow::SprayChartWindow(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("SPRAYCHART")),
      book_(book),
      host_(host),
      games_source_(book.GamesTable()),
      seasons_source_(book.SeasonsTable()),
      GamesResultsTitleLabel(new OutlinedLabel(this)),
      MsgLabel(new QLabel(this)),
      NoDataLabel(new OutlinedLabel(this)),
      PlottedLabel(new QLabel(this)),
      EventSelector(new ResultList(this)),
      ViewSelector(new QWidget(this)),
      views_(new QButtonGroup(this)),
      GameGrid(new DbGrid(this)),
      DateSelector(new DbRowSelector(this)),
      NewBtn(MakeButton("NewBtn", SNewBtn, ButtonPlace(6, 62), {0, 6, 29})),
      MoveBtn(MakeButton("MoveBtn", SMoveBtn, ButtonPlace(70, 72), {61, 63, 62})),
      DelBtn(MakeButton("DelBtn", SDeleteBtn, ButtonPlace(144, 75), {2, 8, 27})),
      OkBtn(MakeButton("OkBtn", SOkBtn, ButtonPlace(221, 52), {4, 10, 33})),
      CancelBtn(MakeButton("CancelBtn", SCancelBtn, ButtonPlace(275, 75), {3, 9, 32})),
      ExitBtn(MakeButton("ExitBtn", SCloseExitBtn, ButtonPlace(352, 61), {5, 11, 43})),
      PrevBtn(MakeButton("PrevBtn", 0, QRect(427, kButtonTop, 32, 32), {13, 15, 41})),
      NextBtn(MakeButton("NextBtn", 0, QRect(513, kButtonTop, 32, 32), {14, 16, 42})),
      HeatChoice(new QCheckBox(LoadStr(SHeatSwitch), this)),
      Heat(new HeatLayer(skinFace())) {
    setObjectName("SprayChartWindow");
    InstallHelpKey(this, kSprayChartTopic);
    // Disabled captions fade on the window's tan boards instead of vanishing into them.
    QPalette faded = palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        // Only the Disabled colour group is changed, so enabled captions keep the style's colours.
        faded.setColor(QPalette::Disabled, role, QColor(0x8a, 0x78, 0x5c));
    }
    setPalette(faded);

    // The field takes the clicks that plot and move (seen by the window's event filter);
    // the others pass on and drag the window.
    skinFace()->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    GamesResultsTitleLabel->setObjectName("GamesResultsTitleLabel");
    GamesResultsTitleLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    GamesResultsTitleLabel->setFaceColor(Qt::yellow);
    GamesResultsTitleLabel->setExtrudeDepth(2);
    GamesResultsTitleLabel->setAlignment(Qt::AlignCenter);
    GamesResultsTitleLabel->setText(LoadStr(SSprayTitle));
    GamesResultsTitleLabel->setGeometry(100, 4, 354, 34);

    MsgLabel->setObjectName("MsgLabel");
    MsgLabel->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    MsgLabel->setStyleSheet(QStringLiteral("color: black;"));
    MsgLabel->setWordWrap(true);
    MsgLabel->setAlignment(Qt::AlignCenter);
    MsgLabel->setGeometry(173, 478, 209, 30);

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(1);
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setGeometry(168, 221, 217, 62);
    NoDataLabel->hide();

    PlottedLabel->setObjectName("PlottedLabel");
    PlottedLabel->setFont(MsgLabel->font());
    PlottedLabel->setStyleSheet(QStringLiteral("color: black;"));
    PlottedLabel->setAlignment(Qt::AlignCenter);
    // In the prompt's place, which is empty while the Game view waits for the user.
    PlottedLabel->setGeometry(MsgLabel->geometry());

    EventSelector->setObjectName("EventSelector");
    EventSelector->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 10, false));
    EventSelector->setGeometry(11, 405, 77, 108);
    connect(EventSelector, &ResultList::itemClicked, this, &SprayChartWindow::EventSelectorClick);

    ViewSelector->setObjectName("ViewSelector");
    ViewSelector->setGeometry(99, 406, 62, 39);
    auto* viewLines = new QVBoxLayout(ViewSelector);
    viewLines->setContentsMargins(2, 0, 0, 0);
    viewLines->setSpacing(0);
    for (const auto& [item, caption, name] :
         {std::tuple{kGameViewItem, SGameView, "GameView"},
          std::tuple{kSeasonViewItem, SSeasonView, "SeasonView"}}) {
        auto* choice = new QRadioButton(LoadStr(caption), ViewSelector);
        choice->setObjectName(name);
        choice->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
        // The button ids are the ViewItem values, so idToggled delivers kGameViewItem or
        // kSeasonViewItem.
        views_->addButton(choice, item);
        viewLines->addWidget(choice);
    }
    // Arrow keys move the choice among the radio buttons; each new choice counts as a click.
    connect(views_, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        // A change of choice toggles two buttons. Only the newly checked one acts, so each change
        // runs ViewSelectorClick once.
        if (checked) ViewSelectorClick(item);
    });

    // Over the field picture and under every control and marker.
    Heat->setGeometry(QRect(QPoint(0, 0), kClientSize));
    Heat->hide();
    HeatChoice->setObjectName("HeatChoice");
    HeatChoice->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, true));
    HeatChoice->setGeometry(101, 448, 60, 20);
    // The stored choice defaults to off. It is set before the connection below, so opening the
    // window neither rewrites the settings nor runs HeatChoiceClick.
    HeatChoice->setChecked(host_.Env().Settings().ReadBool(kHeatSection, kHeatKey, false));
    connect(HeatChoice, &QCheckBox::toggled, this, &SprayChartWindow::HeatChoiceClick);

    GameGrid->setObjectName("GameGrid");
    GameGrid->setFont(DesignFont(QStringLiteral("Times New Roman"), 13, true));
    GameGrid->setColumns({{"GameDate", 9},
                          {.width_chars = 8,
                           .calculated =
                               [this] {
                                   // This calculated column is computed from the games table as
                                   // each row is drawn.
                                   return QString::fromStdString(data::GameScoreText(
                                       book_.GamesTable(), TodayAsEngineDate()));
                               }},
                          {"OpponentName", 30}});
    GameGrid->setRowColors([this]() -> std::optional<DbGridRowColors> {
        return DbGridRowColors{GameResultColor(book_.GamesTable(), QDate::currentDate()),
                               Qt::white};
    });
    GameGrid->setScrollBarFrom(kGamesShown + 1);
    GameGrid->setGeometry(392, 406, 153, 106);
    GameGrid->setDataSource(games_source_);

    DateSelector->setObjectName("DateSelector");
    DateSelector->setToolTip(LoadStr(SSeasonSelectorHint));
    DateSelector->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    DateSelector->setGeometry(460, 534, 52, 19);
    DateSelector->setDataSource(seasons_source_, "Year");

    PrevBtn->setToolTip(LoadStr(SPrevSeasonHint));
    NextBtn->setToolTip(LoadStr(SNextSeasonHint));
    connect(NewBtn, &ImageButton::clicked, this, &SprayChartWindow::NewBtnClick);
    connect(MoveBtn, &ImageButton::clicked, this, &SprayChartWindow::MoveBtnClick);
    connect(DelBtn, &ImageButton::clicked, this, &SprayChartWindow::DelBtnClick);
    connect(OkBtn, &ImageButton::clicked, this, &SprayChartWindow::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &SprayChartWindow::CancelBtnClick);
    connect(ExitBtn, &ImageButton::clicked, this, &SprayChartWindow::ExitBtnClick);
    // Prev and Next share one handler, told apart by 0 and 1.
    connect(PrevBtn, &ImageButton::clicked, this, [this] { PrevBtnClick(0); });
    connect(NextBtn, &ImageButton::clicked, this, [this] { PrevBtnClick(1); });

    // The window sees every key on its way to its controls (arrow keys move a marker) and
    // every click on the field.
    qApp->installEventFilter(this);
    // If FormCreate throws, the destructor does not run for this partly built object. FormClose
    // therefore undoes the filter and the callbacks before the exception goes on.
    try {
        FormCreate();
    } catch (...) {
        FormClose();
        throw;
    }
    // The window registers as the open spray window only once FormCreate has succeeded. FormClose
    // clears the registration.
    host_.SetFeatureWindow(Opener::Spray, this);
}

SprayChartWindow::~SprayChartWindow() {
    FormClose();
}

void SprayChartWindow::Execute(data::RecordBook& book, WindowHost& host) {
    // The window lives only for this call. Its destructor runs FormClose once the call returns.
    SprayChartWindow form(book, host);
    ExecWithoutWallpaper(form, host);
}

ImageButton* SprayChartWindow::MakeButton(const char* name, int caption, QRect place,
                                         std::array<int, 3> glyphs) {
    ImageButton* button =
        MakeGlyphButton(this, name, caption, kButtonFontSize, glyphs[0], glyphs[2]);
    const ImageList& list = ButtonGlyphs();
    button->setGlyphs(list.pixmap(glyphs[0]), list.pixmap(glyphs[1]), list.pixmap(glyphs[2]));
    button->setGeometry(place);
    return button;
}

void SprayChartWindow::FormCreate() {
    // The rows are ranged to the stored view before anything reads them.
    data::RangeSprayChartsToView(book_);
    {
        // The blocker keeps this first check from emitting idToggled, which would run
        // ViewSelectorClick before the pool exists.
        const QSignalBlocker quiet(views_);
        views_->button(book_.SprayByGame() ? kGameViewItem : kSeasonViewItem)->setChecked(true);
    }
    setWindowTitle(QString::fromStdString(book_.UserTable().FieldByName("User").AsString()) +
                   LoadStr(SSprayCaption));
    // Heard after the record book's own handlers, which range the rows first.
    games_change_ =
        games_source_.OnDataChange([this](const data::Field* field) { GamesDataChange(field); });
    seasons_change_ = seasons_source_.OnDataChange(
        [this](const data::Field* field) { SeasonsDataChange(field); });
    // The connections are kept as members so that FormClose can end them.
    seasons_changed_ = book_.OnSeasonsChanged([this] { UpdateSeasonButtons(); });
    // Notices raised by showing the last season arrive while pool_ready_ is still false, so no
    // handler reloads yet. LoadPlot below does the single first load.
    book_.ShowLastSeason();
    UpdateSeasonButtons();
    EnsureMarkers(kFirstPoolSize);
    pool_ready_ = true;
    LoadPlot();
    UpdateNoDataLabel();
    // The season shown is remembered, so a later notice about the same season returns early in
    // SeasonsDataChange.
    remembered_season_ = book_.SeasonsTable().FieldByName("SeasonNum").AsInteger();
}

void SprayChartWindow::FormClose() {
    // FormClose can be reached from done, from the destructor and from a failed construction. Only
    // the first call acts.
    if (closed_) return;
    closed_ = true;
    host_.SetFeatureWindow(Opener::Spray, nullptr);
    qApp->removeEventFilter(this);
    games_change_.Reset();
    seasons_change_.Reset();
    seasons_changed_.Reset();
    pool_ready_ = false;
    selected_ = nullptr;
    for (SprayMarker* marker : markers_) delete marker;
    // Emptying the pool leaves markers_ holding no deleted pointers.
    markers_.clear();
}

void SprayChartWindow::done(int result) {
    // Callbacks and the filter stop before the base class closes the dialog.
    FormClose();
    SkinnedDialog::done(result);
}

bool SprayChartWindow::GameView() const {
    return book_.SprayByGame();
}

// The pool.

void SprayChartWindow::EnsureMarkers(size_t count) {
    while (markers_.size() < count) {
        auto* marker = new SprayMarker(this);
        // Each new marker's click goes to MarkerClick. Markers already in the pool are kept.
        connect(marker, &SprayMarker::clicked, this, &SprayChartWindow::MarkerClick);
        markers_.push_back(marker);
    }
}

void SprayChartWindow::ShowBall(SprayMarker* marker, const data::PlottedBall& ball, int32_t gameId) {
    counts_.Count(ball.code);
    // Code c uses marker image c - 1.
    marker->showBall(BallMarkers().pixmap(ball.code - 1), QPoint(ball.x, ball.y), ball.event_id);
    marker->setToolTip(BallTip(ball.code, gameId));
}

QString SprayChartWindow::BallTip(int32_t code, int32_t gameId) const {
    const QString result =
        data::IsBallResult(code) ? LoadStr(SResultFirst + code - data::kSingle) : QString();
    const auto game = game_tags_.find(gameId);
    // In Game view game_tags_ is empty, so each tip is the result alone.
    if (game == game_tags_.end()) return result;
    QString date;
    if (game->second.date) {
        date = ToQDate(*game->second.date).toString(ShortDateFormat());
    }
    return FmtLoadStr(SSeasonBallTip,
                      {result, date, QString::fromStdString(game->second.opponent)});
}

void SprayChartWindow::ClearPlot() {
    counts_ = {};
    // The quotas are cleared with the counts. LoadPlot computes them again.
    quotas_ = {};
    for (SprayMarker* marker : markers_) marker->release();
    Heat->setBalls({}, {});
}

void SprayChartWindow::LoadPlot() {
    // These quotas decide later which results are greyed and whether New is enabled.
    quotas_ = data::BallQuotas::OfGame(book_.GamesTable());
    data::EngineTable& balls = book_.SprayChartsTable();
    EnsureMarkers(static_cast<size_t>(balls.RecordCount()));
    const data::Field& eventId = balls.FieldByName("EventID");
    const data::Field& code = balls.FieldByName("Event");
    const data::Field& x = balls.FieldByName("X");
    const data::Field& y = balls.FieldByName("Y");
    const data::Field& gameId = balls.FieldByName("GameID");
    // Tags are loaded only in Season view, for the selected season. Clearing them first keeps Game
    // view tips from naming a game.
    game_tags_.clear();
    if (!GameView()) {
        game_tags_ =
            data::SeasonGameTags(book_.Database().Engine(),
                                 book_.SeasonsTable().FieldByName("SeasonNum").AsInteger());
    }
    std::vector<data::FieldPoint> hits;
    std::vector<data::FieldPoint> outs;
    size_t next = 0;
    ReadRange(balls, [&] {
        if (next == markers_.size()) return;  // rows beyond the count read a moment ago
        const data::PlottedBall ball{eventId.AsInteger(), code.AsInteger(), x.AsInteger(),
                                     y.AsInteger()};
        ShowBall(markers_[next++], ball, gameId.AsInteger());
        // A ball stored at (x, y) gives the heat map the point (x + kHalfMarker, y + kHalfMarker).
        const data::FieldPoint centre{ball.x + kHalfMarker, ball.y + kHalfMarker};
        if (data::IsHit(ball.code)) hits.push_back(centre);
        if (data::IsOut(ball.code)) outs.push_back(centre);
    });
    Heat->setBalls(std::move(hits), std::move(outs));
    // Visibility is refreshed after the new balls are set. ResetToIdle then rebuilds the buttons
    // from the new counts and quotas.
    UpdateHeat();
    ResetToIdle();
}

void SprayChartWindow::UpdateHeat() {
    // Heat is shown only in Season view. In Game view the check box keeps its state but is
    // disabled.
    HeatChoice->setEnabled(!GameView());
    Heat->setVisible(!GameView() && HeatChoice->isChecked());
}

// The switch is the player's standing choice: the next opening, and the next run, keep it.
void SprayChartWindow::HeatChoiceClick() {
    SettingsFile& settings = host_.Env().Settings();
    settings.WriteBool(kHeatSection, kHeatKey, HeatChoice->isChecked());
    // The settings file is written at once, not when the program ends.
    settings.UpdateFile();
    UpdateHeat();
}

void SprayChartWindow::ShowNewMarker() {
    data::EngineTable& balls = book_.SprayChartsTable();
    EnsureMarkers(static_cast<size_t>(balls.RecordCount()));
    // The first free marker in creation order takes the new row. Plotting ends below whether or
    // not a free marker was found.
    for (SprayMarker* marker : markers_) {
        if (!marker->isFree()) continue;
        ShowBall(marker,
                 {balls.FieldByName("EventID").AsInteger(), balls.FieldByName("Event").AsInteger(),
                  balls.FieldByName("X").AsInteger(), balls.FieldByName("Y").AsInteger()});
        break;
    }
    ResetToIdle();
}

void SprayChartWindow::Reload() {
    // Releasing every marker first leaves none showing a ball from the old range.
    ClearPlot();
    LoadPlot();
    UpdateNoDataLabel();
}

template <typename Change>
void SprayChartWindow::ChangeBalls(Change change) {
    try {
        change();
    } catch (...) {
        try {
            Reload();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
}

// States.

void SprayChartWindow::ResetToIdle() {
    const bool game = GameView();
    // New is enabled only in Game view while some result still has room under its quota. Move is
    // enabled only when a ball is counted, and Delete follows Move.
    NewBtn->setEnabled(game && counts_.Room(quotas_));
    MoveBtn->setEnabled(game && counts_.Any());
    DelBtn->setEnabled(MoveBtn->isEnabled());
    OkBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    // Every result is ungreyed and the list is disabled until New is clicked again.
    for (int item = 0; item < ResultList::kItems; ++item) EventSelector->setGreyed(item, false);
    EventSelector->setEnabled(false);
    mode_ = Mode::kIdle;
    chosen_result_ = 0;
    armed_ = false;
    // A marker chosen while moving gets its pointing-hand cursor back. Its position is left as it
    // is.
    if (selected_ != nullptr) selected_->setCursor(Qt::PointingHandCursor);
    selected_ = nullptr;
    SetPictureCursor(Qt::ArrowCursor);
    ViewSelector->setEnabled(true);
    GameGrid->setEnabled(true);
    UpdateSeasonButtons();
    // Game view leaves the prompt empty, so PlottedLabel, which shares its place, can be read.
    MsgLabel->setText(game ? QString() : LoadStr(SSeasonModePrompt));
    ShowPlottedCount();
}

void SprayChartWindow::ShowPlottedCount() {
    // The count shows only in idle Game view with at least one game.
    const bool shown = GameView() && mode_ == Mode::kIdle && !book_.GamesTable().IsEmpty();
    PlottedLabel->setVisible(shown);
    if (!shown) return;
    // The list has little room for the opponent; the game shown is named here in full.
    PlottedLabel->setText(
        FmtLoadStr(SPlottedOfCount,
                   {QString::fromStdString(book_.GamesTable().FieldByName("OpponentName").Text()),
                    QString::number(counts_.Plotted()), QString::number(quotas_.Total())}));
}

void SprayChartWindow::UpdateNoDataLabel() {
    const bool hasGames = !book_.GamesTable().IsEmpty();
    GameGrid->setVisible(hasGames);
    // A game with no hit or out quota has nothing to plot, so it never shows the no-data text.
    const bool somethingToPlot = quotas_.HitQuota() > 0 || quotas_.outs > 0;
    // The label shows when there are no games at all, or in Game view when the game has quotas but
    // no ball is plotted yet.
    NoDataLabel->setVisible(!hasGames || (GameView() && somethingToPlot && !counts_.Any()));
    NoDataLabel->setText(LoadStr(hasGames ? SNoInfoEntered : SNoGamesToPlot));
    ShowPlottedCount();
}

void SprayChartWindow::UpdateSeasonButtons() {
    // Season stepping is offered only while the seasons table is browsing, not while it is being
    // edited.
    const bool browsing = book_.SeasonsTable().State() == data::DataSetState::kBrowse;
    PrevBtn->setEnabled(browsing && book_.PriorSeasonOffered());
    NextBtn->setEnabled(browsing && book_.NextSeasonOffered());
}

void SprayChartWindow::SetBrowsingControlsEnabled(bool enabled) {
    ViewSelector->setEnabled(enabled);
    PrevBtn->setEnabled(enabled);
    NextBtn->setEnabled(enabled);
    GameGrid->setEnabled(enabled);
}

void SprayChartWindow::SetPictureCursor(Qt::CursorShape shape) {
    skinFace()->setCursor(shape);
}

void SprayChartWindow::EnterMode(Mode mode, int prompt) {
    // Every mode leaves Cancel as its only way out. Ok is enabled later by MarkerClick, once a
    // marker is chosen.
    SetBrowsingControlsEnabled(false);
    NewBtn->setEnabled(false);
    MoveBtn->setEnabled(false);
    DelBtn->setEnabled(false);
    OkBtn->setEnabled(false);
    CancelBtn->setEnabled(true);
    // Not on a list whose arrow keys would change the season under a moving marker.
    CancelBtn->setFocus();
    mode_ = mode;
    MsgLabel->setText(LoadStr(prompt));
    ShowPlottedCount();
}

// Plotting.

void SprayChartWindow::NewBtnClick() {
    for (int item = 0; item < ResultList::kItems; ++item) {
        // Item i stands for code i + kSingle. Its line is greyed when that result's quota is full,
        // which makes clicks on it count for nothing.
        EventSelector->setGreyed(item, counts_.Full(item + data::kSingle, quotas_));
    }
    EnterMode(Mode::kPlotting, SChooseResultPrompt);
    EventSelector->setEnabled(true);
    NoDataLabel->hide();
}

void SprayChartWindow::EventSelectorClick(int item) {
    // Clicks outside plotting and clicks on greyed items are ignored. Choosing another result
    // later replaces the earlier choice.
    if (mode_ != Mode::kPlotting || EventSelector->isGreyed(item)) return;
    chosen_result_ = item + data::kSingle;
    MsgLabel->setText(LoadStr(SClickFieldPrompt));
    armed_ = true;
    SetPictureCursor(Qt::CrossCursor);
}

bool SprayChartWindow::PictureClick(QPoint at) {
    // The click is the marker's centre, so its stored place is found by subtracting the half size.
    // For example, a click at (100, 50) stores (100 - kHalfMarker, 50 - kHalfMarker).
    const QPoint place = at - QPoint(kHalfMarker, kHalfMarker);
    if (mode_ == Mode::kPlotting && armed_) {
        ChangeBalls([&] {
            data::PlotBall(book_, chosen_result_, place.x(), place.y());
            // ShowNewMarker reads the table's current row, so it must run after PlotBall has
            // written that row.
            ShowNewMarker();
        });
        // True ends the press in the event filter. Presses that do nothing here go on and drag the
        // window.
        return true;
    }
    if (mode_ == Mode::kMoving && selected_ != nullptr) {
        // Only the widget moves. The row keeps its old place until Ok, and Cancel or a different
        // choice puts the marker back.
        selected_->move(place);
        return true;
    }
    return false;
}

// Moving and deleting.

void SprayChartWindow::MoveBtnClick() {
    EnterMode(Mode::kMoving, SClickItemPrompt);
    SetPictureCursor(Qt::CrossCursor);
}

void SprayChartWindow::DelBtnClick() {
    EnterMode(Mode::kDeleting, SClickItemPrompt);
    SetPictureCursor(Qt::CrossCursor);
}

void SprayChartWindow::PutBack(SprayMarker* marker) {
    marker->setCursor(Qt::PointingHandCursor);
    // The marker's tag finds its row. If no row is found, the marker stays where it is.
    if (const auto ball = data::FindBall(book_, marker->tag())) {
        marker->move(ball->x, ball->y);
    }
}

void SprayChartWindow::MarkerClick(SprayMarker* marker) {
    if (mode_ == Mode::kMoving) {
        // An earlier choice that was not confirmed goes back to where its row keeps it.
        if (selected_ != nullptr && selected_ != marker) PutBack(selected_);
        selected_ = marker;
        SetPictureCursor(Qt::SizeAllCursor);
        marker->setCursor(Qt::SizeAllCursor);
        OkBtn->setEnabled(true);
        MsgLabel->setText(LoadStr(SMoveItemPrompt));
        return;
    }
    if (mode_ != Mode::kDeleting) return;
    // Answering No leaves delete mode altogether rather than waiting for another click.
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) {
        CancelBtnClick();
        return;
    }
    ChangeBalls([&] {
        const std::optional<int32_t> code = data::DeleteBall(book_, marker->tag());
        if (!code) return;  // no such row: nothing deleted, still deleting
        marker->release();
        // The count drops for the code that the deleted row held.
        counts_.Count(*code, -1);
        ResetToIdle();
        UpdateNoDataLabel();
    });
}

void SprayChartWindow::MoveSelectedByKey(int key, bool tenPixels) {
    const int step = tenPixels ? kCtrlKeyStep : kKeyStep;
    // selected_ is non-null here, because eventFilter calls this only while a marker is chosen.
    QPoint place = selected_->pos();
    // The centre stays strictly inside the client area; a step that would leave it is not
    // taken at all.
    switch (key) {
        case Qt::Key_Left:
            // For example, at x = 5 with Ctrl, Left tries 5 - 10 = -5. The step is taken only if
            // -5 > -kHalfMarker.
            if (place.x() - step > -kHalfMarker) place.rx() -= step;
            break;
        case Qt::Key_Up:
            if (place.y() - step > -kHalfMarker) place.ry() -= step;
            break;
        case Qt::Key_Right:
            // The window's own size serves as the field size, because the client area is the field
            // picture.
            if (place.x() + step < width() - kHalfMarker) place.rx() += step;
            break;
        case Qt::Key_Down:
            if (place.y() + step < height() - kHalfMarker) place.ry() += step;
            break;
        default:
            return;
    }
    selected_->move(place);
}

void SprayChartWindow::OkBtnClick() {
    if (selected_ != nullptr) {
        SprayMarker* marker = selected_;
        ChangeBalls([&] {
            // The marker's current place is written to its row. The cursor is restored only if the
            // write succeeded.
            if (data::MoveBall(book_, marker->tag(), marker->x(), marker->y())) {
                marker->setCursor(Qt::PointingHandCursor);
            }
        });
    }
    // Cancel runs even after a successful write. PutBack reads the row, which now holds the new
    // place, so the marker stays where it is. After a failed write it returns to its stored place.
    CancelBtnClick();
}

void SprayChartWindow::CancelBtnClick() {
    if (selected_ != nullptr) PutBack(selected_);
    ResetToIdle();
    UpdateNoDataLabel();
}

void SprayChartWindow::ExitBtnClick() {
    close();
}

// Following the data.

void SprayChartWindow::PrevBtnClick(int tag) {
    data::EngineTable& seasons = book_.SeasonsTable();
    // Tag 0 steps back a season and any other tag steps forward. The reload follows from
    // SeasonsDataChange.
    if (tag == 0) {
        seasons.Prior();
    } else {
        seasons.Next();
    }
}

void SprayChartWindow::ViewSelectorClick(int item) {
    const bool byGame = item == kGameViewItem;
    // Clicking the view already shown only refreshes the no-data label.
    if (byGame != book_.SprayByGame()) {
        book_.SetSprayByGame(byGame);
        data::RangeSprayChartsToView(book_);
        ClearPlot();
        LoadPlot();
    }
    UpdateNoDataLabel();
}

void SprayChartWindow::GamesDataChange(const data::Field* field) {
    // In Game view, SprayCharts is ranged to the current game on every games notice, before any
    // early return.
    if (GameView()) data::RangeSprayChartsToGame(book_);
    // A list reading the games returns to the same row: no move.
    if (field != nullptr || !pool_ready_ || !GameView() || RangeBeingRead(book_.GamesTable())) {
        return;
    }
    Reload();
}

void SprayChartWindow::SeasonsDataChange(const data::Field* field) {
    // The record book ranges SprayCharts to the season on every notice of the seasons.
    if (GameView()) data::RangeSprayChartsToGame(book_);
    const int32_t season = book_.SeasonsTable().FieldByName("SeasonNum").AsInteger();
    // A notice about the same season changes nothing. A field notice records the new season and
    // stops there.
    if (remembered_season_ == season) return;
    remembered_season_ = season;
    if (field != nullptr) return;
    UpdateSeasonButtons();
    UpdateNoDataLabel();
    // Only Season view reloads here. In Game view the plot follows the games notices.
    if (!GameView() && pool_ready_) {
        ClearPlot();
        LoadPlot();
    }
}

// Mouse and keys.

bool SprayChartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == skinFace() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // A left press on the field is consumed only when PictureClick acts on it.
        return press->button() == Qt::LeftButton && PictureClick(press->position().toPoint());
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    // Keys meant for other windows, such as the delete question, pass untouched.
    if (receiver == nullptr || receiver->window() != this) return false;
    // A key ignored by a control travels on to its parents: it is seen once, first.
    auto* before = qobject_cast<QWidget*>(previewed_by_.data());
    // Seeing the same event object again, from an ancestor of the widget that saw it first, means
    // the key is travelling up. It has already moved the marker, so it does not move it again.
    const bool travelling = event == previewed_key_ && before != nullptr && before != receiver &&
                            receiver->isAncestorOf(before);
    previewed_key_ = event;
    previewed_by_ = watched;
    // Outside moving, or before a marker is chosen, keys pass untouched.
    if (travelling || mode_ != Mode::kMoving || selected_ == nullptr) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    MoveSelectedByKey(key->key(), key->modifiers().testFlag(Qt::ControlModifier));
    return false;  // the key goes on to the control
}

void SprayChartWindow::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc reach Ok and Cancel while they are enabled, and never close the window.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return and Enter are consumed even while Ok is disabled, so the base dialog never
            // acts on them.
            if (OkBtn->isEnabled()) OkBtn->click();
            return;
        case Qt::Key_Escape:
            if (CancelBtn->isEnabled()) CancelBtn->click();
            return;
        default:
            SkinnedDialog::keyPressEvent(event);
    }
}
