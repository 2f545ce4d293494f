/*
 * Paints a one-player sheet on a paged device. It shows the name and profile lines with an
 * optional photo at the top right, hitting and pitching tables built from stored season and career
 * totals, an optional spray chart with its legend, and a contact line at the foot. SheetChoice
 * decides which parts appear and which seasons count. ReadSheetProfile turns the stored profile
 * into display strings, and WholeSheet builds a choice that ticks every season of the user. All
 * placement goes through one BookPages holding the current Y, so each part is painted there and
 * then advances past itself.
 */
#include "print/player_sheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "data/display_text.h"
#include "data/more_statistics.h"
#include "data/opponent_lines.h"
#include "data/profile.h"
#include "data/season_balls.h"
#include "data/stored_totals.h"
#include "data/user_seasons.h"
#include "kit/string_res.h"
#include "print/book_pages.h"
#include "print/book_parts.h"
#include "print/book_picture.h"
#include "print/field_chart.h"

namespace {

constexpr double kNamePoints = 24;
constexpr double kProfilePoints = 10;
constexpr double kTablePoints = 9;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A line of the sheet's tables: what it is of, then its figures.
using SheetRow = std::vector<QString>;

// One table row's label, stored totals and games played; the games count feeds MoreFiguresOf for
// the figures that are not stored.
struct ShownTotals {
    QString label;
    data::StoredTotals stored;
    int64_t games = 0;
};

SheetRow HittingRow(const ShownTotals& shown) {
    const auto& c = shown.stored.totals.counts;
    const data::Figures& f = shown.stored.figures;
    const data::MoreFigures more = data::MoreFiguresOf(shown.stored.totals, shown.games);
    return {shown.label,
            QString::number(shown.games),
            QString::number(c[data::kAtBats]),
            Text(data::AverageText(f.bat_average)),
            Text(data::AverageText(f.on_base)),
            Text(data::AverageText(f.slugging)),
            Text(data::AverageFigureText(more.ops)),
            QString::number(c[data::kHR]),
            QString::number(c[data::kRBI]),
            QString::number(c[data::kStolenBases])};
}

SheetRow PitchingRow(const ShownTotals& shown) {
    const data::Figures& f = shown.stored.figures;
    const data::MoreFigures more = data::MoreFiguresOf(shown.stored.totals, shown.games);
    return {shown.label,
            Text(data::InningsText(f.innings)),
            Text(data::DisplayText(f.era)),
            Text(data::FigureText(more.whip)),
            Text(data::FigureText(more.strikeouts_per_nine)),
            Text(data::FigureText(more.walks_per_nine)),
            QString::number(shown.stored.totals.wins) + u'-' +
                QString::number(shown.stored.totals.losses)};
}

// A small table: the titles in bold over a rule, then the rows; the last one bold when
// `boldLast` (the career's).
void PaintGrid(BookPages& pages, const SheetRow& titles, const std::vector<SheetRow>& rows,
               bool boldLast) {
    const QFont plain = BookPages::Font(kTablePoints);
    const QFont bold = BookPages::Font(kTablePoints, true);
    const QFontMetricsF metrics(bold, &pages.Device());
    // Every column is measured in bold across the titles and all rows, so bold and plain rows line
    // up. Each row must have as many cells as there are titles.
    std::vector<double> widths(titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        widths[i] = metrics.horizontalAdvance(titles[i]);
        for (const SheetRow& row : rows) {
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(row[i]));
        }
    }
    const double gap = pages.Pt(12);
    const double line = pages.LineHeight(plain) * 1.2;
    QPainter& painter = pages.Painter();
    const auto paintRow = [&](const SheetRow& row, const QFont& font) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        double x = pages.Body().left();
        for (size_t i = 0; i < row.size(); ++i) {
            // The label reads left to right, the figures line up on the right.
            const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
            painter.drawText(QRectF(x, pages.Y(), widths[i], line), align | Qt::AlignVCenter,
                             row[i]);
            x += widths[i] + gap;
        }
        pages.Advance(line);
    };
    paintRow(titles, bold);
    // Starts one gap left of the body and adds each width plus a gap, ending at the last column's
    // right edge. For example, widths 40 and 30 with a gap of 12 end at left + 82.
    double right = pages.Body().left() - gap;
    for (const double width : widths) right += width + gap;
    painter.setPen(QPen(Qt::black, pages.Pt(0.5)));
    // The rule is drawn at Y after the title row has advanced, so it lies between the titles and
    // the first row.
    painter.drawLine(QPointF(pages.Body().left(), pages.Y()), QPointF(right, pages.Y()));
    for (size_t i = 0; i < rows.size(); ++i) {
        paintRow(rows[i], boldLast && i + 1 == rows.size() ? bold : plain);
    }
    pages.Advance(pages.Pt(8));
}

