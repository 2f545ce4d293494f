/*
 * Turns a report into CSV text: four fixed columns (date, opponent, score, result), then the
 * statistic columns of ReportColumns that ShowsInTotals keeps, on every detail row. After the
 * details come an empty row and a totals section that uses the same statistic columns. Each row
 * goes through data::CsvText on its own, and WriteReportCsv stores the whole text through a
 * QSaveFile.
 */
#include "print/report_csv.h"

#include <QSaveFile>
#include <stdexcept>

#include "data/csv_writer.h"
#include "kit/string_res.h"
#include "print/report_columns.h"

namespace {

// One record per call, so quoting is whatever data::CsvText does; toStdString hands the fields
// over as UTF-8.
QString Row(const QStringList& fields) {
    data::CsvRecord record;
    for (const QString& field : fields) record.push_back(field.toStdString());
    return QString::fromStdString(data::CsvText({record}));
}

}  // namespace

QString ReportCsv(const ReportContent& content, ReportKind kind, const std::vector<Cell>& ticked) {
    std::vector<ReportColumn> statistics;
    for (const ReportColumn& column : ReportColumns(kind, ticked)) {
        if (ShowsInTotals(column)) statistics.push_back(column);
    }
    QStringList titles;
    // Score and Result come only in this order, since ReportColumns never yields those two cells.
    for (Cell cell : {Cell::GameDate, Cell::Opponent, Cell::Score, Cell::Result}) {
        titles << ColumnOf(cell).title;
    }
    for (const ReportColumn& column : statistics) titles << column.title;
    QString text = Row(titles);
    for (const ReportLine& line : content.details) {
        QStringList fields = {line[Cell::GameDate], line[Cell::Opponent], line[Cell::Score],
                              line[Cell::Result]};
        for (const ReportColumn& column : statistics) fields << line[column.cell];
        text += Row(fields);
    }
    // Without totals blocks no empty row or totals titles are written.
    if (content.totals.empty()) return text;
    text += Row({});
    // The first field of each totals row holds the block's title under this heading.
    QStringList totalsTitles = {LoadStr(SCsvScopeHeader)};
    for (const ReportColumn& column : statistics) totalsTitles << column.title;
    text += Row(totalsTitles);
    for (const TotalsBlock& block : content.totals) {
        QStringList fields = {block.title};
        for (const ReportColumn& column : statistics) fields << block.line[column.cell];
        text += Row(fields);
    }
    return text;
}

void WriteReportCsv(const QString& path, const ReportContent& content, ReportKind kind,
                    const std::vector<Cell>& ticked) {
    // QSaveFile replaces `path` only on commit, so a throw before commit leaves any existing file
    // untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(file.errorString().toStdString());
    }
    file.write("\xEF\xBB\xBF");
    file.write(ReportCsv(content, kind, ticked).toUtf8());
    if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
}
