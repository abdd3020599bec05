#pragma once
// One item of a unit's recorded route: what happened to the unit at one battle frame of a
// fight the server decided. On the wire an entry is a list [kind, frame, ...]; here each kind's
// values have names. Kinds that this version does not know are kept and passed over.
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"

namespace hm {

struct BattleUnitRecord;

enum class RouteKind {
  Walk = 1,
  AngerReset = 2,
  Cast = 4,
  Hit = 5,
  Death = 6,
  Buff = 7,
  Heal = 8,
  Switch = 9,
  Pause = 10,
  Resume = 11,
  Idle = 12,
  Removal = 13,
  KnockBack = 14,
  Unlock = 15,
  Place = 16,
  Status = 17,
  Run = 18,
  Anger = 19,
  Unknown = 0,
};

// A unit named across the battle: its record index within its side; index 0 names the side.
struct UnitRef {
  int index = 0;
  int side = 1;
};

struct RouteEntry {
  RouteKind kind = RouteKind::Unknown;
  int code = 0;  // the kind as written, also for unknown kinds
  int frame = 0;
  // Walk and run: frames and step (walk) or signed x change (run) per frame.
  int duration = 0;
  double step = 0;
  // Cast: skill, targets, target x and the summons with their own routes.
  int skillId = 0;
  std::vector<UnitRef> targets;
  std::optional<double> targetX;
  std::vector<BattleUnitRecord> summons;
  // Hit: damage by whom with which skill, and the words to show.
  double amount = 0;  // also heal, anger change, knock-back distance, place x
  UnitRef other;      // hit attacker, buff caster
  bool miss = false;
  bool block = false;
  bool crit = false;
  bool reduce = false;
  bool immune = false;
  bool first = false;
  // Buff: id and the frame it ends on (none: it lasts).
  int buffId = 0;
  std::optional<int> endFrame;
  // Switch: whether it happens and where the incoming unit goes.
  bool flag = false;
  std::optional<double> x;  // switch entry x, knock-back target x
  Value passThrough;        // knock-back item 4, handed on unread
  // Status: index and whether it is set (else cleared).
  int status = 0;

  // Kinds 1 and 18 act on every frame of their run; the others on their frame only.
  bool ranged() const { return kind == RouteKind::Walk || kind == RouteKind::Run; }
  int lastFrame() const { return ranged() ? frame + duration - 1 : frame; }

  // A new entry of a known kind, its code the kind's own number.
  static RouteEntry of(RouteKind kind);
  static Result<RouteEntry> fromValue(const Value& item);
  Value toValue() const;
};

Result<std::vector<RouteEntry>> parseRoute(const Value& list);
Value routeToValue(const std::vector<RouteEntry>& route);

}  // namespace hm
