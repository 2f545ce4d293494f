/*
 * Chooses where a printout goes: the system's default printer with its own paper, or, when there
 * is none or the files-only switch is set, a new PDF in the user's Printouts folder on the
 * locale's paper. ToPdfFile writes to a given path instead. Each way of building a job creates
 * printer_ before SetUp names the document and turns the page, since SetUp uses it. CompletionText
 * tells the outcomes apart by whether a file path was kept.
 */
#include "kit/print_target.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <iterator>

#include "kit/string_res.h"

namespace {

// A process-wide switch read by each PrintJob constructor; set it before creating the job.
bool& FilesOnly() {
    static bool filesOnly = false;
    return filesOnly;
}

// The first of "name.pdf", "name (2).pdf", "name (3).pdf", … that is free in `folder`. A
// dangling link counts as taken: writing through it would put the printout somewhere else.
QString FreePrintoutPath(const QDir& folder, const QString& title) {
    // Drops the ".pdf" that PrintoutFileName appends; a title "Roster" tries "Roster.pdf", then
    // "Roster (2).pdf", and so on.
    const QString name = PrintoutFileName(title).chopped(4);
    QString path = folder.filePath(name + QStringLiteral(".pdf"));
    for (int copy = 2;; ++copy) {
        const QFileInfo taken(path);
        if (!taken.exists() && !taken.isSymLink()) return path;
        path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(name).arg(copy));
    }
}

}  // namespace

void PrintJob::SetFilesOnly(bool filesOnly) {
    FilesOnly() = filesOnly;
}

QString PrintoutFileName(const QString& title) {
    QString name;
    for (const QChar c : title) {
        // Control characters and characters reserved in file names become '_'; for example, "A/B:
        // C" gives "A_B_ C.pdf".
        const bool refused = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += refused ? QChar(u'_') : c;
    }
    // A name of dots alone would name the folder itself or its parent.
    if (name.isEmpty() || name.count(u'.') == name.size()) name.prepend(u'_');
    return name + QStringLiteral(".pdf");
}

QPageSize LocalePaper(const QLocale& locale) {
    static constexpr QLocale::Territory kLetterTerritories[] = {
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,    QLocale::Philippines,
        QLocale::Chile,        QLocale::Colombia,  QLocale::Venezuela, QLocale::PuertoRico,
        QLocale::Guatemala,    QLocale::CostaRica, QLocale::Panama,    QLocale::ElSalvador,
        QLocale::Nicaragua,    QLocale::Belize};
    // Letter for the listed territories, A4 for every other locale.
    const bool letter = std::find(std::begin(kLetterTerritories), std::end(kLetterTerritories),
                                  locale.territory()) != std::end(kLetterTerritories);
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

PrintJob::PrintJob(const QString& user_folder, const QString& title,
                   QPageLayout::Orientation orientation) {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!FilesOnly() && !system.isNull()) {
        printer_ = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
        printer_->setPageSize(system.defaultPageSize().isValid() ? system.defaultPageSize()
                                                                 : LocalePaper(QLocale()));
    } else {
        // user_folder is joined without a separator, so it must end with one.
        const QString folder = user_folder + QStringLiteral("Printouts");
        QDir().mkpath(folder);
        ToPdf(FreePrintoutPath(QDir(folder), title));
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
    file_path_ = filePath;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file_path_);
    printer_->setPageSize(LocalePaper(QLocale()));
}

void PrintJob::SetUp(const QString& title, QPageLayout::Orientation orientation) {
    printer_->setDocName(title);
    printer_->setPageOrientation(orientation);
}

PrintJob::~PrintJob() = default;

QString PrintJob::CompletionText() const {
    // An empty path means the job went to a system printer.
    if (file_path_.isEmpty()) return LoadStr(SPrintComplete);
    return FmtLoadStr(SPrintedToFile, {QDir::toNativeSeparators(file_path_)});
}
