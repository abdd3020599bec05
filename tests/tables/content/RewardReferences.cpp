// The references of items and equipment, quests and guides, reward tiers, shops, captains,
// profile pictures, doors and map encounters.
#include <set>

#include "ContentReferences.h"
#include "base/Strings.h"

namespace hm::test {

void followItemsAndEquipment(const ContentTables& t, References& r) {
  for (const auto& item : t.items().items()) {
    const std::string where = at("basic_items", item.id);
    r.picture("images/items/" + std::to_string(item.icon) + ".png");
    r.frame(where, item.class_);
    // The picture is found by icon, and holding the two equal means that item 5001 shows
    // images/items/5001.png.
    if (item.icon != item.id) r.fault(where, "icon differs from the id");
    // use_id is a hero id in catalog 1; for other catalogs it is not followed here.
    if (item.catalog == 1) r.hero(where, item.use_id);
    const bool byPoint = item.sourceKind() == ItemSource::Dungeons ||
                         item.sourceKind() == ItemSource::ChallengeStages;
    if (!byPoint) continue;
    for (const auto& entry : split(item.source, ',')) {
      const auto v = splitWords(entry);
      // A dungeon source has two words, region and point, as in "3 7". A challenge stage source
      // has three, of which the first two are looked up. Any other word count leaves p null
      // without reading v, and is reported just like a point that does not exist.
      const size_t want = item.sourceKind() == ItemSource::Dungeons ? 2 : 3;
      const MapPointRow* p = v.size() == want ? t.maps().point(static_cast<int>(toInteger(v[0])),
                                                               static_cast<int>(toInteger(v[1])))
                                              : nullptr;
      // want tells the two kinds apart here too: two words must lead to a Dungeon point, three to
      // an Arena point.
      const MapObjectType type = want == 2 ? MapObjectType::Dungeon : MapObjectType::Arena;
      if (!p || p->type != type) r.fault(where, "source \"" + entry + "\" names no such point");
    }
  }
  for (const auto& e : t.equipment().equipment()) {
    r.picture("images/equip/" + std::to_string(e.icon) + ".png");
    r.frame(at("basic_equip", e.id), e.class_);
    // Suit 0 and equip_hero 0 mean that the piece has none, so neither is looked up.
    if (e.suit && !t.equipment().suit(e.suit)) r.fault(at("basic_equip", e.id), "no suit");
    if (e.equip_hero) r.hero(at("basic_equip", e.id), e.equip_hero);
  }
  for (const auto& offer : t.activities().equipShop())
    if (offer.name.empty()) r.fault(at("basic_activity_equip_shop", offer.id), "no name");
}

void followQuestsAndGuides(const ContentTables& t, References& r) {
  for (const auto& chain : t.quests().chains())
    for (const auto& s : chain) {
      const std::string where =
          "basic_quest " + std::to_string(s.catalog) + "." + std::to_string(s.sort);
      r.reward(where, s.reward, true);
      r.picture("images/quest/" + s.icon + ".png");
      std::vector<int> n;
      // The numbers in require mean different things by quest type, so they are parsed once and
      // read by the checks that follow.
      for (const auto& v : splitWords(s.require)) n.push_back(static_cast<int>(toInteger(v)));
      // Type 1 takes exactly one number, a region id: "3" can pass, while "3 4" and an empty text
      // are faults. The size is tested first, so n[0] is not read from an empty list.
      if (s.type == 1 && (n.size() != 1 || !t.maps().region(n[0]))) r.fault(where, "no region");
      if (s.type == 4 || s.type == 5) {
        // Types 4 and 5 start with a region and a point id. Further numbers are allowed and not
        // checked, and fewer than two count as no point.
        const MapPointRow* p = n.size() >= 2 ? t.maps().point(n[0], n[1]) : nullptr;
        const MapObjectType type = s.type == 4 ? MapObjectType::Dungeon : MapObjectType::Arena;
        if (!p || p->type != type) r.fault(where, "require names no such point");
      }
      // Progress rules are numbered 1 to 11. A quest with a new rule number fails here until this
      // range is widened.
      if (s.type < 1 || s.type > 11) r.fault(where, "progress rule");
    }
  for (const auto& d : t.quests().daily()) {
    r.picture("images/quest/" + d.icon + ".png");
    // Daily quests of catalog 9 are left out of the reward check, though their picture is still
    // followed.
    if (d.catalog != 9) r.reward(at("basic_quest_daily", d.id), d.reward, true);
  }
  for (const auto& m : t.quests().missions()) {
    r.picture("images/social/mission/" + m.icon + ".png");
    if (m.reward_type < 1 || m.reward_type > 6)
      r.fault(at("basic_quest_association", m.id), "kind");
  }
  for (const auto& trigger : t.guides().triggers()) {
    // A guide trigger has to sit on a dungeon point; a point of another type is a fault even if it
    // exists.
    const MapPointRow* p = t.maps().point(trigger.catalog, trigger.point);
    if (!p || p->type != MapObjectType::Dungeon) r.fault("basic_nav_help trigger", trigger.guide);
  }
  for (const auto& entry : t.guides().opening())
    if (!entry.data.movie.empty()) r.picture(entry.data.movie);
}

void followTiersAndShops(const ContentTables& t, References& r) {
  for (const auto& row : t.rewards().rewards()) r.reward("basic_rewards", row.reward, true);
  for (const auto& row : t.rewards().rankingRewards())
    r.reward("basic_ranking_rewards", row.reward, true);
  for (const auto& row : t.rewards().towerRewards())
    r.reward("basic_tower_reward", row.reward, true);
  const ActivityTables& a = t.activities();
  for (const auto& row : a.charge())
    r.reward(at("basic_activity_charge", row.id), row.reward, true);
  for (const auto& row : a.chargeHero()) {
    r.reward("basic_activity_charge_hero", row.reward, true);
    // The icon is a hero id, not a picture name, so it is checked as a hero.
    r.hero("basic_activity_charge_hero", row.icon);
  }
  // The list holds pointers, so no table is copied. It compiles while the three accessors return
  // the same type; a tier table with its own row type needs its own loop.
  for (const auto* rows : {&a.levelRewards(), &a.powerRewards(), &a.towerRewards()})
    for (const auto& row : *rows) r.reward("activity tier", row.reward, true);
  for (const auto* rows : {&a.loginRewards(), &a.signRewards()})
    for (const auto& row : *rows) r.reward("activity day", row.reward, true);
  for (const auto& row : a.exchange()) {
    r.reward(at("basic_activity_exchange", row.id), row.reward, true);
    // What the player gives is written in the same form as what is received, so both sides go
    // through the reward check.
    r.reward(at("basic_activity_exchange", row.id), row.sell, true);
  }
  for (const auto& slot : t.shops().shop())
    if (slot.type == ShopSlotType::MapShop &&
        !t.maps().region(static_cast<int>(toInteger(slot.condition))))
      r.fault(at("basic_shop", slot.id), "no region");
  for (const auto& row : t.shops().shopList()) {
    // Builds a reward text from the row's columns so that the same check can follow it. Type 2
    // with item_id 27 and amount 1 becomes "2 27 1". Each type other than 1 and 2 becomes kind 3,
    // so type 5 with item_id 2 and amount 50 becomes "3 2 50".
    const std::string kind = std::to_string(row.type == 1 ? 1 : row.type == 2 ? 2 : 3);
    r.reward(at("basic_shop_list", row.id),
             kind + " " + std::to_string(row.item_id) + " " + std::to_string(row.amount), true);
    // The price is itself a reward text and is checked separately from the goods.
    r.reward(at("basic_shop_list", row.id), row.sell, true);
  }
  for (const auto& c : t.guild().captains()) {
    // A captain borrows a hero's face: icon is a hero id.
    r.hero(at("basic_captain", c.id), c.icon);
    r.frame(at("basic_captain", c.id), c.class_);
  }
  for (const auto& f : t.profile().frames()) r.picture("images/head/" + f.icon + ".png");
  for (const auto& h : t.profile().heads()) {
    // A portrait is the face of the hero its icon names.
    r.hero(at("basic_head", h.id), static_cast<int>(toInteger(h.icon)));
    // The first word of a condition is a hero id too, and words after it are not checked. A
    // portrait without a condition has no second hero to follow.
    if (!h.condition.empty())
      r.hero(at("basic_head", h.id), static_cast<int>(toInteger(splitWords(h.condition)[0])));
  }
  for (const auto& door : t.doors().doors())
    for (const auto& level : door) {
      // A door level is followed like a dungeon level of the maps: loot with the flag false, the
      // NPCs, and a background from the same small picture folder.
      r.reward("basic_door", level.show_loots, false);
      r.npcs("basic_door", level.show_npc);
      r.picture("images/map/small/" + std::to_string(level.background) + ".png");
    }
  for (const auto& battle : t.encounters().battles()) {
    r.reward(at("basic_random_battle", battle.id), battle.show_loots, false);
    // This shows that the hero exists. That it is also the unit the encounter fields first is held
    // by the StageWords tests.
    r.hero(at("basic_random_battle", battle.id), battle.hero_id);
  }
  for (const auto& m : t.encounters().minerals()) {
    // The mine's own animation lies in the folder its row names, among the stone animations.
    r.picture("rigs/map/stone/" + m.icon + "/mine.json");
    // The reward column is a list of reward texts, each checked separately; the cost column of the
    // treasures below has the same shape.
    for (const auto& part : m.reward) r.reward(at("basic_random_mineral", m.id), part, true);
  }
  for (const auto& d : t.encounters().treasures())
    for (const auto& cost : d.cost) r.reward(at("basic_random_treasure", d.id), cost, true);
}

}  // namespace hm::test
