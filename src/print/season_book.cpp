/*
 * Draws the season book for one season of one player onto a paged device through BookPages. The
 * parts place each block below the last through its Y, Advance, Need and NextPage. PaintSeasonBook
 * builds the BookPages with the running head and hands it to SeasonBookPainter. Paint fixes the
 * order of the parts: cover, glance, game log, spray chart, then the journal and album parts. The
 * painter reads the season's and the career's stored totals once, in its constructor, and the
 * glance and game log share them. Either may come back empty, and the parts then leave out what
 * they would build from it. BookSeasonOf turns the numbers into the names the book prints.
 */
#include "print/season_book.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <map>
#include <stdexcept>

#include "data/display_text.h"
#include "data/game_outcome.h"
#include "data/game_trends.h"
#include "data/more_statistics.h"
#include "data/opponent_lines.h"
#include "data/query_reads.h"
#include "data/season_balls.h"
#include "data/season_games.h"
#include "data/season_record.h"
#include "data/stored_totals.h"
#include "data/user_seasons.h"
#include "engine/query.h"
#include "kit/more_figure_texts.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "print/book_pages.h"
#include "print/book_parts.h"
#include "print/book_picture.h"
#include "print/book_table.h"
#include "print/field_chart.h"
#include "print/line_chart.h"
#include "print/report_cells.h"

namespace {

// The point size of the heading that opens the glance, the game log and the spray chart.
constexpr double kPartPoints = 16;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Looks up the player's name by number. No row, or a name that isn't text, throws
// std::runtime_error, which BookSeasonOf passes on to its caller.
QString UserName(engine::Database& db, int32_t user_num) {
    engine::Query users(db, "SELECT User FROM Users WHERE UserNum = :user");
    users.SetParam("user", engine::Value(user_num));
    users.Open();
    if (users.RowCount() == 0 || !users.Get(0, "User").IsText()) {
        throw std::runtime_error("the player is not stored");
    }
    return Text(users.Get(0, "User").Text());
}

// Every statistic box of the kind, ticked.
std::vector<Cell> AllCells(ReportKind kind) {
    std::vector<Cell> cells;
    for (const StatBox& box : BoxesOf(kind)) cells.push_back(box.cell);
    return cells;
}

// The report's columns of the kind with every box ticked; with `games` the game's result and
// score follow its date, else the first column (the opponent's) holds what a line is of.
std::vector<ReportColumn> BookColumns(ReportKind kind, bool games) {
    // Both branches rely on ReportColumns putting the opponent at index 0 and the game date at
    // index 1. With games the order becomes opponent, date, result, score, then the statistics.
    // Without games the date is removed and the untitled first column shows the scope text that
    // TotalsLine puts in the opponent cell.
    std::vector<ReportColumn> columns = ReportColumns(kind, AllCells(kind));
    if (games) {
        columns.insert(columns.begin() + 2, {ColumnOf(Cell::Result), ColumnOf(Cell::Score)});
    } else {
        columns.erase(columns.begin() + 1);  // the game date
        columns.front().title.clear();
    }
    return columns;
}

// One stored totals row as a table line: the scope caption goes in the opponent cell, and wins and
// losses print as counts, not as flags.
ReportLine TotalsLine(const QString& scope, const data::StoredTotals& stored) {
    ReportLine line;
    line[Cell::Opponent] = scope;
    FillStatCells(line, stored.totals, stored.figures, WonLostForm::Counts);
    return line;
}

class SeasonBookPainter {
  public:
    // The season's and career's totals are read here, before anything is drawn, so every part sees
    // the same values. season_scope_ is trimmed, so a blank year or team leaves no spaces at
    // either end.
    SeasonBookPainter(BookPages& pages, engine::Database& db, const BookSeason& season,
                      engine::Date today)
        : pages_(pages),
          db_(db),
          season_(season),
          today_(today),
          stored_(data::SeasonTotalsOf(db, season.season_num, season.user_num)),
          career_(data::CareerTotalsOf(db, season.user_num)),
          season_scope_(FmtLoadStr(SSeasonScope, {season.year, season.team}).trimmed()) {}

