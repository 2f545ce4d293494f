/*
 * Builds the outlined labels of the chalkboard windows with one shared style, and lists the
 * hitting figures' label names, string ids and fields. Callers create captions and values through
 * the two factories and take the names for each row from HittingLines.
 */
#include "games/board_labels.h"

#include "kit/fonts.h"
#include "kit/string_res.h"
#include "widgets/db_outlined_label.h"

namespace {

// Sets the name, bold face, colour, extrude depth and geometry that captions and values share.
void Style(OutlinedLabel* label, const char* name, const QRect& geometry, int pixelSize,
           const QColor& face) {
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("Comic Sans MS"), pixelSize, true));
    label->setFaceColor(face);
    label->setExtrudeDepth(1);
    label->setGeometry(geometry);
}

}  // namespace

OutlinedLabel* MakeCaption(QWidget* parent, const char* name, int text, const QRect& geometry,
                           int pixelSize, const QColor& face) {
    // Created with a parent, so Qt deletes it along with that parent.
    auto* label = new OutlinedLabel(parent);
    Style(label, name, geometry, pixelSize, face);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(LoadStr(text));
    return label;
}

DbOutlinedLabel* MakeValueLabel(QWidget* parent, const char* name, const QRect& geometry,
                                int pixelSize) {
    // Left without text; the value comes from the field the caller binds.
    auto* label = new DbOutlinedLabel(parent);
    Style(label, name, geometry, pixelSize, Qt::white);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

std::vector<BoardLine> HittingLines(int rbiCaption) {
    // Only the RBI entry's string id depends on the argument.
    return {{"SinglesLabel", SSinglesCaption, "HitsValue", "Hits"},
            {"DoublesLabel", SDoublesCaption, "DoublesValue", "Doubles"},
            {"TriplesLabel", STriplesCaption, "TriplesValue", "Triples"},
            {"HomerunsLabel", SHomerunsCaption, "HRValue", "HR"},
            {"StrikeoutsLabel", SStrikeoutsCaption, "StrikeoutsValue", "Strikeouts"},
            {"RunsLabel", SRunsHeading, "RunsValue", "Runs"},
            {"RBIsLabel", rbiCaption, "RBIValue", "RBI"},
            {"WalksLabel", SWalksCaption, "WalksValue", "Walks"},
            {"AtBatsLabel", SAtBatsCaption, "AtBatsValue", "AtBats"},
            {"StolenBasesLabel", SStolenBasesCaption, "StolenBasesValue", "StolenBases"}};
}
