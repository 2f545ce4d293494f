/*
 * Builds the player sheet's chooser and turns its ticks into a SheetChoice. The constructor lists
 * the open user's seasons as checkable rows, all checked, and records each row's season number in
 * seasons_ in the same order, so row i of SeasonList and seasons_[i] must stay in step. The
 * buttons from AddBookButtons call a lambda that refuses when no season is ticked and otherwise
 * returns the sheet's names and a painting callback. That callback calls Choice() when it runs, so
 * the ticks at that moment are printed.
 */
#include "print/player_sheet_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "data/record_book.h"
#include "data/user_seasons.h"
#include "kit/message_dialog.h"
#include "kit/modal_window.h"
#include "kit/save_file.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "print/book_dialog_buttons.h"

namespace {

// Every block box starts ticked, which matches SheetChoice, where each block defaults to true.
QCheckBox* Box(QWidget* parent, const char* name, int caption) {
    auto* box = new QCheckBox(LoadStr(caption), parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

}  // namespace

// user_ is read once from the user table's current record; the season list and the painting both
// use this number.
PlayerSheetDialog::PlayerSheetDialog(data::RecordBook& book, WindowHost& host, SheetProfile profile)
    : QDialog(&host.HostWindow()),
      book_(book),
      profile_(std::move(profile)),
      user_(book.UserTable().FieldByName("UserNum").AsInteger()),
      SeasonList(new QListWidget(this)),
      PhotoBox(Box(this, "PhotoBox", SSheetPhotoBlock)),
      ProfileBox(Box(this, "ProfileBox", SSheetProfileBlock)),
      HittingBox(Box(this, "HittingBox", SSheetHittingBlock)),
      PitchingBox(Box(this, "PitchingBox", SSheetPitchingBlock)),
      SprayBox(Box(this, "SprayBox", SSheetSprayBlock)),
      ContactBox(Box(this, "ContactBox", SSheetContactBlock)) {
    setObjectName("PlayerSheetDialog");
    setWindowTitle(LoadStr(SPlayerSheetCaption));
    SeasonList->setObjectName("SeasonList");
    // Rows are appended in the order UserSeasonsOf returns them, and seasons_ grows with them, so
    // Choice can turn a row index into its SeasonNum.
    for (const data::UserSeason& season : data::UserSeasonsOf(book.Database().Engine(), user_)) {
        auto* item = new QListWidgetItem(
            FmtLoadStr(SSeasonScope,
                       {QString::fromStdString(season.year), QString::fromStdString(season.team)}),
            SeasonList);
        // These flags replace the item's defaults, so rows can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        seasons_.push_back(season.season_num);
    }
    QDialogButtonBox* buttons = AddBookButtons(*this, host, [this]() -> std::optional<BookToMake> {
        // The message is shown and nothing is made, neither printout nor file, while no season is
        // ticked.
        if (Choice().seasons.empty()) {
            ShowMsg(LoadStr(SNoSeasonTicked), mbOk);
            return std::nullopt;
        }
        return BookToMake{
            PlayerSheetName(profile_),
            ExportName(profile_.name, LoadStr(SSheetCareerRow), LoadStr(SPlayerSheetCaption)),
            [this](QPainter& painter, QPagedPaintDevice& device) {
                PaintPlayerSheet(painter, device, book_.Database().Engine(), user_, profile_,
                                 Choice());
            }};
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LoadStr(SSheetSeasonsLabel), this));
    layout->addWidget(SeasonList);
    layout->addWidget(new QLabel(LoadStr(SSheetBlocksLabel), this));
    for (QCheckBox* box : {PhotoBox, ProfileBox, HittingBox, PitchingBox, SprayBox, ContactBox}) {
        layout->addWidget(box);
    }
    layout->addWidget(buttons);
}

void PlayerSheetDialog::Execute(data::RecordBook& book, WindowHost& host) {
    // With no current user there is no profile to read, so nothing is shown.
    if (book.UserTable().IsEmpty()) return;
    data::EngineTable& user = book.UserTable();
    SheetProfile profile =
        ReadSheetProfile(book.Database().Engine(), user.FieldByName("UserNum").AsInteger(),
                         QString::fromStdString(user.FieldByName("User").AsString()));
    PlayerSheetDialog dialog(book, host, std::move(profile));
    ExecWithoutWallpaper(dialog, host);
}

// Choice is rebuilt from the widgets on every call; seasons come out in list order, not in the
// order they were ticked.
SheetChoice PlayerSheetDialog::Choice() const {
    SheetChoice choice;
    for (int row = 0; row < SeasonList->count(); ++row) {
        if (SeasonList->item(row)->checkState() == Qt::Checked) {
            // This relies on seasons_ holding exactly one entry per list row.
            choice.seasons.push_back(seasons_[static_cast<size_t>(row)]);
        }
    }
    choice.photo = PhotoBox->isChecked();
    choice.profile = ProfileBox->isChecked();
    choice.hitting = HittingBox->isChecked();
    choice.pitching = PitchingBox->isChecked();
    choice.spray = SprayBox->isChecked();
    choice.contact = ContactBox->isChecked();
    return choice;
}
