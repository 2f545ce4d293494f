/*
 * Creates the yellow record label and writes a season's won-lost-tied record on it. The record is
 * counted through the database engine for the season number under the seasons table's cursor, up
 * to today's engine date, and is then placed into a loaded format string. An inactive or empty
 * seasons table blanks the label.
 */
#include "games/season_record_label.h"

#include "data/record_book.h"
#include "data/season_record.h"
#include "kit/fonts.h"
#include "kit/string_res.h"
#include "widgets/engine_date.h"
#include "widgets/outlined_label.h"

OutlinedLabel* MakeRecordLabel(QWidget* parent, int pixelSize) {
    auto* label = new OutlinedLabel(parent);
    label->setObjectName("RecordLabel");
    label->setFont(DesignFont(QStringLiteral("Comic Sans MS"), pixelSize, true));
    label->setFaceColor(Qt::yellow);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void ShowSeasonRecord(OutlinedLabel* label, data::RecordBook& book) {
    data::EngineTable& seasons = book.SeasonsTable();
    if (!seasons.Active() || seasons.IsEmpty()) {
        label->setText({});
        return;
    }
    const data::SeasonRecord record =
        data::SeasonRecordOf(book.Database().Engine(), seasons.FieldByName("SeasonNum").AsInteger(),
                             TodayAsEngineDate());
    label->setText(
        FmtLoadStr(SSeasonRecordText, {QString::fromStdString(data::RecordText(record))}));
}