    // The order matters because each part starts from where the last left the page. The journal
    // part gets the year through QString::toInt, which gives 0 for a year that isn't a plain
    // number.
    void Paint() {
        Cover();
        pages_.NextPage();
        Glance();
        pages_.NextPage();
        GameLog();
        pages_.FreshPage();
        SprayChart();
        PaintJournalPart(pages_, db_, season_.user_num, season_.year.toInt());
        PaintAlbumPart(pages_, db_, season_.user_num);
    }

  private:
    // The 108-point square centred at the body's top is skipped over even when the artwork fails
    // to load, so the name below keeps its place. drawImage fits the image to the square either
    // way. Scaling first, to the size PictureFrame gives for that square at the device's
    // resolution, only limits the pixels of a wider picture.
    void Cover() {
        QPainter& painter = pages_.Painter();
        const QRectF body = pages_.Body();
        const double artwork = pages_.Pt(108);
        const QImage art = LoadPicture(QStringLiteral("ABOUTPIC"));
        if (!art.isNull()) {
            const QSize most = PictureFrame(QRectF(0, 0, artwork, artwork), pages_.DotsPerInch());
            painter.drawImage(QRectF(body.center().x() - artwork / 2, body.top(), artwork, artwork),
                              art.width() > most.width()
                                  ? art.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : art);
        }
        pages_.Advance(artwork + pages_.Pt(18));
        pages_.Line(season_.user, BookPages::Font(30, true), Qt::AlignHCenter);
        pages_.Advance(pages_.Pt(6));
        pages_.Line(season_scope_, BookPages::Font(20), Qt::AlignHCenter);
        pages_.Advance(pages_.Pt(6));
        const data::SeasonRecord record = data::SeasonRecordOf(db_, season_.season_num, today_);
        pages_.Line(FmtLoadStr(SSeasonRecordText, {Text(data::RecordText(record))}),
                    BookPages::Font(16), Qt::AlignHCenter);
        pages_.Advance(pages_.Pt(24));
        const QString photo = FirstAlbumPicture(db_, season_.user_num);
        // The photo's box runs from the current position for pages_.Left(), the space left on the
        // page, so it fills the rest of the cover. With no photo that space stays blank.
        if (!photo.isEmpty()) {
            PaintPictureFile(pages_, QRectF(body.left(), pages_.Y(), body.width(), pages_.Left()),
                             photo);
        }
    }

    // The season's and the career's totals of the kind, each named in the first column.
    void TotalsTable(ReportKind kind, int heading) {
        // With neither the season's nor the career's totals, the heading still prints, over a
        // table with no rows.
        std::vector<ReportLine> rows;
        if (stored_) rows.push_back(TotalsLine(season_scope_, *stored_));
        if (career_) rows.push_back(TotalsLine(LoadStr(SCareerScope), *career_));
        pages_.BlockHeading(LoadStr(heading));
        PaintBookTable(pages_, BookColumns(kind, false), rows, {});
    }

    void Glance() {
        pages_.Heading(LoadStr(SGlanceHeading), kPartPoints);
        TotalsTable(ReportKind::Batting, SHittingHeading);
        TotalsTable(ReportKind::Pitching, SPitchingHeading);
        MoreFigures();
        TrendChart();
    }

