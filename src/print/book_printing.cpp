/*
 * Sends a book to a print job or to a chosen PDF file. Any std::exception from the output is
 * turned into a message, and the call returns false. Success shows the completion text or the
 * saved file.
 */
#include "print/book_printing.h"

#include <stdexcept>

#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "kit/program_env.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"

bool PrintBookJob(WindowHost& host, const QString& title, const PaintBook& paint) {
    QString completion;
    try {
        // The busy cursor ends with the try block, so it is gone before either message, including
        // after a throw.
        const WaitCursor busy;
        PrintJob job(host.Env().UserFolder(), title);
        PrintBook(job, paint);
        // The completion text is read while the job still exists.
        completion = job.CompletionText();
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SPrintFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return false;
    }
    ShowMsg(completion, mbOk);
    return true;
}

bool SaveBookPdf(QWidget* parent, WindowHost& host, const QString& suggestedName,
                 const QString& title, const PaintBook& paint) {
    const QString path =
        AskExportFile(parent, host.Env().Settings(), ExportKind::kPdf, suggestedName);
    // An empty path means the player cancelled, so no message is shown.
    if (path.isEmpty()) return false;
    try {
        const WaitCursor busy;
        WriteBookPdf(path, title, paint);
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SSaveFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return false;
    }
    ShowExported(path);
    return true;
}
