/*
 * Builds the trends dialog. It reads the season figures and the current season's game figures from
 * the record book once, at construction, and redraws both charts from those cached vectors each
 * time the view changes. Tables of TrendLine pair each series name and caption with a member
 * pointer into TrendPoint, and the same tables drive the chart series, the tooltip lookup and the
 * CSV columns. ShowPoints replaces both charts, connects hover tooltips only in the By Game view,
 * and shows the notice instead of the charts when the chosen view has no points.
 */
#include "games/trends_window.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "data/display_text.h"
#include "data/game_trends.h"
#include "data/more_statistics.h"
#include "data/record_book.h"
#include "data/season_trends.h"
#include "kit/fonts.h"
#include "kit/program_env.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/window_host.h"

namespace {

constexpr QSize kWindowSize(760, 660);

using Figure = std::optional<engine::Decimal> TrendPoint::*;

// One line of a chart: its name in the legend (and the CSV header), the figure it draws, and
// how the figure reads as text.
struct TrendLine {
    const char* name;
    int caption;
    Figure figure;
    bool average;  // three decimals like the batting average, else shortest form
};

const std::vector<TrendLine>& HittingTrendLines() {
    // Built once; the returned reference stays valid for the whole program.
    static const std::vector<TrendLine> lines = {
        {"BatAverageSeries", SBatAverageCaption, &TrendPoint::bat_average, true},
        {"OnBaseSeries", SOnBaseCaption, &TrendPoint::on_base, true},
        {"SluggingSeries", SSluggingCaption, &TrendPoint::slugging, true},
        {"OPSSeries", SOPSCaption, &TrendPoint::ops, true}};
    return lines;
}

const std::vector<TrendLine>& PitchingTrendLines() {
    static const std::vector<TrendLine> lines = {
        {"ERASeries", SERACaption, &TrendPoint::era, false},
        {"WHIPSeries", SWHIPCaption, &TrendPoint::whip, false}};
    return lines;
}

// Every line of both charts, hitting first, in the order of the CSV's columns.
std::vector<TrendLine> AllTrendLines() {
    std::vector<TrendLine> all = HittingTrendLines();
    // Four hitting lines followed by two pitching lines, which gives six figure columns.
    all.insert(all.end(), PitchingTrendLines().begin(), PitchingTrendLines().end());
    return all;
}

QString FigureText(const TrendLine& line, const TrendPoint& point) {
    const auto& figure = point.*line.figure;
    return QString::fromStdString(line.average ? data::AverageFigureText(figure)
                                               : data::FigureText(figure));
}

// The decimal's text has a point whatever the locale; QString reads it that way too.
double Number(const engine::Decimal& value) {
    return QString::fromStdString(value.ToString()).toDouble();
}

TrendPoint PointOf(const data::TrendFigures& figures) {
    TrendPoint point;
    // Assigns only the TrendFigures part of the point; label, game_date and opponent stay empty
    // for the caller to fill.
    static_cast<data::TrendFigures&>(point) = figures;
    return point;
}

std::vector<TrendPoint> SeasonPoints(data::RecordBook& book) {
    std::vector<TrendPoint> points;
    for (const data::SeasonTrend& trend : data::SeasonTrendsOf(
             book.Database().Engine(), book.UserTable().FieldByName("UserNum").AsInteger())) {
        TrendPoint point = PointOf(trend);
        point.label = QString::fromStdString(trend.label);
        points.push_back(std::move(point));
    }
    return points;
}

// The current season's games; none without a season.
std::vector<TrendPoint> GamePoints(data::RecordBook& book) {
    data::EngineTable& seasons = book.SeasonsTable();
    // An inactive or empty seasons table gives no games; otherwise the games are those of the
    // current season row's SeasonNum.
    if (!seasons.Active() || seasons.IsEmpty()) return {};
    std::vector<TrendPoint> points;
    for (const data::GameTrend& trend : data::GameTrendsOf(
             book.Database().Engine(), seasons.FieldByName("SeasonNum").AsInteger())) {
        TrendPoint point = PointOf(trend);
        point.game_date = QString::fromStdString(data::PlainText(engine::Value(trend.date)));
        point.opponent = QString::fromStdString(trend.opponent);
        points.push_back(std::move(point));
    }
    return points;
}

// The x axis of the By Season view: season i at x = i, labelled by its year.
QAbstractAxis* SeasonAxis(const std::vector<TrendPoint>& points) {
    auto* seasons = new QCategoryAxis();
    seasons->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Seasons sit at whole numbers with half a unit of margin on each side; three seasons take x
    // 0, 1 and 2 on a range of -0.5 to 2.5.
    seasons->setStartValue(-0.5);
    for (size_t i = 0; i < points.size(); ++i)
        seasons->append(points[i].label, static_cast<double>(i));
    seasons->setRange(-0.5, static_cast<double>(points.size()) - 0.5);
    return seasons;
}

// The x axis of the By Game view: game i at x = i + 1, numbered.
QAbstractAxis* GameAxis(const std::vector<TrendPoint>& points) {
    auto* games = new QValueAxis();
    games->setLabelFormat(QStringLiteral("%d"));
    games->setTickType(QValueAxis::TicksDynamic);
    games->setTickAnchor(1);
    // Aims for at most about ten ticks, anchored at game 1: 25 games give an interval of ceil(2.5)
    // = 3 and ticks at 1, 4, 7 and so on, while 8 games give an interval of 1.
    games->setTickInterval(std::max(1.0, std::ceil(static_cast<double>(points.size()) / 10)));
    games->setRange(0.5, static_cast<double>(points.size()) + 0.5);
    return games;
}

// A chart of the lines over the points; `byGame` numbers the points from 1, else they are
// seasons counted from 0.
QChart* MakeChart(const QString& title, const std::vector<TrendPoint>& points,
                  const std::vector<TrendLine>& lines, bool byGame) {
    auto* chart = new QChart();
    chart->setTitle(title);
    chart->setTitleFont(DesignFont(QStringLiteral("Comic Sans MS"), 16, true));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(DesignFont(QStringLiteral("Arial"), 12, false));

    QAbstractAxis* across = byGame ? GameAxis(points) : SeasonAxis(points);
    across->setLabelsFont(DesignFont(QStringLiteral("Arial"), 12, false));
    chart->addAxis(across, Qt::AlignBottom);
    // Must match the axes: games start at x 1 and seasons at x 0.
    const double first = byGame ? 1 : 0;

    // The largest value plotted across every line of this chart; it sets the top of the value
    // axis.
    double top = 0;
    auto* values = new QValueAxis();
    values->setLabelsFont(DesignFont(QStringLiteral("Arial"), 12, false));
    chart->addAxis(values, Qt::AlignLeft);
    for (const TrendLine& line : lines) {
        auto* series = new QLineSeries();
        series->setObjectName(line.name);
        series->setName(LoadStr(line.caption));
        series->setPointsVisible(true);
        for (size_t i = 0; i < points.size(); ++i) {
            // Points without the figure are skipped, so the line runs straight from the previous
            // plotted point to the next one.
            if (const auto& figure = points[i].*line.figure) {
                series->append(first + static_cast<double>(i), Number(*figure));
                top = std::max(top, Number(*figure));
            }
        }
        // The series must be in the chart before attachAxis can tie it to axes the chart already
        // holds.
        chart->addSeries(series);
        series->attachAxis(across);
        series->attachAxis(values);
    }
    // Leaves 15% headroom, so a top of 0.300 gives 0.345 before applyNiceNumbers rounds it. When
    // nothing above zero is plotted, the axis runs from 0 to 1.
    values->setRange(0, top > 0 ? top * 1.15 : 1);
    values->applyNiceNumbers();
    return chart;
}

QChartView* MakeChartView(QWidget* parent, const char* name) {
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Puts the chart in the view in place of the one it showed.
void ReplaceChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    // setChart hands the new chart to the view and releases the old one, so it is deleted here.
    // The old chart's series and their hover connections go with it.
    delete old;
}

}  // namespace