std::vector<QString> ProfileLines(const SheetProfile& profile) {
    std::vector<QString> lines;
    // A line is left out only when all its values are empty; if any value is set, the pattern is
    // filled, empty values included.
    const auto add = [&](int pattern, const QStringList& values) {
        const bool empty = std::all_of(values.begin(), values.end(),
                                       [](const QString& value) { return value.isEmpty(); });
        if (!empty) lines.push_back(FmtLoadStr(pattern, values));
    };
    add(SBatsThrowsLine, {profile.bats, profile.throws});
    add(SPositionsLine, {profile.positions});
    add(SGraduationLine, {profile.graduation_year});
    add(SSchoolLine, {profile.school});
    add(SHeightWeightLine, {profile.height, profile.weight});
    return lines;
}

}  // namespace

SheetProfile ReadSheetProfile(engine::Database& db, int32_t user_num, const QString& name) {
    SheetProfile sheet;
    sheet.name = name;
    const std::optional<data::PlayerProfile> stored = data::ReadProfile(db, user_num);
    // With no stored profile only the name is set, so ProfileLines gives no lines and the contact
    // line is left out.
    if (!stored) return sheet;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    sheet.bats = text(stored->bats);
    sheet.throws = text(stored->throws);
    sheet.positions = text(stored->positions);
    sheet.school = text(stored->school);
    sheet.contact = text(stored->contact);
    if (stored->graduation_year) sheet.graduation_year = QString::number(*stored->graduation_year);
    if (const std::optional<int32_t> inches = stored->height_inches) {
        // Inches are split into feet and inches, so 70 gives 5' 10".
        sheet.height = QStringLiteral("%1' %2\"").arg(*inches / 12).arg(*inches % 12);
    }
    if (stored->weight_pounds) {
        sheet.weight = QStringLiteral("%1 lb").arg(*stored->weight_pounds);
    }
    return sheet;
}

SheetChoice WholeSheet(engine::Database& db, int32_t user_num) {
    SheetChoice choice;
    // Only the seasons are filled in; every other field of the choice keeps SheetChoice's default.
    for (const data::UserSeason& season : data::UserSeasonsOf(db, user_num)) {
        choice.seasons.push_back(season.season_num);
    }
    return choice;
}

QString PlayerSheetName(const SheetProfile& profile) {
    return FmtLoadStr(SPlayerSheetPrintoutName, {profile.name});
}

