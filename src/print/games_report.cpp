/*
 * Supplies the games report: the list of the current season's games and, for the chosen rows, the
 * report's lines. The constructor walks the games table once, storing each game's bookmark next to
 * its listed date, opponent and score, so row i of Games() and bookmarks_[i] name the same game.
 * Content goes back to each chosen game by its bookmark and builds its line as a one-game season,
 * then appends the season totals and career totals read from stored rows. A NoticesHeld lives
 * around each pass over the games table.
 */
#include "print/games_report.h"

#include <stdexcept>

#include "data/game_outcome.h"
#include "data/notices_held.h"
#include "data/record_book.h"
#include "data/row_walk.h"
#include "data/schema_defs.h"
#include "data/season_record.h"
#include "data/statistics.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "print/report_cells.h"
#include "print/report_columns.h"
#include "widgets/engine_date.h"

namespace {

QString TextOf(const data::EngineTable& table, const char* field) {
    return QString::fromStdString(table.FieldByName(field).Text());
}

// The current game's line, and its figures as a season of that one game would have them.
ReportLine GameLine(const data::EngineTable& games, engine::Date today) {
    data::GameLine game;
    for (size_t i = 0; i < data::kCountedFields.size(); ++i) {
        // The game's counted fields are copied into a one-game line in kCountedFields order.
        game.counts[i] = games.FieldByName(data::kCountedFields[i]).AsInteger();
    }
    game.outs = data::OutsOf(games.FieldByName("Innings").AsDecimal());
    game.won = games.FieldByName("Won").AsBoolean();
    game.lost = games.FieldByName("Lost").AsBoolean();
    game.game_length = games.FieldByName("GameLength").AsInteger();
    data::Totals totals;
    totals.game_length = game.game_length;
    // Folding the game with +1 into empty totals gives a season of that one game, so SeasonFigures
    // yields the game's own averages; game_length is set first because the fold does not copy it.
    data::FoldIntoSeason(totals, game, +1);

    ReportLine line;
    line[Cell::Opponent] = TextOf(games, "OpponentName");
    line[Cell::GameDate] = TextOf(games, "GameDate");
    const data::GameOutcome outcome = data::GameOutcomeOf(games, today);
    line[Cell::Result] = QString::fromStdString(data::OutcomeLetter(outcome));
    line[Cell::Score] =
        QString::fromStdString(data::RunsText(outcome, games.FieldByName("TeamRuns").AsInteger(),
                                              games.FieldByName("OppRuns").AsInteger()));
    // Flags because a single game carries won and lost flags, while the stored rows below carry
    // win and loss counts.
    FillStatCells(line, totals, data::SeasonFigures(totals), WonLostForm::Flags);
    return line;
}

// The stored totals of the current Stats or CareerStats row.
ReportLine StoredTotalsLine(const data::EngineTable& row) {
    data::Totals totals;
    for (size_t i = 0; i < data::kCountedFields.size(); ++i) {
        totals.counts[i] = row.FieldByName(data::kCountedFields[i]).AsInteger();
    }
    totals.wins = row.FieldByName("Wins").AsInteger();
    totals.losses = row.FieldByName("Losses").AsInteger();
    data::Figures figures;
    figures.innings = row.FieldByName("Innings").AsDecimal();
    figures.bat_average = row.FieldByName("BatAverage").AsDecimal();
    figures.slugging = row.FieldByName("Slugging").AsDecimal();
    figures.on_base = row.FieldByName("OnBase").AsDecimal();
    figures.era = row.FieldByName("ERA").AsDecimal();
    ReportLine line;
    FillStatCells(line, totals, figures, WonLostForm::Counts);
    return line;
}

}  // namespace

GamesReportSource::GamesReportSource(data::RecordBook& book)
    : book_(book),
      year_(TextOf(book.SeasonsTable(), "Year")),
      team_name_(TextOf(book.SeasonsTable(), "TeamName")),
      user_(TextOf(book.UserTable(), "User")) {
    data::EngineTable& games = book.GamesTable();
    // Held for the whole walk; its lifetime is the scope.
    const data::NoticesHeld kept(games, data::NoticesHeld::Row::kKeep);
    // The date is read once, so that every listed score is judged against the same day.
    const engine::Date today = TodayAsEngineDate();
    data::ForEachRow(games, [&] {
        bookmarks_.push_back(games.Bookmark());
        games_.push_back({TextOf(games, "GameDate"), TextOf(games, "OpponentName"),
                          QString::fromStdString(data::GameScoreText(games, today))});
    });
}

ReportContent GamesReportSource::Content(const std::vector<int>& rows, ReportKind kind) {
    const QString word = KindWord(kind);
    ReportContent content;
    content.title = FmtLoadStr(SGamesReportTitle, {year_, team_name_, word, user_});
    const engine::Date today = TodayAsEngineDate();
    {
        data::EngineTable& games = book_.GamesTable();
        const data::NoticesHeld kept(games, data::NoticesHeld::Row::kKeep);
        for (int row : rows) {
            // at() throws std::out_of_range for a row outside the list, and a bookmark that no
            // longer resolves throws runtime_error. Either way `kept` ends with the scope.
            if (!games.GotoBookmark(bookmarks_.at(static_cast<size_t>(row)))) {
                throw std::runtime_error("a listed game is no longer stored");
            }
            content.details.push_back(GameLine(games, today));
        }
    }
    // The season's record is read from the engine, using the season number of the current Seasons
    // row.
    const data::SeasonRecord record =
        data::SeasonRecordOf(book_.Database().Engine(),
                             book_.SeasonsTable().FieldByName("SeasonNum").AsInteger(), today);
    // The totals come from the stored Stats row, not from the chosen games, so they cover the
    // whole season whatever is selected.
    content.totals.push_back(
        {FmtLoadStr(SGamesSeasonTotalsTitle, {year_, team_name_, word, user_,
                                              QString::fromStdString(data::RecordText(record))}),
         StoredTotalsLine(book_.StatsTable())});
    content.totals.push_back({FmtLoadStr(SCareerTotalsTitle, {word, user_}),
                              StoredTotalsLine(book_.CareerStatsTable())});
    return content;
}

QString GamesReportSource::PrintoutName(ReportKind kind) const {
    return FmtLoadStr(SGamesPrintoutName, {year_, team_name_, KindWord(kind)});
}

// Whose: the user, of the season.
QString GamesReportSource::ExportName(const QString& what) const {
    // The leading :: calls the free function rather than this member of the same name.
    return ::ExportName(user_, year_ + u' ' + team_name_, what);
}
