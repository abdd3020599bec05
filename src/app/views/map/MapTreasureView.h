#pragma once
// One dig of the treasure hunt, played where the hero stands: the shovel digs; when the
// treasure lay in the hero's cell a chest opens and the gains follow, otherwise a radar tells
// in five steps how far the treasure is, with a hint, and a tap closes the dialog.
#include <functional>
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/views/map/MapGrid.h"
#include "base/Lifetime.h"

namespace hm {

class SkeletonNode;
class MapProxy;

class MapTreasureView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapTreasureView";
  static constexpr int kSteps = 5;
  enum class Phase { Digging, Opening, Radar, Shown };

  struct Params {
    Value obj;         // the dig's reply: `bOk` 1 when found, and the gains
    GridPos carPoint;  // the hero's cell
    GridPos endPoint;  // the treasure's cell
    Vec2 rolePos;      // the hero on the screen
  };

  ~MapTreasureView() override;
  void onCreate() override;
  void onModalClose() override;
  using ViewBase::update;
  void update(const Params& params);
  Phase phase() const { return phase_; }

  // The radar's step for a treasure that far away, in cells: 1 (near) to 5 (far).
  static int distanceStep(GridPos from, GridPos to);

 private:
  void place(Vec2 rolePos);
  SkeletonNode* showFigure(const char* rig);
  void thenOnNextFrame(SkeletonNode& figure, std::function<void()> step);
  void dug();
  void liftBubbles();
  void lowerBubbles();

  Params params_;
  SkeletonNode* figure_ = nullptr;
  Phase phase_ = Phase::Digging;
  bool closable_ = false;
  // The villagers' speech bubbles of the map under the dialog, drawn above the radar while it
  // shows, and where each came from.
  struct Lifted {
    Node* bubble;
    LifetimeWatch bubbleAlive;  // the map may take a bubble away while it shows here
    Node* home;
    LifetimeWatch homeAlive;
    Vec2 position;
    float scale;
    int z;
  };
  std::vector<Lifted> lifted_;
};

}  // namespace hm
