// The team report: one line per selected game date of a team in one year, each summing every
// user's games of that date, then the team's totals for the year. The totals are formed from
// all of the team's game dates of the year, printed or not, and their earned run average
// weights each run by the length of the game it was given up in, as the career totals do.
#pragma once

#include <cstdint>
#include <memory>

#include "print/report_source.h"

namespace engine {
class Database;
class Query;
}  // namespace engine

// The roster year and team of a roster print.
struct RosterChoice {
    QString year;
    int32_t teamId = 0;
};

class TeamReportSource : public ReportSource {
  public:
    // Runs the roster query for the year and team; engine errors pass on.
    TeamReportSource(engine::Database& database, const RosterChoice& roster);
    ~TeamReportSource() override;

    const std::vector<ListedGame>& Games() const override { return games_; }
    ReportContent Content(const std::vector<int>& rows, ReportKind kind) override;
    QString PrintoutName(ReportKind kind) const override;
    QString ExportName(const QString& what) const override;

  private:
    std::unique_ptr<engine::Query> query_;
    std::vector<ListedGame> games_;
    QString year_;
    QString team_name_;
};
