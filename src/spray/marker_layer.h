// The markers of the balls shown over the spray chart's field, read from the rows the
// SprayCharts table is ranged to. The pool of markers grows to the rows shown and is kept
// until the layer lets go of it; a free marker (tag 0) is hidden. The layer counts the shown
// balls by result and hands their centres to the heat map.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "data/game_tags.h"
#include "data/plotted_balls.h"

namespace data {
class EngineTable;
}
class HeatLayer;
class QWidget;
class SprayMarker;

class MarkerLayer {
  public:
    using ClickHandler = std::function<void(SprayMarker*)>;

    // The markers are children of `owner`, drawn over the field; each click on one goes to
    // `on_click`.
    MarkerLayer(QWidget* owner, HeatLayer& heat, ClickHandler on_click);
    MarkerLayer(const MarkerLayer&) = delete;
    MarkerLayer& operator=(const MarkerLayer&) = delete;
    ~MarkerLayer();

    // Makes the pool at least `count` markers large.
    void Reserve(size_t count);
    // Shows every row of the ranged table. `game_tags` (empty in the Game view) name each
    // ball's game in its tip.
    void Load(data::EngineTable& balls, std::map<int32_t, data::GameTag> game_tags);
    // Hides every marker, and forgets the counts and the heat.
    void Clear();
    // Shows the table's current row (a ball just plotted) on a free marker.
    void ShowCurrentRow(data::EngineTable& balls);
    // Frees the marker of a deleted ball of result `code`.
    void Remove(SprayMarker* marker, int32_t code);
    // Deletes the pool; the layer shows nothing from then on.
    void DeleteAll();

    const data::BallCounts& counts() const { return counts_; }
    // The pool, in creation order.
    const std::vector<SprayMarker*>& markers() const { return markers_; }

  private:
    // Shows the ball on the marker, with a tip naming its result and, in the Season view,
    // the date and opponent of its game.
    void Show(SprayMarker* marker, const data::PlottedBall& ball, int32_t game_id);
    QString Tip(int32_t code, int32_t game_id) const;

    QWidget* owner_;
    HeatLayer& heat_;
    ClickHandler on_click_;
    std::vector<SprayMarker*> markers_;
    data::BallCounts counts_;
    std::map<int32_t, data::GameTag> game_tags_;
};
