// The games report: one line per selected game of the current season, then the season's
// totals and the user's career totals as stored (the statistics window shows the same).
// Reading the games moves the shared games table; the current game is remembered and gone
// back to, and the windows showing the table are not updated meanwhile, also when reading
// fails.
#pragma once

#include <string>

#include "print/report_source.h"

namespace data {
class RecordBook;
}

class GamesReportSource : public ReportSource {
  public:
    // Lists the games of the current season.
    explicit GamesReportSource(data::RecordBook& book);

    const std::vector<ListedGame>& Games() const override { return games_; }
    ReportContent Content(const std::vector<int>& rows, ReportKind kind) override;
    QString PrintoutName(ReportKind kind) const override;
    QString ExportName(const QString& what) const override;

  private:
    data::RecordBook& book_;
    std::vector<ListedGame> games_;
    std::vector<std::string> bookmarks_;  // of the listed games, in list order
    QString year_;
    QString team_name_;
    QString user_;
};
