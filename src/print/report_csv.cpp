#include "print/report_csv.h"

#include <QSaveFile>
#include <stdexcept>

#include "data/csv_writer.h"
#include "print/report_columns.h"

namespace {

QString Row(const QStringList& fields) {
    data::CsvRecord record;
    for (const QString& field : fields) record.push_back(field.toStdString());
    return QString::fromStdString(data::CsvText({record}));
}

}  // namespace

QString ReportCsv(const ReportContent& content, ReportKind kind, const std::vector<Cell>& ticked) {
    const std::vector<ReportColumn> columns = ReportColumns(kind, ticked);
    QStringList titles;
    for (const ReportColumn& column : columns) titles << column.title;
    QString text = Row(titles);
    for (const ReportLine& line : content.details) {
        QStringList fields;
        for (const ReportColumn& column : columns) fields << line[column.cell];
        text += Row(fields);
    }
    for (const TotalsBlock& block : content.totals) {
        QStringList fields;
        for (const ReportColumn& column : columns) {
            if (column.cell == Cell::Opponent) {
                fields << block.title;
            } else {
                fields << (ShowsInTotals(column) ? block.line[column.cell] : QString());
            }
        }
        text += Row(fields);
    }
    return text;
}

void WriteReportCsv(const QString& path, const ReportContent& content, ReportKind kind,
                    const std::vector<Cell>& ticked) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(file.errorString().toStdString());
    }
    file.write("\xEF\xBB\xBF");
    file.write(ReportCsv(content, kind, ticked).toUtf8());
    if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
}
