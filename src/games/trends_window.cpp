#include "games/trends_window.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <optional>
#include <string>

#include "data/record_book.h"
#include "data/more_statistics.h"
#include "kit/fonts.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/window_host.h"

namespace {

constexpr QSize kWindowSize(760, 660);

using Figure = std::optional<engine::Decimal> data::SeasonTrend::*;

// One line of a chart: its name in the legend (and the CSV header), the figure it draws, and
// how the figure reads as text.
struct TrendLine {
    const char* name;
    int caption;
    Figure figure;
    bool average;  // three decimals like the batting average, else shortest form
};

const std::vector<TrendLine>& HittingTrendLines() {
    static const std::vector<TrendLine> lines = {
        {"BatAverageSeries", SBatAverageCaption, &data::SeasonTrend::bat_average, true},
        {"OnBaseSeries", SOnBaseCaption, &data::SeasonTrend::on_base, true},
        {"SluggingSeries", SSluggingCaption, &data::SeasonTrend::slugging, true},
        {"OPSSeries", SOPSCaption, &data::SeasonTrend::ops, true}};
    return lines;
}

const std::vector<TrendLine>& PitchingTrendLines() {
    static const std::vector<TrendLine> lines = {
        {"ERASeries", SERACaption, &data::SeasonTrend::era, false},
        {"WHIPSeries", SWHIPCaption, &data::SeasonTrend::whip, false}};
    return lines;
}

// The decimal's text has a point whatever the locale; QString reads it that way too.
double Number(const engine::Decimal& value) {
    return QString::fromStdString(value.ToString()).toDouble();
}

// A chart of the lines over the seasons: season i is at x = i, labelled by its year.
QChartView* MakeChart(QWidget* parent, const char* name, int title,
                      const std::vector<data::SeasonTrend>& trends,
                      const std::vector<TrendLine>& lines) {
    auto* chart = new QChart();
    chart->setTitle(LoadStr(title));
    chart->setTitleFont(DesignFont(QStringLiteral("Comic Sans MS"), 16, true));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(DesignFont(QStringLiteral("Arial"), 12, false));

    auto* seasons = new QCategoryAxis();
    seasons->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    seasons->setStartValue(-0.5);
    for (size_t i = 0; i < trends.size(); ++i) {
        seasons->append(QString::fromStdString(trends[i].label), static_cast<double>(i));
    }
    seasons->setRange(-0.5, static_cast<double>(trends.size()) - 0.5);
    seasons->setLabelsFont(DesignFont(QStringLiteral("Arial"), 12, false));
    chart->addAxis(seasons, Qt::AlignBottom);

    double top = 0;
    auto* values = new QValueAxis();
    values->setLabelsFont(DesignFont(QStringLiteral("Arial"), 12, false));
    chart->addAxis(values, Qt::AlignLeft);
    for (const TrendLine& line : lines) {
        auto* series = new QLineSeries();
        series->setObjectName(line.name);
        series->setName(LoadStr(line.caption));
        series->setPointsVisible(true);
        for (size_t i = 0; i < trends.size(); ++i) {
            if (const auto& figure = trends[i].*line.figure) {
                series->append(static_cast<double>(i), Number(*figure));
                top = std::max(top, Number(*figure));
            }
        }
        chart->addSeries(series);
        series->attachAxis(seasons);
        series->attachAxis(values);
    }
    values->setRange(0, top > 0 ? top * 1.15 : 1);
    values->applyNiceNumbers();

    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

TrendsWindow::TrendsWindow(data::RecordBook& book, WindowHost& host)
    : QDialog(&host.HostWindow()),
      trends_(data::SeasonTrendsOf(book.Database().Engine(),
                                   book.UserTable().FieldByName("UserNum").AsInteger())),
      ChartsArea(new QWidget(this)),
      HittingChart(
          MakeChart(ChartsArea, "HittingChart", SHittingTrendTitle, trends_, HittingTrendLines())),
      PitchingChart(MakeChart(ChartsArea, "PitchingChart", SPitchingTrendTitle, trends_,
                              PitchingTrendLines())),
      NoDataLabel(new QLabel(LoadStr(SNoTrendSeasons), this)),
      SavePictureBtn(new QPushButton(LoadStr(SSavePictureBtn), this)),
      ExportBtn(new QPushButton(LoadStr(SExportCsvBtn).trimmed(), this)),
      CloseBtn(new QPushButton(LoadStr(STipsCloseBtn), this)) {
    setObjectName("TrendsWindow");
    setWindowTitle(
        FmtLoadStr(STrendsCaption,
                   {QString::fromStdString(book.UserTable().FieldByName("User").AsString())}));
    resize(kWindowSize);

    auto* charts = new QVBoxLayout(ChartsArea);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(HittingChart);
    charts->addWidget(PitchingChart);

    NoDataLabel->setObjectName("NoDataLabel");
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red;"));
    NoDataLabel->setAlignment(Qt::AlignCenter);

    SavePictureBtn->setObjectName("SavePictureBtn");
    ExportBtn->setObjectName("ExportBtn");
    CloseBtn->setObjectName("CloseBtn");
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    for (QPushButton* button : {SavePictureBtn, ExportBtn, CloseBtn}) buttons->addWidget(button);

    auto* page = new QVBoxLayout(this);
    page->addWidget(ChartsArea, 1);
    page->addWidget(NoDataLabel, 1);
    page->addLayout(buttons);

    const bool none = trends_.empty();
    ChartsArea->setVisible(!none);
    NoDataLabel->setVisible(none);
    SavePictureBtn->setEnabled(!none);
    ExportBtn->setEnabled(!none);
    connect(SavePictureBtn, &QPushButton::clicked, this, &TrendsWindow::SavePictureBtnClick);
    connect(ExportBtn, &QPushButton::clicked, this, &TrendsWindow::ExportBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    CloseBtn->setDefault(true);
}

void TrendsWindow::Execute(data::RecordBook& book, WindowHost& host) {
    TrendsWindow form(book, host);
    form.exec();
}

void TrendsWindow::SavePictureBtnClick() {
    SavePicture(this, windowTitle() + QStringLiteral(".png"), ChartsArea->grab());
}

void TrendsWindow::ExportBtnClick() {
    data::CsvRecord header = {LoadStr(SSeasonView).toStdString()};
    for (const auto* lines : {&HittingTrendLines(), &PitchingTrendLines()}) {
        for (const TrendLine& line : *lines) header.push_back(LoadStr(line.caption).toStdString());
    }
    std::vector<data::CsvRecord> records = {header};
    for (const data::SeasonTrend& trend : trends_) {
        data::CsvRecord record = {trend.label};
        for (const auto* lines : {&HittingTrendLines(), &PitchingTrendLines()}) {
            for (const TrendLine& line : *lines) {
                const auto& figure = trend.*line.figure;
                record.push_back(line.average ? data::AverageFigureText(figure)
                                              : data::FigureText(figure));
            }
        }
        records.push_back(std::move(record));
    }
    ExportCsv(this, windowTitle() + QStringLiteral(".csv"), records);
}
