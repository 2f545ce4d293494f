/*
 * Keeps a pool of SprayMarker widgets on the owner widget and fills them from the rows of a ranged
 * ball table. Each ball shown is counted by result, and its centre is handed to the heat layer as
 * a hit or an out. Markers are created only when the pool is smaller than needed. Clear releases
 * them rather than deleting them, and only DeleteAll, which the destructor calls, deletes them.
 * Load replaces the game tags before reading, so each tip built while showing a ball can name its
 * game.
 */
#include "spray/marker_layer.h"

#include <QDate>

#include "data/engine_table.h"
#include "data/field.h"
#include "kit/date_format.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "spray/heat_layer.h"
#include "spray/spray_marker.h"
#include "widgets/db_range.h"
#include "widgets/engine_date.h"

MarkerLayer::MarkerLayer(QWidget* owner, HeatLayer& heat, ClickHandler on_click)
    : owner_(owner), heat_(heat), on_click_(std::move(on_click)) {}

MarkerLayer::~MarkerLayer() {
    DeleteAll();
}

void MarkerLayer::Reserve(size_t count) {
    while (markers_.size() < count) {
        auto* marker = new SprayMarker(owner_);
        QObject::connect(marker, &SprayMarker::clicked, marker,
                         [this](SprayMarker* clicked) { on_click_(clicked); });
        markers_.push_back(marker);
    }
}

void MarkerLayer::Load(data::EngineTable& balls, std::map<int32_t, data::GameTag> game_tags) {
    game_tags_ = std::move(game_tags);
    Reserve(static_cast<size_t>(balls.RecordCount()));
    const data::Field& event_id = balls.FieldByName("EventID");
    const data::Field& code = balls.FieldByName("Event");
    const data::Field& x = balls.FieldByName("X");
    const data::Field& y = balls.FieldByName("Y");
    const data::Field& game_id = balls.FieldByName("GameID");
    std::vector<data::FieldPoint> hits;
    std::vector<data::FieldPoint> outs;
    size_t next = 0;
    ReadRange(balls, [&] {
        // The pool was reserved for RecordCount just before reading. If the range yields more rows
        // than that, the extra rows are skipped instead of indexing past the pool.
        if (next == markers_.size()) return;  // rows beyond the count read a moment ago
        const data::PlottedBall ball{event_id.AsInteger(), code.AsInteger(), x.AsInteger(),
                                     y.AsInteger()};
        Show(markers_[next++], ball, game_id.AsInteger());
        // Rows store the marker's top-left corner, so adding kHalf on each axis gives the centre
        // that the heat map uses.
        const data::FieldPoint centre{ball.x + SprayMarker::kHalf, ball.y + SprayMarker::kHalf};
        // A ball whose code is neither a hit nor an out still gets a marker and a count, but it
        // adds no heat.
        if (data::IsHit(ball.code)) hits.push_back(centre);
        if (data::IsOut(ball.code)) outs.push_back(centre);
    });
    heat_.setBalls(std::move(hits), std::move(outs));
}

void MarkerLayer::Clear() {
    counts_ = {};
    // Released markers stay in the pool for the next Load or ShowCurrentRow to reuse.
    for (SprayMarker* marker : markers_) marker->release();
    heat_.setBalls({}, {});
}

void MarkerLayer::ShowCurrentRow(data::EngineTable& balls) {
    Reserve(static_cast<size_t>(balls.RecordCount()));
    for (SprayMarker* marker : markers_) {
        // The first free marker in creation order takes the new ball. Game id 0 is passed, so its
        // tip names a game only if the tags hold key 0.
        if (!marker->isFree()) continue;
        Show(marker,
             {balls.FieldByName("EventID").AsInteger(), balls.FieldByName("Event").AsInteger(),
              balls.FieldByName("X").AsInteger(), balls.FieldByName("Y").AsInteger()},
             0);
        return;
    }
}

void MarkerLayer::Remove(SprayMarker* marker, int32_t code) {
    marker->release();
    counts_.Count(code, -1);
}

void MarkerLayer::DeleteAll() {
    for (SprayMarker* marker : markers_) delete marker;
    markers_.clear();
}

void MarkerLayer::Show(SprayMarker* marker, const data::PlottedBall& ball, int32_t game_id) {
    counts_.Count(ball.code);
    // Result codes start at 1 in the marker image list, so code c uses pixmap c - 1.
    marker->showBall(BallMarkers().pixmap(ball.code - 1), QPoint(ball.x, ball.y), ball.event_id);
    marker->setToolTip(Tip(ball.code, game_id));
}

QString MarkerLayer::Tip(int32_t code, int32_t game_id) const {
    // Codes outside IsBallResult get empty text. Other codes index the string table from
    // SResultFirst by their offset from data::kSingle.
    const QString result =
        data::IsBallResult(code) ? LoadStr(SResultFirst + code - data::kSingle) : QString();
    const auto game = game_tags_.find(game_id);
    // Without a tag for the game, the tip is the result alone.
    if (game == game_tags_.end()) return result;
    QString date;
    // A game with no date leaves the date part of the tip empty.
    if (game->second.date) {
        date = ToQDate(*game->second.date).toString(ShortDateFormat());
    }
    return FmtLoadStr(SSeasonBallTip,
                      {result, date, QString::fromStdString(game->second.opponent)});
}
