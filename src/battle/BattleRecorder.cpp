/*
 * Collects route entries per unit while the fight runs, then writes them into a copy of the input
 * record. Casts and buffs are remembered by serial as a unit and an index, so that later calls can
 * find the entry again; the entry must therefore arrive before its buffEnded or summoned call.
 * Units serve as keys by address and have to outlive the recorder's use of them.
 */
#include "battle/BattleRecorder.h"

#include <algorithm>

#include "battle/BattleUnitBase.h"

namespace hm {

void BattleRecorder::routeEntry(const BattleUnitBase& unit, const RouteEntry& entry, int serial) {
  auto& route = routes_[&unit];
  RouteEntry e = entry;
  e.frame = std::max(e.frame, 1);  // what happens while the battle is built counts from frame 1
  if (e.kind == RouteKind::Run && !route.empty()) {
    // Joins a run to the one before it when the step is equal and no frame lies between. A run at
    // frame 10 lasting 1 and another at frame 11 become one entry at frame 10 lasting 2.
    RouteEntry& last = route.back();
    if (last.kind == RouteKind::Run && last.step == e.step &&
        last.frame + last.duration == e.frame) {
      last.duration += e.duration;
      return;
    }
  }
  route.push_back(std::move(e));
  // An index is kept and not a pointer, because later push_backs can move the entries.
  const size_t index = route.size() - 1;
  if (entry.kind == RouteKind::Cast && serial) casts_[serial] = EntryAt{&unit, index};
  if (entry.kind == RouteKind::Buff && serial) buffs_[serial].push_back(EntryAt{&unit, index});
}

void BattleRecorder::buffEnded(const BattleUnitBase& /*unit*/, int serial, int frame) {
  const auto it = buffs_.find(serial);
  if (it == buffs_.end()) return;
  // One serial can stand for several entries, even on different units, and all get the same end
  // frame.
  for (const EntryAt& place : it->second) {
    routes_[place.unit][place.entry].endFrame = std::max(frame, 1);
  }
}

void BattleRecorder::summoned(const BattleUnitBase& /*caster*/, int castSerial,
                              const BattleUnitBase& summon) {
  const auto it = casts_.find(castSerial);
  if (it == casts_.end()) return;
  summons_[it->second.unit].emplace_back(it->second.entry, &summon);
}

const std::vector<RouteEntry>* BattleRecorder::route(const BattleUnitBase& unit) const {
  const auto it = routes_.find(&unit);
  return it == routes_.end() ? nullptr : &it->second;
}

std::vector<RouteEntry> BattleRecorder::finalRoute(const BattleUnitBase& unit) const {
  std::vector<RouteEntry> route;
  if (const auto* recorded = this->route(unit)) route = *recorded;
  const auto it = summons_.find(&unit);
  if (it == summons_.end()) return route;
  // Works on a copy of the route, so it can be called repeatedly without adding summons twice. It
  // calls itself for each summon, which nests the summons of summons.
  for (const auto& [entry, summon] : it->second) {
    BattleUnitRecord record = summon->getData();
    record.routes = finalRoute(*summon);
    record.enterDialogue = Value();
    route[entry].summons.push_back(std::move(record));
  }
  return route;
}

Value BattleRecorder::record(const Value& input, const FightCore& fight,
                             BattleOutcome outcome) const {
  Value out = input;
  for (const auto& unit : fight.units()) {
    const UnitOrigin& origin = unit->origin();
    if (origin.side == 0) continue;  // summons go into the casts that made them
    Value& side = out.at(origin.side == 1 ? "attacks" : "defences");
    const bool waves = origin.side == 2 && side["npc"].present();
    Value& lines = side.at(waves ? "npc" : "list");
    // A unit whose line or position has no place in the input is passed over.
    if (!lines.isList() || static_cast<size_t>(origin.line) >= lines.size()) continue;
    Value& line = lines.mutableItems()[static_cast<size_t>(origin.line)];
    Value& group = line.at(origin.backup ? "backup" : "list");
    if (!group.isList() || static_cast<size_t>(origin.position) >= group.size()) continue;
    Value& record = group.mutableItems()[static_cast<size_t>(origin.position)];
    record.set("routes", Value{{"data", routeToValue(finalRoute(*unit))}});
    // The constructor prefers a record's x to the slot's, so a replay sets the wave unit down at
    // the same spot.
    if (waves && unit->getData().x) record.set("x", *unit->getData().x);
  }
  out.set("result", Value{{"win", outcome == BattleOutcome::Win ? 1 : 0}});
  return out;
}

}  // namespace hm