    // The More figures of the season in two columns, hitting beside pitching.
    void MoreFigures() {
        // Without the season's stored totals the whole block is left out, its heading included.
        if (!stored_) return;
        const int64_t games = data::GamesPlayed(db_, season_.user_num, season_.season_num);
        const std::vector<FigureText> texts =
            MoreFigureTexts(data::MoreFiguresOf(stored_->totals, games), games);
        const QFont font = BookPages::Font(9);
        // Rows are 1.2 times the font's line height.
        const double line = pages_.LineHeight(font) * 1.2;
        // The heading and the figures stay together.
        pages_.Need(pages_.LineHeight(BookPages::Font(11, true)) + line * kMoreHittingFigures);
        pages_.BlockHeading(LoadStr(SMoreBookHeading));
        QPainter& painter = pages_.Painter();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double half = pages_.Body().width() / 2;
        const double caption = pages_.Pt(130);
        // The first kMoreHittingFigures texts go down the left half and the rest down the right
        // half from its top. With kMoreHittingFigures at 8, say, index 8 lands in row 0 on the
        // right. Each row has a 130-point caption cell, then the value in what is left of the
        // half.
        for (size_t i = 0; i < texts.size(); ++i) {
            const bool hitting = static_cast<int>(i) < kMoreHittingFigures;
            const size_t row = hitting ? i : i - kMoreHittingFigures;
            const double x = pages_.Body().left() + (hitting ? 0 : half);
            const double y = pages_.Y() + line * static_cast<double>(row);
            painter.drawText(QRectF(x, y, caption, line), Qt::AlignLeft | Qt::AlignVCenter,
                             LoadStr(texts[i].caption));
            painter.drawText(QRectF(x + caption, y, half - caption, line),
                             Qt::AlignLeft | Qt::AlignVCenter, texts[i].value);
        }
        // Moves down one row more than the hitting column holds, which leaves a row's space under
        // the block.
        pages_.Advance(line * (kMoreHittingFigures + 1));
    }

    // The batting average and OPS after each game.
    void TrendChart() {
        // Both lines get one entry per game in the same order. A game with no figure adds an empty
        // entry rather than being skipped, so the two lines stay aligned game by game.
        const std::vector<data::GameTrend> trends = data::GameTrendsOf(db_, season_.season_num);
        ChartLine average{LoadStr(SBatAverageCaption), QColor(0x1f, 0x4e, 0xb4), {}};
        ChartLine ops{LoadStr(SOPSCaption), QColor(0xc8, 0x3c, 0x1e), {}};
        // Turns the decimal into a double through its text; an absent figure stays absent.
        const auto number = [](const std::optional<engine::Decimal>& figure) {
            return figure ? std::optional(Text(figure->ToString()).toDouble()) : std::nullopt;
        };
        for (const data::GameTrend& trend : trends) {
            average.values.push_back(number(trend.bat_average));
            ops.values.push_back(number(trend.ops));
        }
        // The chart is 260 points high or half the body's height, whichever is less. For example,
        // a 500-point body gives 250. Need is asked for that height before anything is drawn.
        const double height = std::min(pages_.Pt(260), pages_.Body().height() / 2);
        pages_.Need(height);
        PaintLineChart(pages_.Painter(), pages_.Device(),
                       QRectF(pages_.Body().left(), pages_.Y(), pages_.Body().width(), height),
                       pages_.Pt(1), FmtLoadStr(SHittingByGameTitle, {season_.label}),
                       {average, ops});
        pages_.Advance(height);
    }

    // Every game gets a hitting line. The same line also goes to the pitching table when Pitched
    // finds pitching in it. When no game does, the pitching heading and table are both left out.
    void GameLog() {
        pages_.Heading(LoadStr(SGameLogHeading), kPartPoints);
        // Team names are read once into a map. An opponent id with no name leaves the opponent
        // cell empty.
        const std::map<int32_t, std::string> teams = data::TeamNames(db_);
        std::vector<ReportLine> batting;
        std::vector<ReportLine> pitching;
        for (const data::SeasonGame& game : data::SeasonGamesOf(db_, season_.season_num)) {
            ReportLine line;
            // An undated game leaves the date cell blank.
            if (game.date)
                line[Cell::GameDate] = Text(data::DateText(*game.date, data::ShortDateFormat()));
            if (const auto team = teams.find(game.opponent_id); team != teams.end()) {
                line[Cell::Opponent] = Text(team->second);
            }
            // The outcome depends on the runs, the game's date and today_. Both the result letter
            // and the score text are derived from it.
            const data::GameOutcome outcome =
                data::OutcomeOfScore(game.team_runs, game.opp_runs, game.date, today_);
            line[Cell::Result] = Text(data::OutcomeLetter(outcome));
            line[Cell::Score] = Text(data::RunsText(outcome, game.team_runs, game.opp_runs));
            FillGameCells(line, game.line);
            batting.push_back(line);
            if (Pitched(game.line)) pitching.push_back(line);
        }
        std::vector<TotalsBlock> totals;
        // Both tables end with the same season totals block, captioned with the season's scope,
        // with its first cell left blank. Without stored totals neither table gets a totals block.
        if (stored_) totals.push_back({season_scope_, TotalsLine(QString(), *stored_)});
        pages_.BlockHeading(LoadStr(SHittingHeading));
        PaintBookTable(pages_, BookColumns(ReportKind::Batting, true), batting, totals);
        if (pitching.empty()) return;
        pages_.BlockHeading(LoadStr(SPitchingHeading));
        PaintBookTable(pages_, BookColumns(ReportKind::Pitching, true), pitching, totals);
    }

