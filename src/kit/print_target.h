// Where a printout goes: Qt's default printer or, when the system has no printer, a PDF file
// in the folder "Printouts" of the user folder (beside the program for a portable copy),
// named for what it holds and never replacing an earlier printout. One PrintJob is one
// print job; its completion message says where a file went. The paper is the printer's
// default paper or, for a PDF, the paper of the user's locale (Letter or A4).
#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QPrinter;

class PrintJob {
  public:
    // `title` names the printout ("Journal - Casey - 2026-05-03"); characters a file name
    // cannot hold are replaced when it names the file, and " (2)", " (3)", … is added when a
    // file or link of that name is already there.
    PrintJob(const QString& user_folder, const QString& title,
             QPageLayout::Orientation orientation = QPageLayout::Portrait);
    // A job that writes the PDF file `filePath` whatever printers exist (the user chose the
    // file). Its completion text is the caller's.
    static std::unique_ptr<PrintJob> ToPdfFile(const QString& filePath, const QString& title,
                                               QPageLayout::Orientation orientation);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QPrinter& Printer() { return *printer_; }
    // The PDF file the job writes; empty when it goes to a printer.
    const QString& FilePath() const { return file_path_; }
    // "Print Complete", with the file's place when the job went to a file.
    QString CompletionText() const;

    // Printing goes to files even where a printer exists (the tests print this way).
    static void SetFilesOnly(bool filesOnly);

  private:
    PrintJob() = default;
    void ToPdf(const QString& filePath);
    void SetUp(const QString& title, QPageLayout::Orientation orientation);

    std::unique_ptr<QPrinter> printer_;
    QString file_path_;
};

// The file name a printout title gives: the title with path separators and the other
// characters file systems refuse replaced by "_", and ".pdf".
QString PrintoutFileName(const QString& title);

// The paper a PDF printout gets: Letter in the territories that use it, A4 everywhere else.
QPageSize LocalePaper(const QLocale& locale);
