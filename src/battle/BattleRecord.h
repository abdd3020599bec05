#pragma once
// The combat data of one battle, read from the server's reply (or the realm's own) into
// structs: both sides line by line and unit by unit, the loot, the wave dialogues and, in a
// fight that the server decided, every unit's route. Reading checks the shapes the engine
// relies on and says which side, line and unit a fault is in.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "battle/RouteEntry.h"

namespace hm {

struct BattleUnitRecord {
  int id = 0;
  int index = 0;
  // Attributes by AttributeId; entry 0 is unused so that attribute n is attributes[n].
  std::vector<double> attributes;
  bool hasAttributes = false;
  std::optional<std::array<int, 6>> skills;
  std::optional<double> x;
  std::optional<double> initHp;
  int heroSkin = 0;
  double scale = 0.9;
  bool attacked = true;
  bool canAttack = true;
  int duration = 0;
  int opacity = 0;
  std::string skin;  // the effect animation of a ball
  int star = 0;
  int stage = 0;
  int level = 0;
  Value extra;  // sprite options; absent gives the unit its own hp bar
  std::optional<std::vector<RouteEntry>> routes;
  // The wave dialogue the engine attaches to a wave's last unit ("dialgue.enterBattle").
  Value enterDialogue;

  double attribute(size_t id) const { return id < attributes.size() ? attributes[id] : 0; }

  static Result<BattleUnitRecord> fromValue(const Value& value);
  Value toValue() const;
};

struct BattleLineRecord {
  std::vector<BattleUnitRecord> list;
  std::vector<BattleUnitRecord> backup;  // read up to the first missing entry
  Value id;
  Value info;

  Value toValue() const;
};

struct WaveDialogue {
  int wave = 0;
  Value list;
};

struct BattleRecord {
  std::vector<BattleLineRecord> attacks;
  std::vector<BattleLineRecord> defences;  // the lines, or the waves when `waves` is set
  bool waves = false;
  std::string loots;
  std::vector<WaveDialogue> waveDialogues;
  Value endBattle;
  Value config;
  // Read from a reply; a fault names where it is ("defences, line 1, unit 2: ...").
  static Result<BattleRecord> fromValue(const Value& value);
  // The gold of the loot: counts of the entries of type 3, id 1.
  double lootGold() const;
  // The record as the server sends it (what a realm builds and the recorder fills in).
  Value toValue() const;
};

// The number of attribute positions every unit carries (attributes up to 42 are named).
inline constexpr size_t kAttributeCount = 43;

}  // namespace hm
