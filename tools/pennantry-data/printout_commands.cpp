// book DIR USER SEASON FILE.pdf and sheet DIR USER FILE.pdf: the printed season book and the
// player sheet as PDF files, made without a display (Qt's offscreen platform unless another
// is chosen), on the paper of the locale.

#include <QGuiApplication>
#include <optional>
#include <ostream>

#include "commands.h"
#include "data/user_seasons.h"
#include "errors.h"
#include "folder.h"
#include "kit/fonts.h"
#include "kit/resources.h"
#include "print/book_output.h"
#include "print/player_sheet.h"
#include "print/season_book.h"
#include "user_lookup.h"
#include "widgets/engine_date.h"

namespace datatool {
namespace {

// What drawing needs while a command draws: a Qt application (unless one runs already, as in
// the tests), the built-in pictures and the bundled fonts.
class Drawing {
  public:
    Drawing() {
        if (QGuiApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            app_.emplace(argc_, argv_);
        }
        InitResources();
        LoadFonts();
    }

  private:
    char name_[15] = "pennantry-data";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::optional<QGuiApplication> app_;
};

// The season SEASON names: its year, or "YEAR TEAM" (any letter case), which tells apart
// two seasons of one year. DataError when none or more than one fits.
data::UserSeason FindSeason(engine::Database& db, int32_t user, const std::string& user_name,
                            const std::string& given) {
    const QString wanted = QString::fromStdString(given).simplified();
    std::vector<data::UserSeason> found;
    std::string labels;
    for (const data::UserSeason& season : data::UserSeasonsOf(db, user)) {
        const QString full = QString::fromStdString(season.year + " " + season.team).simplified();
        if (wanted == QString::fromStdString(season.year) ||
            wanted.compare(full, Qt::CaseInsensitive) == 0) {
            found.push_back(season);
            labels += (labels.empty() ? "'" : ", '") + season.year + " " + season.team + "'";
        }
    }
    if (found.empty()) throw DataError(user_name + " has no season '" + given + "'");
    if (found.size() > 1) {
        throw DataError(user_name + " has " + std::to_string(found.size()) + " seasons in " +
                        given + "; name one as \"YEAR TEAM\": " + labels);
    }
    return found.front();
}

}  // namespace

int RunBook(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    auto database = OpenFolder(line.positional[0], engine::Access::kReadOnly);
    const auto [user, name] = FindUser(*database, line.positional[1]);
    const data::UserSeason chosen = FindSeason(*database, user, name, line.positional[2]);
    const QString path = QString::fromStdString(line.positional[3]);
    const Drawing drawing;
    const BookSeason season = BookSeasonOf(*database, user, chosen.season_num);
    const engine::Date today = TodayAsEngineDate();
    WriteBookPdf(path, SeasonBookName(season), [&](QPainter& painter, QPagedPaintDevice& device) {
        PaintSeasonBook(painter, device, *database, season, today);
    });
    out << "wrote " << line.positional[3] << "\n";
    return 0;
}

int RunSheet(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    auto database = OpenFolder(line.positional[0], engine::Access::kReadOnly);
    const auto [user, name] = FindUser(*database, line.positional[1]);
    const QString path = QString::fromStdString(line.positional[2]);
    const Drawing drawing;
    const SheetProfile profile = ReadSheetProfile(*database, user, QString::fromStdString(name));
    const SheetChoice choice = WholeSheet(*database, user);
    WriteBookPdf(path, PlayerSheetName(profile), [&](QPainter& painter, QPagedPaintDevice& device) {
        PaintPlayerSheet(painter, device, *database, user, profile, choice);
    });
    out << "wrote " << line.positional[2] << "\n";
    return 0;
}

}  // namespace datatool
