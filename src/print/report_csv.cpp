#include "print/report_csv.h"

#include <QSaveFile>
#include <stdexcept>

#include "print/report_columns.h"

namespace {

// A field as CSV holds it. A text a spreadsheet would run as a formula (a team named
// "=HYPERLINK(...)") is kept as text by a leading apostrophe.
QString Field(const QString& text) {
    QString field = text;
    bool isNumber = false;
    field.toDouble(&isNumber);
    if (!isNumber && !field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front())) {
        field.prepend(u'\'');
    }
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
        field.contains(u'\r')) {
        field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        field = u'"' + field + u'"';
    }
    return field;
}

QString Row(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << Field(field);
    return quoted.join(u',') + QStringLiteral("\r\n");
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
