/*
 * Builds the team report's content for one team and year from one query, opened in
 * TeamReportSource's constructor, with a row per game date. The constructor also fills games_ with
 * each row's date and opponent name, at the same indexes as the query's rows. Content takes
 * selected indexes of that list. Each selected row becomes a detail line with win and loss flags.
 * The totals line then folds every row, selected or not, into one total with win and loss counts.
 */
#include "print/team_report.h"

#include "data/display_text.h"
#include "data/statistics.h"
#include "engine/query.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "print/report_cells.h"
#include "print/report_columns.h"
#include "print/roster_queries.h"

namespace {

// The query's sums in the order of the counted fields (data::Count).
constexpr const char* kCountColumns[] = {"AB", "H", "B2", "B3", "HR", "K",   "RBI",
                                         "BB", "R", "SB", "PH", "PR", "PBB", "PK"};
// Keeps the column list as long as the counted fields, so the loop in DateLineOf fills every
// count.
static_assert(std::size(kCountColumns) == data::kCountFieldCount);

// Any value that isn't an integer, a null included, reads as 0.
int64_t IntegerOrZero(const engine::QueryValue& value) {
    return value.IsInteger() ? value.Integer() : 0;
}

// One game date's sums as a line; Won and Lost are the numbers of games won and lost.
struct DateLine {
    data::GameLine games;
    int64_t won = 0;
    int64_t lost = 0;
};

DateLine DateLineOf(const engine::Query& query, int64_t row) {
    DateLine line;
    for (size_t i = 0; i < std::size(kCountColumns); ++i) {
        line.games.counts[i] = IntegerOrZero(query.Get(row, kCountColumns[i]));
    }
    const engine::QueryValue& innings = query.Get(row, "I");
    // Innings come as a decimal and are turned into outs; any other value leaves outs at its
    // default.
    if (innings.IsDecimal()) line.games.outs = data::OutsOf(innings.AsDecimal());
    line.games.game_length = IntegerOrZero(query.Get(row, "GameLength"));
    line.won = IntegerOrZero(query.Get(row, "W"));
    line.lost = IntegerOrZero(query.Get(row, "L"));
    return line;
}

// A value that isn't a date gives an empty string.
QString DateText(const engine::QueryValue& value) {
    if (!value.IsDate()) return {};
    return QString::fromStdString(data::PlainText(engine::Value(value.AsDate())));
}

}  // namespace

TeamReportSource::TeamReportSource(engine::Database& database, const RosterChoice& roster)
    : query_(std::make_unique<engine::Query>(database, data::kSelectQueryText)),
      year_(roster.year) {
    query_->SetParam("Year", engine::Value(roster.year.toStdString()));
    query_->SetParam("TeamID", engine::Value(roster.teamId));
    query_->Open();
    // Names are read once. An id with no name, the team's or an opponent's, prints as an empty
    // string.
    const std::map<int32_t, QString> names = TeamNames(database);
    const auto nameOf = [&names](int64_t id) {
        const auto found = names.find(static_cast<int32_t>(id));
        return found == names.end() ? QString() : found->second;
    };
    team_name_ = nameOf(roster.teamId);
    for (int64_t row = 0; row < query_->RowCount(); ++row) {
        games_.push_back({DateText(query_->Get(row, "GameDate")),
                          nameOf(IntegerOrZero(query_->Get(row, "OpponentID")))});
    }
}

TeamReportSource::~TeamReportSource() = default;

ReportContent TeamReportSource::Content(const std::vector<int>& rows, ReportKind kind) {
    const QString word = KindWord(kind);
    ReportContent content;
    content.title = FmtLoadStr(STeamReportTitle, {year_, team_name_, word});
    // Each entry of rows indexes both the query and games_, which have the same length. games_.at
    // throws on an index past its end.
    for (int row : rows) {
        const DateLine date = DateLineOf(*query_, row);
        data::Totals totals;
        totals.game_length = date.games.game_length;
        // totals starts from nothing, so after the fold it holds that date alone. Wins and losses
        // are set after the fold so they hold the date's W and L sums.
        data::FoldIntoSeason(totals, date.games, +1);
        totals.wins = date.won;
        totals.losses = date.lost;
        ReportLine line;
        line[Cell::Opponent] = games_.at(static_cast<size_t>(row)).opponent;
        line[Cell::GameDate] = games_.at(static_cast<size_t>(row)).game_date;
        FillStatCells(line, totals, data::SeasonFigures(totals), WonLostForm::Flags);
        content.details.push_back(line);
    }
    // Runs over every row of the query, not over rows, so the totals come out the same whichever
    // dates were picked.
    data::Totals team;
    for (int64_t row = 0; row < query_->RowCount(); ++row) {
        const DateLine date = DateLineOf(*query_, row);
        data::FoldIntoCareer(team, date.games, +1);
        team.wins += date.won;
        team.losses += date.lost;
    }
    ReportLine totals;
    FillStatCells(totals, team, data::CareerFigures(team), WonLostForm::Counts);
    content.totals.push_back(
        {FmtLoadStr(STeamSeasonTotalsTitle, {year_, team_name_, word}), totals});
    return content;
}

QString TeamReportSource::PrintoutName(ReportKind kind) const {
    return FmtLoadStr(STeamPrintoutName, {year_, team_name_, KindWord(kind)});
}

// Whose: the team, of the year.
QString TeamReportSource::ExportName(const QString& what) const {
    return ::ExportName(team_name_, year_, what);
}
