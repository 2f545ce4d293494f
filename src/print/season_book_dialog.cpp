/*
 * Shows the player and season of one BookSeason in a form, above the buttons AddBookButtons adds.
 * The lambda given to those buttons builds the BookToMake: the printout name, the export name, and
 * a callback that draws the book through PaintSeasonBook. Execute first turns the current user and
 * season rows into a BookSeason, and shows the failure text instead of the dialog when that
 * throws.
 */
#include "print/season_book_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <stdexcept>

#include "data/record_book.h"
#include "kit/message_dialog.h"
#include "kit/modal_window.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "print/book_dialog_buttons.h"
#include "widgets/engine_date.h"

namespace {

QLabel* Named(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

SeasonBookDialog::SeasonBookDialog(data::RecordBook& book, WindowHost& host, BookSeason season,
                                   engine::Date today)
    : QDialog(&host.HostWindow()), book_(book), season_(std::move(season)), today_(today) {
    setObjectName("SeasonBookDialog");
    setWindowTitle(LoadStr(SSeasonBookCaption));
    const QString scope = FmtLoadStr(SSeasonScope, {season_.year, season_.team}).trimmed();
    auto* form = new QFormLayout(this);
    form->addRow(LoadStr(SBookPlayerLabel), Named(this, "PlayerLabel", season_.user));
    form->addRow(LoadStr(SBookSeasonLabel), Named(this, "SeasonLabel", scope));
    // Both lambdas capture this, so they must only be called while the dialog exists. This one
    // always returns a book.
    form->addRow(AddBookButtons(*this, host, [this, scope]() -> std::optional<BookToMake> {
        return BookToMake{
            SeasonBookName(season_), ExportName(season_.user, scope, LoadStr(SSeasonBookCaption)),
            [this](QPainter& painter, QPagedPaintDevice& device) {
                PaintSeasonBook(painter, device, book_.Database().Engine(), season_, today_);
            }};
    }));
}

void SeasonBookDialog::Execute(data::RecordBook& book, WindowHost& host) {
    // An empty table has no current row to read, so no dialog is shown.
    if (book.UserTable().IsEmpty() || book.SeasonsTable().IsEmpty()) return;
    BookSeason season;
    try {
        season = BookSeasonOf(book.Database().Engine(),
                              book.UserTable().FieldByName("UserNum").AsInteger(),
                              book.SeasonsTable().FieldByName("SeasonNum").AsInteger());
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SPrintFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return;
    }
    // Today is taken once, here, so the book's record uses the date the dialog opened even if it
    // is printed later.
    SeasonBookDialog dialog(book, host, std::move(season), TodayAsEngineDate());
    ExecWithoutWallpaper(dialog, host);
}