void PaintPlayerSheet(QPainter& painter, QPagedPaintDevice& device, engine::Database& db,
                      int32_t user_num, const SheetProfile& profile, const SheetChoice& choice) {
    BookPages pages(painter, device, profile.name);
    const QRectF body = pages.Body();

    // The photo at the top right, the name and profile beside it.
    const QRectF photoBox(body.right() - pages.Pt(126), body.top(), pages.Pt(126), pages.Pt(162));
    const QString photo = choice.photo ? FirstAlbumPicture(db, user_num) : QString();
    if (!photo.isEmpty()) PaintPictureFile(pages, photoBox, photo);
    pages.Line(profile.name, BookPages::Font(kNamePoints, true));
    pages.Advance(pages.Pt(6));
    if (choice.profile) {
        for (const QString& line : ProfileLines(profile)) {
            pages.Line(line, BookPages::Font(kProfilePoints));
        }
    }
    // Once the text is done, moves below the photo if the photo reaches lower; max(0, …) never
    // moves back up.
    if (!photo.isEmpty()) pages.Advance(std::max(0.0, photoBox.bottom() - pages.Y()));
    pages.Advance(pages.Pt(12));

    std::vector<ShownTotals> seasons;
    const std::vector<data::UserSeason> all = data::UserSeasonsOf(db, user_num);
    std::vector<data::PlottedBall> balls;
    for (const data::UserSeason& season : all) {
        // Seasons are kept in UserSeasonsOf order, not in the order of choice.seasons.
        const auto ticked = std::find(choice.seasons.begin(), choice.seasons.end(),
                                      season.season_num) != choice.seasons.end();
        if (!ticked) continue;
        if (choice.spray) {
            // Balls are gathered for every ticked season, including those skipped below for having
            // no stored totals.
            const std::vector<data::PlottedBall> more = data::SeasonBallsOf(db, season.season_num);
            balls.insert(balls.end(), more.begin(), more.end());
        }
        const auto stored = data::SeasonTotalsOf(db, season.season_num, user_num);
        if (!stored) continue;
        seasons.push_back({FmtLoadStr(SSeasonScope, {Text(season.year), Text(season.team)}),
                           *stored, data::GamesPlayed(db, user_num, season.season_num)});
    }
    std::optional<ShownTotals> career;
    // The career row is shown only when every season of the user is ticked and has totals, so it
    // never sits under a partial list of seasons.
    if (seasons.size() == all.size() && !seasons.empty()) {
        if (const auto stored = data::CareerTotalsOf(db, user_num)) {
            career = ShownTotals{LoadStr(SSheetCareerRow), *stored,
                                 data::GamesPlayed(db, user_num, std::nullopt)};
        }
    }

    if (choice.hitting && !seasons.empty()) {
        pages.BlockHeading(LoadStr(SHittingHeading));
        std::vector<SheetRow> rows;
        for (const ShownTotals& season : seasons) rows.push_back(HittingRow(season));
        if (career) rows.push_back(HittingRow(*career));
        // The columns follow HittingRow's cell order, so SResultFirst + 3 heads the home run
        // column.
        PaintGrid(pages,
                  {LoadStr(SSeasonColumn), LoadStr(SGamesColumn), LoadStr(SAtBatsTitle),
                   LoadStr(SAverageColumn), LoadStr(SOnBaseColumn), LoadStr(SSluggingColumn),
                   LoadStr(SOPSCaption), LoadStr(SResultFirst + 3), LoadStr(SRBITitle),
                   LoadStr(SStolenBasesTitle)},
                  rows, career.has_value());
    }
    if (choice.pitching) {
        std::vector<SheetRow> rows;
        for (const ShownTotals& season : seasons) {
            // Only seasons with outs get a pitching row. The career row is added only when at
            // least one season has one, and the block is skipped when none does.
            if (season.stored.totals.outs > 0) rows.push_back(PitchingRow(season));
        }
        if (!rows.empty()) {
            if (career) rows.push_back(PitchingRow(*career));
            pages.BlockHeading(LoadStr(SPitchingHeading));
            PaintGrid(pages,
                      {LoadStr(SSeasonColumn), LoadStr(SInningsColumn), LoadStr(SERAColumn),
                       LoadStr(SWHIPCaption), LoadStr(SStrikeoutsPerNineShort),
                       LoadStr(SWalksPerNineShort), LoadStr(SWonLostColumn)},
                      rows, career.has_value());
        }
    }

    const QFont contactFont = BookPages::Font(kProfilePoints);
    const bool contact = choice.contact && !profile.contact.isEmpty();
    // Two lines are kept free at the foot for the contact line.
    const double contactHeight = contact ? pages.LineHeight(contactFont) * 2 : 0;
    if (choice.spray && !balls.empty()) {
        const double legend = pages.LineHeight(BookPages::Font(8)) * 3;
        // The chart gets at most 200 points of what is left after the legend and the contact. For
        // example, with 300 left, a 30-point legend and 24 for the contact, that is min(200, 246)
        // = 200. Below 60 points, the chart and legend are both left out.
        const double height = std::min(pages.Pt(200), pages.Left() - legend - contactHeight);
        if (height > pages.Pt(60)) {
            // A width of height × 554 / 540 keeps kShownField's proportions, so PaintFieldChart
            // fills the area.
            const QRectF area(body.left(), pages.Y(), height * 554 / 540, height);
            PaintFieldChart(painter, area, pages.Pt(1), balls, false);
            pages.Advance(height + pages.Pt(4));
            pages.Advance(PaintBallLegend(painter, device,
                                          QRectF(body.left(), pages.Y(), body.width(), legend),
                                          pages.Pt(1), balls));
        }
    }
    if (contact) {
        // Moves down by whatever is left beyond the contact's two lines, so the contact line sits
        // at the foot of the page.
        pages.Advance(std::max(0.0, pages.Left() - contactHeight));
        pages.Line(FmtLoadStr(SContactLine, {profile.contact}), contactFont);
    }
}
