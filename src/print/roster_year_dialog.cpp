/*
 * Asks which year's roster to print: the list holds the years the year query returns for the team
 * at the teams table's current record. The chosen year and its team go into a function-static
 * choice that outlives the dialog. Execute builds the dialog and then decides. With no years it
 * shows a message and stops. With one year it takes that row without showing the dialog. Otherwise
 * it shows the dialog and, on acceptance, opens the print selection with the choice. List row i is
 * query row i throughout, which TakeCurrentRow relies on.
 */
#include "print/roster_year_dialog.h"

#include <QListWidget>

#include "data/record_book.h"
#include "engine/query.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "print/print_selection_dialog.h"
#include "print/roster_queries.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// The list shows this many years; one more brings the scroll bar.
constexpr int kRowsShown = 9;

// Keeps the last choice across prompts; before any choice it is a default RosterChoice.
RosterChoice& LastRoster() {
    static RosterChoice roster;
    return roster;
}

}  // namespace

RosterYearDialog::RosterYearDialog(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kMessageSkinSize, host, QStringLiteral("MESSAGE")),
      book_(book),
      host_(host),
      year_query_(std::make_unique<engine::Query>(book.Database().Engine(), data::kYearQueryText)),
      MsgLabel(new OutlinedLabel(this)),
      YearGrid(new QListWidget(this)),
      OkBtn(MakeOkButton(this, QPoint(66, 128))),
      CancelBtn(MakeCancelButton(this, QPoint(170, 128))) {
    setObjectName("RosterYearDialog");
    setWindowTitle(LoadStr(SPrintSelCaption));

    MsgLabel->setObjectName("MsgLabel");
    MsgLabel->setGeometry(20, 15, 190, 100);
    MsgLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    MsgLabel->setAlignment(Qt::AlignCenter);
    MsgLabel->setWordWrap(true);
    MsgLabel->setText(LoadStr(SRosterYearPrompt));

    YearGrid->setObjectName("YearGrid");
    YearGrid->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 10, true));
    YearGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    YearGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    YearGrid->setUniformItemSizes(true);

    // Enter on a year (the prompt's default button) and a double click choose it as Ok does.
    connect(YearGrid, &QListWidget::activated, this, &RosterYearDialog::OkBtnClick);
    connect(OkBtn, &ImageButton::clicked, this, &RosterYearDialog::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &RosterYearDialog::reject);
    FormCreate();
}

RosterYearDialog::~RosterYearDialog() = default;

void RosterYearDialog::FormCreate() {

    // The team is read from the teams table's current record when the dialog is built.
    const data::Field& team = book_.TeamsTable().FieldByName("TeamID");
    year_query_->SetParam("TeamID", engine::Value(team.AsInteger()));
    year_query_->Open();
    for (int64_t row = 0; row < year_query_->RowCount(); ++row) {
        const engine::QueryValue& year = year_query_->Get(row, "Year");
        // A non-text year still adds an empty row, so list rows stay aligned with query rows.
        YearGrid->addItem(year.IsText() ? QString::fromStdString(year.Text()) : QString());
    }
    // Height fits nine rows plus frame, e.g. row height 16 and frames of 2: 9 × 16 + 4 = 148.
    // Width is six digits plus frame plus the scroll bar's extent, reserved even when the bar is
    // off.
    const int rowHeight = YearGrid->fontMetrics().height();
    const int frame = 2 * YearGrid->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int row = 0; row < YearGrid->count(); ++row) {
        YearGrid->item(row)->setSizeHint(QSize(0, rowHeight));
    }
    YearGrid->setVerticalScrollBarPolicy(YearGrid->count() > kRowsShown ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
    YearGrid->setGeometry(226, 10,
                          YearGrid->fontMetrics().horizontalAdvance(u'0') * 6 + frame + scrollBar,
                          kRowsShown * rowHeight + frame);
    // The first row is made current so that Enter works, and so that the one-year case in Execute
    // reads row 0.
    if (YearGrid->count() > 0) YearGrid->setCurrentRow(0);
}

const RosterChoice& RosterYearDialog::Roster() {
    return LastRoster();
}

void RosterYearDialog::TakeCurrentRow() {
    const int64_t row = YearGrid->currentRow();
    const engine::QueryValue& year = year_query_->Get(row, "Year");
    // The team comes from the chosen row, not from the teams table; 0 when it is not an integer.
    const engine::QueryValue& team = year_query_->Get(row, "TeamID");
    LastRoster() = {year.IsText() ? QString::fromStdString(year.Text()) : QString(),
                    team.IsInteger() ? static_cast<int32_t>(team.Integer()) : 0};
}

void RosterYearDialog::OkBtnClick() {
    // With no selection Ok does nothing and the dialog stays open.
    if (YearGrid->selectedItems().size() != 1) return;
    TakeCurrentRow();
    accept();
}

void RosterYearDialog::Execute(data::RecordBook& book, WindowHost& host) {
    RosterYearDialog prompt(book, host);
    switch (prompt.YearGrid->count()) {
        case 0:
            ShowMsg(LoadStr(SNoEntries), mbOk);
            return;
        case 1:
            prompt.TakeCurrentRow();
            break;
        default:
            if (prompt.exec() != QDialog::Accepted) return;
            break;
    }
    // Reached only after the single year was taken or the dialog was accepted.
    PrintSelectionDialog::ExecuteRoster(book, host, LastRoster());
}
