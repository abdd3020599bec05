#pragma once
// An effect a skill puts on a unit for a while: attribute changes, hurt at intervals, a shield,
// a status such as a stun, an animation over or behind the unit, or a swap of its skeleton.
// Its lifetime is its row's: a shield until used up, a duration, periodic firings within a
// duration, or until removed. Per-hero buff scripts derive from it.
#include <memory>
#include <vector>

#include "battle/BattleUnitBase.h"
#include "battle/RouteEntry.h"
#include "tables/BuffRow.h"

namespace hm {

class SkillBase;
class Troop;
struct HurtObject;

// Event codes of buff triggers and entries; only OnOccur and OnTick apply.
enum class BuffEvent { OnOccur = 1, OnTick = 2 };

class BuffBase : public std::enable_shared_from_this<BuffBase> {
 public:
  // `route` is the kind-7 entry that made the buff in a replay, nothing in a live battle.
  BuffBase(const BuffRow& row, int level, SkillBase& skill, std::shared_ptr<HurtObject> hurt,
           const RouteEntry* route);
  virtual ~BuffBase();
  BuffBase(const BuffBase&) = delete;
  BuffBase& operator=(const BuffBase&) = delete;

  virtual void onCreate() {}
  int getId() const { return basic_->getId(); }
  const BuffRow& getBasicData() const { return *basic_; }
  const BuffLevelRow& getLevelData() const { return *level_data_; }
  SkillBase& skill() const { return *skillModel_; }
  BattleUnitBase& maker() const { return *maker_; }
  BattleUnitBase* host() const { return host_; }
  const RouteEntry* route() const { return route_; }
  int serial() const { return serial_; }

  // Attaches to a unit; the unit may refuse it or merge it into a buff of the same id.
  virtual void addTo(BattleUnitBase& unit);
  void reckonAttribute(Presence place, BuffEvent event);
  void unReckonAttribute();
  void reckonEffectHurt(Presence place, BuffEvent event);
  double negativeHurt(double damage);
  double getAttribute(int id, Presence place) const;
  int getOverlay() const { return overlay_; }
  void reset();
  void overlay();
  virtual void tick(int frame);
  virtual void eventOnTick();
  void eventOnOccur();
  virtual void eventOnRemoved();
  void setEnd() { isEnd_ = true; }
  bool isEnd() const { return isEnd_; }
  virtual void remove();
  void markRemoved() { isMarkRemoved_ = true; }
  bool isMarkRemoved() const { return isMarkRemoved_; }
  void removeSprite();
  bool replayed() const { return route_ != nullptr; }
  // A refresh of a replayed buff takes the end frame of the entry that refreshed it.
  void setRoute(const RouteEntry* route) { route_ = route; }

 protected:
  virtual void onEnd() {}
  bool matches(int present, Presence place) const;

  const BuffRow* basic_;
  const BuffLevelRow* level_data_;
  SkillBase* skillModel_;
  BattleUnitBase* maker_;
  BattleUnitBase* host_ = nullptr;
  Troop* troop_ = nullptr;  // the host of a side's halo
  std::shared_ptr<HurtObject> hurt_object_;
  const RouteEntry* route_;
  int basicTimes_ = 0;
  int basicInterval_ = 0;
  int frameTotal_ = 0;
  int frame_ = -1;
  int frameForTick_ = 0;
  int times_ = 0;
  int overlay_ = 1;
  double hp_ = 0;
  std::vector<BuffAttributeEffect> effect_list_attr_;
  struct Change {
    int id;
    double value;
  };
  std::vector<Change> changed_;
  bool isEnd_ = false;
  bool isMarkRemoved_ = false;
  bool shown_ = false;
  bool looping_ = false;
  int serial_ = 0;
};

}  // namespace hm
