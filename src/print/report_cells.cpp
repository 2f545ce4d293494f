/*
 * Fills the statistic cells of a report line from totals and derived figures. Plain counts go
 * through the kCountedCells table, which pairs each Cell with the Count index it reads; innings,
 * averages and ERA come from the Figures, formatted by the display_text helpers. FillGameCells
 * runs one game through the same season folding and figures, so a game's line is worked out as a
 * one-game season.
 */
#include "print/report_cells.h"

#include "data/display_text.h"

namespace {

struct CountedCell {
    Cell cell;
    data::Count count;
};
// The only link between a counted cell and its count; adding such a statistic takes one row here.
constexpr CountedCell kCountedCells[] = {
    {Cell::Hits, data::kHits},
    {Cell::Doubles, data::kDoubles},
    {Cell::Triples, data::kTriples},
    {Cell::HR, data::kHR},
    {Cell::Strikeouts, data::kStrikeouts},
    {Cell::Runs, data::kRuns},
    {Cell::RBI, data::kRBI},
    {Cell::Walks, data::kWalks},
    {Cell::AtBats, data::kAtBats},
    {Cell::StolenBases, data::kStolenBases},
    {Cell::PHits, data::kPHits},
    {Cell::PRuns, data::kPRuns},
    {Cell::PWalks, data::kPWalks},
    {Cell::PStrikeOuts, data::kPStrikeOuts},
};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString WonLostText(int64_t count, WonLostForm form) {
    // In Flags form a count of 0 or 1 prints as yes/no text: a win count of 1 gives
    // YesNoText(true). A count of 2, or any count in the other form, prints as the number.
    if (form == WonLostForm::Flags && count <= 1) return Text(data::YesNoText(count == 1));
    return QString::number(count);
}

}  // namespace

void FillStatCells(ReportLine& line, const data::Totals& totals, const data::Figures& figures,
                   WonLostForm form) {
    for (const CountedCell& counted : kCountedCells) {
        // The Count value is used directly as the index into totals.counts.
        line[counted.cell] = QString::number(totals.counts[static_cast<size_t>(counted.count)]);
    }
    line[Cell::Innings] = Text(data::InningsText(figures.innings));
    line[Cell::Won] = WonLostText(totals.wins, form);
    line[Cell::Lost] = WonLostText(totals.losses, form);
    line[Cell::BatAverage] = Text(data::AverageText(figures.bat_average));
    line[Cell::Slugging] = Text(data::AverageText(figures.slugging));
    line[Cell::OnBase] = Text(data::AverageText(figures.on_base));
    line[Cell::ERA] = Text(data::DisplayText(figures.era));
}

void FillGameCells(ReportLine& line, const data::GameLine& game) {
    data::Totals totals;
    // Fresh, empty totals get the game's length, then the game is folded in once with weight +1.
    totals.game_length = game.game_length;
    data::FoldIntoSeason(totals, game, +1);
    // Flags form, so a single game's won and lost print as yes/no.
    FillStatCells(line, totals, data::SeasonFigures(totals), WonLostForm::Flags);
}