TrendsWindow::TrendsWindow(data::RecordBook& book, WindowHost& host)
    : QDialog(&host.HostWindow()),
      settings_(host.Env().Settings()),
      user_(QString::fromStdString(book.UserTable().FieldByName("User").AsString())),
      seasons_(SeasonPoints(book)),
      games_(GamePoints(book)),
      ChartsArea(new QWidget(this)),
      HittingChart(MakeChartView(ChartsArea, "HittingChart")),
      PitchingChart(MakeChartView(ChartsArea, "PitchingChart")),
      NoDataLabel(new QLabel(this)),
      BySeasonChoice(new QRadioButton(LoadStr(SBySeasonChoice), this)),
      ByGameChoice(new QRadioButton(LoadStr(SByGameChoice), this)),
      SavePictureBtn(new QPushButton(LoadStr(SSavePictureBtn), this)),
      ExportBtn(new QPushButton(LoadStr(SExportCsvBtn).trimmed(), this)),
      CloseBtn(new QPushButton(LoadStr(STipsCloseBtn), this)) {
    setObjectName("TrendsWindow");
    setWindowTitle(FmtLoadStr(STrendsCaption, {user_}));
    resize(kWindowSize);
    data::EngineTable& seasons = book.SeasonsTable();
    // Without a current season the scope stays empty, and the By Game titles and export name are
    // formatted with an empty scope.
    if (seasons.Active() && !seasons.IsEmpty()) {
        season_scope_ = FmtLoadStr(SSeasonScope,
                                  {QString::fromStdString(seasons.FieldByName("Year").Text()),
                                   QString::fromStdString(seasons.FieldByName("TeamName").Text())});
    }

    auto* charts = new QVBoxLayout(ChartsArea);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(HittingChart);
    charts->addWidget(PitchingChart);

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red;"));
    NoDataLabel->setAlignment(Qt::AlignCenter);

    BySeasonChoice->setObjectName("BySeasonChoice");
    ByGameChoice->setObjectName("ByGameChoice");
    SavePictureBtn->setObjectName("SavePictureBtn");
    ExportBtn->setObjectName("ExportBtn");
    CloseBtn->setObjectName("CloseBtn");
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(BySeasonChoice);
    buttons->addWidget(ByGameChoice);
    buttons->addStretch();
    for (QPushButton* button : {SavePictureBtn, ExportBtn, CloseBtn}) buttons->addWidget(button);

    auto* page = new QVBoxLayout(this);
    page->addWidget(ChartsArea, 1);
    // Both take the same stretch; ShowPoints keeps only one of the two visible.
    page->addWidget(NoDataLabel, 1);
    page->addLayout(buttons);

    // Checked before the toggled connection exists, so ShowPoints is called directly to draw the
    // first view.
    BySeasonChoice->setChecked(true);
    ShowPoints();
    // Only By Season is connected; its toggled signal fires both when it is checked and when it is
    // unchecked, so each switch redraws once.
    connect(BySeasonChoice, &QRadioButton::toggled, this, &TrendsWindow::ViewChoiceClick);
    connect(SavePictureBtn, &QPushButton::clicked, this, &TrendsWindow::SavePictureBtnClick);
    connect(ExportBtn, &QPushButton::clicked, this, &TrendsWindow::ExportBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    CloseBtn->setDefault(true);
}

void TrendsWindow::Execute(data::RecordBook& book, WindowHost& host) {
    TrendsWindow form(book, host);
    form.exec();
}

bool TrendsWindow::ByGame() const {
    return ByGameChoice->isChecked();
}

void TrendsWindow::ViewChoiceClick() {
    ShowPoints();
}

void TrendsWindow::ShowPoints() {
    const bool byGame = ByGame();
    const std::vector<TrendPoint>& points = byGame ? games_ : seasons_;
    // The games' charts name their season.
    const auto title = [&](int bySeason, int byGameTitle) {
        return byGame ? FmtLoadStr(byGameTitle, {season_scope_}) : LoadStr(bySeason);
    };
    ReplaceChart(HittingChart, MakeChart(title(SHittingTrendTitle, SHittingByGameTitle), points,
                                         HittingTrendLines(), byGame));
    ReplaceChart(PitchingChart, MakeChart(title(SPitchingTrendTitle, SPitchingByGameTitle), points,
                                          PitchingTrendLines(), byGame));
    // Tooltips exist only for games. Game i is drawn at x = i + 1, so the hovered x is rounded and
    // reduced by 1; hovering at x 3.4 gives index 2, the third game.
    if (byGame) {
        for (QChartView* view : {HittingChart, PitchingChart}) {
            for (QAbstractSeries* each : view->chart()->series()) {
                auto* series = static_cast<QLineSeries*>(each);
                // The name is copied into a QByteArray that the lambda holds by value, so
                // constData stays valid as long as the connection.
                const QByteArray name = series->objectName().toLatin1();
                connect(series, &QLineSeries::hovered, this,
                        [this, name](const QPointF& point, bool entered) {
                            if (!entered) {
                                QToolTip::hideText();
                                return;
                            }
                            QToolTip::showText(QCursor::pos(),
                                               PointTip(name.constData(), qRound(point.x()) - 1));
                        });
            }
        }
    }
    const bool none = points.empty();
    NoDataLabel->setText(LoadStr(byGame ? SNoTrendGames : SNoTrendSeasons));
    ChartsArea->setVisible(!none);
    NoDataLabel->setVisible(none);
    SavePictureBtn->setEnabled(!none);
    // With no points there is nothing to save or export, so both buttons are disabled.
    ExportBtn->setEnabled(!none);
}

QString TrendsWindow::PointTip(const char* series, int point) const {
    // An index outside the games gives an empty string, and QToolTip hides the tip for empty text.
    if (point < 0 || point >= static_cast<int>(games_.size())) return {};
    const TrendPoint& game = games_[static_cast<size_t>(point)];
    for (const TrendLine& line : AllTrendLines()) {
        // The series is matched to its TrendLine by the object name set in MakeChart.
        if (qstrcmp(line.name, series) != 0) continue;
        return FmtLoadStr(SGameTrendTip, {game.game_date, game.opponent, LoadStr(line.caption),
                                          FigureText(line, game)});
    }
    return {};
}

// "Sam Rivera - Career - Trends" for the seasons, "Sam Rivera - 2026 Cubs - Trends" for the
// games of a season.
QString TrendsWindow::ExportBaseName() const {
    // The By Game view is named after the current season, the By Season view after the career.
    return ExportName(user_, ByGame() ? season_scope_ : LoadStr(SCareerScope),
                      LoadStr(STrendsExportWhat));
}

void TrendsWindow::SavePictureBtnClick() {
    // Grabs the whole charts area, so the picture holds both charts stacked.
    SavePicture(this, settings_, ExportBaseName(), ChartsArea->grab());
}

void TrendsWindow::ExportBtnClick() {
    const bool byGame = ByGame();
    data::CsvRecord header;
    // The leading columns depend on the view: date and opponent for games, a single season column
    // for seasons. The six figure captions follow.
    if (byGame) {
        header = {LoadStr(SGameDateCaption).toStdString(), LoadStr(SOpponentCaption).toStdString()};
    } else {
        header = {LoadStr(SSeasonView).toStdString()};
    }
    for (const TrendLine& line : AllTrendLines())
        header.push_back(LoadStr(line.caption).toStdString());
    std::vector<data::CsvRecord> records = {header};
    // Each row follows the header's column order. Its figures are formatted by FigureText, the
    // same text the tooltips show.
    for (const TrendPoint& point : byGame ? games_ : seasons_) {
        data::CsvRecord record;
        if (byGame) {
            record = {point.game_date.toStdString(), point.opponent.toStdString()};
        } else {
            record = {point.label.toStdString()};
        }
        for (const TrendLine& line : AllTrendLines()) {
            record.push_back(FigureText(line, point).toStdString());
        }
        records.push_back(std::move(record));
    }
    ExportCsv(this, settings_, ExportBaseName(), records);
}
