// The references of the region maps: points, dungeon groups and their levels, NPCs, recruit
// chains, random events and cars.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ContentReferences.h"
#include "base/Strings.h"

namespace hm::test {

namespace {

// The animated figure of a creature, mine or dig on a region map.
std::string mapFigure(const std::string& name) {
  return "rigs/map/" + name + ".json";
}

}  // namespace

// Faults are collected in r instead of ending the walk, so one bad row does not hide the next.
// groupOwner and castles live for the whole walk, because a dungeon group or a castle id belongs
// to one point across all regions. The points must come first: the check for groups without a
// point reads what they claimed.
void followMaps(const ContentTables& t, References& r) {
  const MapTables& maps = t.maps();
  ASSERT_EQ(maps.regions().size(), 24u);
  ASSERT_EQ(maps.points().size(), 24u);
  std::map<int, std::string> groupOwner;
  std::set<int> castles;
  for (const auto& region : maps.regions()) {
    r.condition(at("basic_maps_catalog", region.catalog), region.condition);
    std::set<int> indexes;
    for (const auto& p : *maps.pointsOf(region.catalog)) {
      const std::string where =
          "basic_maps " + std::to_string(p.catalog) + ":" + std::to_string(p.id);
      // The id is the first comma-separated part of effect, so "7,3" hands on "7".
      const int effect = static_cast<int>(
          toInteger(split(p.effect, ',').empty() ? "" : split(p.effect, ',')[0], 0));
      // A positive index is unique within its region, as the set starts empty for each one. Points
      // with index 0 or below may share it.
      if (p.index > 0 && !indexes.insert(p.index).second) r.fault(where, "index used twice");
      // Claims a dungeon group for this point. emplace keeps the first claim, so when a second
      // point names the same group the fault is laid on the second and quotes the first. A group
      // that does not exist is reported and never claimed.
      const auto own = [&](int group) {
        if (!maps.dungeon(group))
          return r.fault(where, "no dungeon group " + std::to_string(group));
        if (!groupOwner.emplace(group, where).second)
          r.fault(where, "dungeon group " + std::to_string(group) + " of " + groupOwner[group]);
      };
      switch (p.type) {
        case MapObjectType::Exit:
          // An exit with an empty effect is accepted as it stands. One that names a region must
          // repeat that region's condition text exactly.
          if (!p.effect.empty() && !maps.region(effect)) r.fault(where, "exit to nowhere");
          if (!p.effect.empty() && p.condition != maps.region(effect)->condition)
            r.fault(where, "exit condition differs from the region's");
          break;
        case MapObjectType::Dungeon:
          own(effect);
          break;
        case MapObjectType::StoryNpc:
        case MapObjectType::BubbleNpc:
          if (!maps.npc(effect)) r.fault(where, "no NPC " + p.effect);
          break;
        case MapObjectType::PrestigeNpc:
          // Chains start at step 1, so finding that step shows that the chain exists.
          if (!maps.recruitStep(effect, 1)) r.fault(where, "no recruit chain " + p.effect);
          r.condition(where, p.condition);
          break;
        case MapObjectType::Recruit: {
          if (!maps.recruitStep(effect, 1)) r.fault(where, "no recruit chain " + p.effect);
          // Here the condition column holds a battle: "12,3" is level 3 of dungeon group 12. A
          // level below 1 is looked up as level 1.
          const auto parts = split(p.condition, ',');
          if (parts.size() != 2) {
            r.fault(where, "recruit battle \"" + p.condition + "\"");
            break;
          }
          own(static_cast<int>(toInteger(parts[0])));
          if (!maps.dungeonLevel(static_cast<int>(toInteger(parts[0])),
                                 std::max<int>(1, static_cast<int>(toInteger(parts[1])))))
            r.fault(where, "no recruit battle level");
          break;
        }
        case MapObjectType::Obstacle:
          // An obstacle keeps its condition in effect, the column where other points keep an id.
          r.condition(where, p.effect);
          break;
        case MapObjectType::Castle:
          if (!castles.insert(effect).second) r.fault(where, "castle id used twice");
          break;
        default:
          break;
      }
    }
  }
  // Groups are numbered from 1 by their position in the table, so group 1 is the first entry.
  for (size_t g = 1; g <= maps.dungeons().size(); ++g)
    if (!groupOwner.count(static_cast<int>(g))) r.fault(at("basic_maps_instance", g), "no point");
  for (const auto& group : maps.dungeons())
    for (const auto& level : group) {
      const std::string where =
          at("basic_maps_instance", level.id) + "." + std::to_string(level.sort);
      // The flag is false for lists of loot to show and true for rewards and costs. Keep that
      // split when following another column.
      r.reward(where, level.show_loots, false);
      r.npcs(where, level.show_npc);
      r.picture("images/map/small/" + std::to_string(level.background) + ".png");
      for (const auto& wave : level.waves) {
        // An empty dialogue list is a fault as well, and testing for it first keeps back() from
        // being called on an empty list. A level without waves passes.
        if (wave.list.empty() || wave.list.back().eventName != "BATTLE_VIEW_RESUME" ||
            !wave.list.back().close)
          r.fault(where, "a wave dialogue must end by resuming the battle");
      }
    }
  for (const auto& npc : maps.npcs()) {
    const std::string where = at("basic_maps_npc", npc.id);
    r.condition(where, npc.condition);
    // The text "0" stands for no hero figure and is not looked up.
    if (npc.figure != "0") r.hero(where, static_cast<int>(toInteger(npc.figure)));
  }
  for (const auto& region : maps.points())
    for (const auto& p : region)
      if (p.type == MapObjectType::StoryNpc) {
        const MapNpcRow* npc = maps.npc(static_cast<int>(toInteger(p.effect)));
        // A story NPC has two dialogues and both must exist. An NPC that is not found is passed
        // over here, since the walk over the points reports it.
        for (int i : {0, 1})
          if (npc && !t.encounters().conversation(static_cast<int>(toInteger(npc->dialogue[i]))))
            r.fault(at("basic_maps_npc", npc->id), "no conversation " + npc->dialogue[i]);
      }
  for (const auto& chain : maps.recruits())
    for (const auto& step : chain) {
      const std::string where = at("basic_maps_recruit", step.id);
      r.hero(where, step.hero);
      r.reward(where, step.req_items, true);
      r.reward(where, step.reward, true);
    }
  for (const auto& region : maps.randomEvents())
    for (const auto& e : region) {
      r.picture(mapFigure(e.skeleton));
      // What npc refers to depends on the type: a mineral for 3, a treasure for 4. For other types
      // just the figure is checked.
      if (e.type == 3 && !t.encounters().mineral(e.npc)) r.fault("basic_maps_random", "no mine");
      if (e.type == 4 && !t.encounters().treasure(e.npc)) r.fault("basic_maps_random", "no dig");
    }
  for (const auto& car : maps.car()) r.picture("images/map/cars/" + car.icon + ".png");
  // Every auctioned equipment level has a region that auctions it.
  std::set<int> auctioned;
  for (const auto& region : maps.regions()) auctioned.insert(region.auction_equip_level);
  // Class 5 pieces below level 10 are exempt, so a level 9 piece passes even if no region lists 9.
  for (const auto& e : t.equipment().equipment())
    if (e.class_ == 5 && e.level >= 10 && !auctioned.count(e.level))
      r.fault(at("basic_equip", e.id),
              "level " + std::to_string(e.level) + " is auctioned nowhere");
}

}  // namespace hm::test