    // A line counts as pitched when it has outs recorded, a win or a loss, or any hits, runs,
    // walks or strikeouts in its pitching counts.
    static bool Pitched(const data::GameLine& line) {
        const auto& c = line.counts;
        return line.outs > 0 || line.won || line.lost || c[data::kPHits] > 0 ||
               c[data::kPRuns] > 0 || c[data::kPWalks] > 0 || c[data::kPStrikeOuts] > 0;
    }

    // With no plotted balls, one line of text takes the place of the chart. Otherwise the chart
    // gets the rest of the page less six legend lines. Then comes a 6-point gap, then the ball
    // legend in a box of those six lines; the page moves down by the height PaintBallLegend
    // returns. The two heat-map legend lines follow.
    void SprayChart() {
        pages_.Heading(LoadStr(SSprayBookHeading), kPartPoints);
        const std::vector<data::PlottedBall> balls = data::SeasonBallsOf(db_, season_.season_num);
        if (balls.empty()) {
            pages_.Line(LoadStr(SNoPlottedBalls), BookPages::Font(10));
            return;
        }
        const QFont legend = BookPages::Font(8);
        const double legendHeight = pages_.LineHeight(legend) * 6;
        const QRectF area(pages_.Body().left(), pages_.Y(), pages_.Body().width(),
                          pages_.Left() - legendHeight);
        PaintFieldChart(pages_.Painter(), area, pages_.Pt(1), balls, true);
        pages_.Advance(area.height() + pages_.Pt(6));
        pages_.Advance(PaintBallLegend(
            pages_.Painter(), pages_.Device(),
            QRectF(pages_.Body().left(), pages_.Y(), pages_.Body().width(), legendHeight),
            pages_.Pt(1), balls));
        pages_.Line(LoadStr(SHeatHitsLegend), legend);
        pages_.Line(LoadStr(SHeatOutsLegend), legend);
    }

    BookPages& pages_;
    engine::Database& db_;
    // Held by reference, so the BookSeason must outlive the painter, as it does inside
    // PaintSeasonBook.
    const BookSeason& season_;
    const engine::Date today_;
    // Read once in the constructor; empty when no stored totals came back.
    const std::optional<data::StoredTotals> stored_;
    const std::optional<data::StoredTotals> career_;
    const QString season_scope_;
};

}  // namespace

// The user's name is read only once a season matches. So an unknown season throws the "no such
// season" error without a name lookup. A matching season whose user has no stored name throws from
// UserName instead.
BookSeason BookSeasonOf(engine::Database& db, int32_t user_num, int32_t season_num) {
    for (const data::UserSeason& season : data::UserSeasonsOf(db, user_num)) {
        if (season.season_num != season_num) continue;
        return {user_num,          season_num,        UserName(db, user_num),
                Text(season.year), Text(season.team), Text(season.label)};
    }
    throw std::runtime_error("the player has no such season");
}

QString SeasonBookName(const BookSeason& season) {
    return FmtLoadStr(SSeasonBookPrintoutName, {season.user, season.label});
}

// The running head is built the same way as the painter's season scope: the year and team,
// trimmed, after the player's name.
void PaintSeasonBook(QPainter& painter, QPagedPaintDevice& device, engine::Database& db,
                     const BookSeason& season, engine::Date today) {
    BookPages pages(
        painter, device,
        FmtLoadStr(SBookRunningHead,
                   {season.user, FmtLoadStr(SSeasonScope, {season.year, season.team}).trimmed()}));
    SeasonBookPainter(pages, db, season, today).Paint();
}
