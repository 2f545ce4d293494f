#include "kit/print_target.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include "kit/string_res.h"

namespace {

bool& FilesOnly() {
    static bool filesOnly = false;
    return filesOnly;
}

}  // namespace

void PrintJob::SetFilesOnly(bool filesOnly) {
    FilesOnly() = filesOnly;
}

QString PrintoutFileName(const QString& title) {
    QString name;
    for (const QChar c : title) {
        const bool refused = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += refused ? QChar(u'_') : c;
    }
    // A name of dots alone would name the folder itself or its parent.
    if (name.isEmpty() || name.count(u'.') == name.size()) name.prepend(u'_');
    return name + QStringLiteral(".pdf");
}

PrintJob::PrintJob(const QString& userFolder, const QString& title,
                   QPageLayout::Orientation orientation) {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!FilesOnly() && !system.isNull()) {
        printer_ = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    } else {
        const QString folder = userFolder + QStringLiteral("Printouts");
        QDir().mkpath(folder);
        ToPdf(QDir(folder).filePath(PrintoutFileName(title)));
    }
    SetUp(title, orientation);
}

std::unique_ptr<PrintJob> PrintJob::ToPdfFile(const QString& filePath, const QString& title,
                                              QPageLayout::Orientation orientation) {
    std::unique_ptr<PrintJob> job(new PrintJob);
    job->ToPdf(filePath);
    job->SetUp(title, orientation);
    return job;
}

void PrintJob::ToPdf(const QString& filePath) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    filePath_ = filePath;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(filePath_);
}

void PrintJob::SetUp(const QString& title, QPageLayout::Orientation orientation) {
    printer_->setDocName(title);
    printer_->setPageSize(QPageSize(QPageSize::Letter));
    printer_->setPageOrientation(orientation);
}

PrintJob::~PrintJob() = default;

QString PrintJob::CompletionText() const {
    if (filePath_.isEmpty()) return LoadStr(SPrintComplete);
    return FmtLoadStr(SPrintedToFile, {QDir::toNativeSeparators(filePath_)});
}
