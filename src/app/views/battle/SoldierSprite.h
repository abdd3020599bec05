#pragma once
// The picture of one battle unit on the road: its figure, shadow, hit-point bar, the overlays
// of its states (stunned, silenced, bound), floating battle words and numbers, the red hit
// tint and the victory walk with its experience bar. It has no rules of its own: the battle
// tells it which pose to take, and each frame it follows what the unit's numbers say.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/WeakNode.h"
#include "app/views/battle/NumberSpots.h"
#include "battle/BattlePresenter.h"
#include "engine/Geometry.h"
#include "engine/scene/Node.h"

namespace hm {

class BattleStage;
class BattleUnitBase;
class UnitBar;
class SkeletonNode;
class Sprite;
class Text;
class VictoryWalk;

// A hero's row of a submission's `hero_exp_ret` list.
struct HeroExpRow {
  int heroId = 0;
  int level = 1;
  double exp = 0;
  double addExp = 0;
};

// What a figure draws: over all its clips (a lunge, raised wings), and while it stands.
struct FigureReach {
  Rect clips;
  Rect stand;
};

class SoldierSprite : public Node {
 public:
  SoldierSprite(BattleUnitBase& unit, BattleStage& stage);
  ~SoldierSprite() override;

  BattleUnitBase& unit() const { return *unit_; }
  SkeletonNode* getSkeletonNode() const { return skeleton_; }
  const std::string& action() const { return action_; }
  bool looping() const { return loop_; }
  bool tinted() const { return redFrames_ > 0; }
  bool hasShadow() const { return shadow_ != nullptr; }
  bool barShown() const;
  bool hasOverlay(int status) const;
  // The top of the figure, in the sprite's points.
  float headHeight() const;

  // Draws the figure smaller when it would not fit the field: all it reaches in its clips below
  // the top bar from where it stands, and its standing body within half the fight's width.
  // Heroes fit as they are; a boss as large as a hill is shown whole. Again after the window
  // changes.
  void fitToField();
  double fit() const { return fit_; }
  // How far either side of its middle the figure's words and numbers may spread.
  float spreadHalfWidth() const;

  // Places the sprite and its shadow on the road; a unit waiting in a backup is hidden.
  void addToRoad(Node& road);
  // One frame: follows the unit's drawn place, the bar, the overlays and the tint.
  void sync();

  // ---- What the battle asks ----
  void pose(UnitPose pose, const PoseArgs& args);
  void show();
  void hide();
  void setHitColor();
  void clearRed();
  void setFacing(double facing);
  void setDrawScale(double scale) { drawScale_ = scale; }
  void setRatio(double ratio);
  void doPause();
  void doResume();
  void setLoop(bool on);
  // A buff's replacement skeleton, then back to the own skin.
  void setSkin(const std::string& rig, const std::string& animation, bool thenStand, double delay);
  void resetSkin(const std::string& animation);
  void showFloatText(const std::vector<std::string>& words);
  void showNumber(double amount, HpNumber kind);
  // Removes the sprite and its shadow from the road.
  void remove();

  // ---- Victory ----
  // The pose where it stands, or with an experience row the walk to its line-up point and
  // the experience bar; `count` is the side's unit count.
  void test_win(int count, const std::optional<HeroExpRow>& exp);
  // The sprite no longer follows its unit (its victory walk moves it).
  bool detached() const { return detached_; }
  const VictoryWalk* victory() const { return victory_.get(); }
  void detach() { detached_ = true; }
  Node* shadow() const { return shadow_; }
  void setShadowPosition(double x, double y, double height);

  static constexpr int kShadowZ = -1;
  static constexpr int kFloatZ = 1000;

 private:
  static Size extentOf(const Node& floating);
  NumberSpots::Span windowSpan() const;
  void buildFigure(const std::string& rig, bool own);
  void playSetup(const std::string& clip, bool loop);
  void queueClip(const std::string& clip, bool loop, float delay = 0);
  void resumeAction();
  void syncBar();
  void syncOverlays();
  void setOverlay(int status, bool on);
  std::unique_ptr<Node> makeOverlay(int status) const;
  void die();
  bool has(const std::string& clip) const;

  BattleUnitBase* unit_;
  BattleStage* stage_;
  SkeletonNode* skeleton_ = nullptr;
  Node* shadow_ = nullptr;
  UnitBar* bar_ = nullptr;
  bool barVisible_ = false;
  bool bossBar_ = false;
  Node* overlays_[3] = {nullptr, nullptr, nullptr};
  // The numbers still rising over the unit: a new one takes the next free line above them,
  // so that the hits of one volley stay readable.
  std::string action_;
  bool loop_ = false;
  uint64_t loopListener_ = 0;
  int redFrames_ = 0;
  double facing_ = 1;
  double drawScale_ = 1;
  double fit_ = 1;
  bool fitted_ = false;
  FigureReach reach_;  // what the own figure draws
  double ratio_ = 1;
  bool dying_ = false;
  bool detached_ = false;
  bool replaced_ = false;
  std::unique_ptr<VictoryWalk> victory_;
};

}  // namespace hm
