#include "print/book_printing.h"

#include <stdexcept>

#include "data/record_book.h"
#include "kit/message_dialog.h"
#include "kit/print_target.h"
#include "kit/program_env.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "print/season_book.h"
#include "widgets/engine_date.h"

bool PrintBookJob(WindowHost& host, const QString& title, const PaintBook& paint) {
    QString completion;
    try {
        const WaitCursor busy;
        PrintJob job(host.Env().UserFolder(), title);
        PrintBook(job, paint);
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

void PrintSeasonBook(data::RecordBook& book, WindowHost& host) {
    if (book.SeasonsTable().IsEmpty()) return;
    engine::Database& db = book.Database().Engine();
    BookSeason season;
    try {
        season = BookSeasonOf(db, book.UserTable().FieldByName("UserNum").AsInteger(),
                              book.SeasonsTable().FieldByName("SeasonNum").AsInteger());
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SPrintFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return;
    }
    const engine::Date today = TodayAsEngineDate();
    PrintBookJob(host, SeasonBookName(season), [&](QPainter& painter, QPagedPaintDevice& device) {
        PaintSeasonBook(painter, device, db, season, today);
    });
}
