#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "tables/HeroCatalog.h"
#include "tables/HeroRow.h"
#include "tables/TableFile.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ContentTestFolders.h"

namespace hm {
namespace {

using test::contentFolders;

// Collects every reference that the content tables make, and the broken ones.
class References {
 public:
  explicit References(const ContentTables& t) : t_(t) {}

  void fault(const std::string& where, const std::string& what) {
    faults_.push_back(where + ": " + what);
  }
  const std::vector<std::string>& faults() const { return faults_; }
  const std::set<int>& heroes() const { return heroes_; }
  const std::set<int>& npcUnits() const { return npcUnits_; }
  std::set<std::string>& pictures() { return pictures_; }

  void hero(const std::string& where, int id) {
    if (id <= 0) fault(where, "hero id " + std::to_string(id));
    heroes_.insert(id);
  }

  // "type id [amount]" entries; `counted` requires the amount.
  void reward(const std::string& where, const std::string& text, bool counted) {
    if (text.empty()) return fault(where, "empty reward");
    for (const auto& entry : split(text, ',')) {
      const auto v = splitWords(entry);
      if (v.size() < 2 || (counted && v.size() < 3)) {
        fault(where, "malformed reward entry \"" + entry + "\"");
        continue;
      }
      const int type = static_cast<int>(toInteger(v[0], -99));
      const int id = static_cast<int>(toInteger(v[1], -1));
      if (v.size() > 2 && toInteger(v[2], -1) < 0) fault(where, "amount of \"" + entry + "\"");
      switch (type) {
        case 1:
          if (!t_.items().item(id)) fault(where, "no item " + std::to_string(id));
          break;
        case 2:
          hero(where, id);
          break;
        case 3:
          if (id < 1 || id > 5) fault(where, "no currency " + std::to_string(id));
          break;
        case 4:
          if (!t_.equipment().equip(id)) fault(where, "no equipment " + std::to_string(id));
          break;
        default:
          fault(where, "reward type " + v[0]);
      }
    }
  }

  void condition(const std::string& where, const std::string& text) {
    if (text.empty()) return;
    for (const auto& entry : split(text, ',')) {
      const auto v = splitWords(entry);
      std::vector<int> n;
      n.reserve(v.size());
      for (const auto& s : v) n.push_back(static_cast<int>(toInteger(s, -1)));
      const auto need = [&](size_t count) {
        if (n.size() != count) fault(where, "condition \"" + entry + "\"");
        return n.size() == count;
      };
      if (n.empty()) {
        fault(where, "empty condition entry");
        continue;
      }
      switch (n[0]) {
        case 1:
          if (need(2) && !t_.items().item(n[1])) fault(where, "no item " + v[1]);
          break;
        case 2:
          if (need(2)) hero(where, n[1]);
          break;
        case 3:
          need(2);
          break;
        case 4:
          if (need(2) && !t_.maps().region(n[1])) fault(where, "no region " + v[1]);
          break;
        case 5:
        case 6:
          if (need(3)) {
            const MapPointRow* p = t_.maps().point(n[1], n[2]);
            if (!p || p->type != MapObjectType::Dungeon)
              fault(where, "condition \"" + entry + "\" names no dungeon point");
          }
          break;
        default:
          fault(where, "condition code " + v[0]);
      }
    }
  }

  void npcs(const std::string& where, const std::string& showNpc) {
    const auto groups = split(showNpc, ',');
    if (groups.size() < 2) fault(where, "show_npc needs enemies and a boss");
    for (const auto& group : groups)
      for (const auto& id : splitWords(group)) npcUnits_.insert(static_cast<int>(toInteger(id)));
  }

  void picture(std::string name) { pictures_.insert(std::move(name)); }
  // Item, equipment and captain frames are drawn by quality class, white to red.
  void frame(const std::string& where, int quality) {
    static constexpr std::array<const char*, 6> kFrames{"white",  "green",  "blue",
                                                        "purple", "orange", "red"};
    if (quality < 1 || quality > 6) return fault(where, "class " + std::to_string(quality));
    picture(std::string("images/ui/frame_") + kFrames[static_cast<size_t>(quality - 1)] + ".png");
  }

 private:
  const ContentTables& t_;
  std::vector<std::string> faults_;
  std::set<int> heroes_;
  std::set<int> npcUnits_;
  std::set<std::string> pictures_;
};

// The animated figure of a creature, mine or dig on a region map.
std::string mapFigure(const std::string& name) {
  return "rigs/map/" + name + ".json";
}

std::string at(const char* table, int id) {
  return std::string(table) + " " + std::to_string(id);
}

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
      const int effect = static_cast<int>(
          toInteger(split(p.effect, ',').empty() ? "" : split(p.effect, ',')[0], 0));
      if (p.index > 0 && !indexes.insert(p.index).second) r.fault(where, "index used twice");
      const auto own = [&](int group) {
        if (!maps.dungeon(group))
          return r.fault(where, "no dungeon group " + std::to_string(group));
        if (!groupOwner.emplace(group, where).second)
          r.fault(where, "dungeon group " + std::to_string(group) + " of " + groupOwner[group]);
      };
      switch (p.type) {
        case MapObjectType::Exit:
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
          if (!maps.recruitStep(effect, 1)) r.fault(where, "no recruit chain " + p.effect);
          r.condition(where, p.condition);
          break;
        case MapObjectType::Recruit: {
          if (!maps.recruitStep(effect, 1)) r.fault(where, "no recruit chain " + p.effect);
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
  for (size_t g = 1; g <= maps.dungeons().size(); ++g)
    if (!groupOwner.count(static_cast<int>(g))) r.fault(at("basic_maps_instance", g), "no point");
  for (const auto& group : maps.dungeons())
    for (const auto& level : group) {
      const std::string where =
          at("basic_maps_instance", level.id) + "." + std::to_string(level.sort);
      r.reward(where, level.show_loots, false);
      r.npcs(where, level.show_npc);
      r.picture("images/map/small/" + std::to_string(level.background) + ".png");
      for (const auto& wave : level.waves) {
        if (wave.list.empty() || wave.list.back().eventName != "BATTLE_VIEW_RESUME" ||
            !wave.list.back().close)
          r.fault(where, "a wave dialogue must end by resuming the battle");
      }
    }
  for (const auto& npc : maps.npcs()) {
    const std::string where = at("basic_maps_npc", npc.id);
    r.condition(where, npc.condition);
    if (npc.figure != "0") r.hero(where, static_cast<int>(toInteger(npc.figure)));
  }
  for (const auto& region : maps.points())
    for (const auto& p : region)
      if (p.type == MapObjectType::StoryNpc) {
        const MapNpcRow* npc = maps.npc(static_cast<int>(toInteger(p.effect)));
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
      if (e.type == 3 && !t.encounters().mineral(e.npc)) r.fault("basic_maps_random", "no mine");
      if (e.type == 4 && !t.encounters().treasure(e.npc)) r.fault("basic_maps_random", "no dig");
    }
  for (const auto& car : maps.car()) r.picture("images/map/cars/" + car.icon + ".png");
  // Every auctioned equipment level has a region that auctions it.
  std::set<int> auctioned;
  for (const auto& region : maps.regions()) auctioned.insert(region.auction_equip_level);
  for (const auto& e : t.equipment().equipment())
    if (e.class_ == 5 && e.level >= 10 && !auctioned.count(e.level))
      r.fault(at("basic_equip", e.id),
              "level " + std::to_string(e.level) + " is auctioned nowhere");
}

void followItemsAndEquipment(const ContentTables& t, References& r) {
  for (const auto& item : t.items().items()) {
    const std::string where = at("basic_items", item.id);
    r.picture("images/items/" + std::to_string(item.icon) + ".png");
    r.frame(where, item.class_);
    if (item.icon != item.id) r.fault(where, "icon differs from the id");
    if (item.catalog == 1) r.hero(where, item.use_id);
    const bool byPoint = item.sourceKind() == ItemSource::Dungeons ||
                         item.sourceKind() == ItemSource::ChallengeStages;
    if (!byPoint) continue;
    for (const auto& entry : split(item.source, ',')) {
      const auto v = splitWords(entry);
      const size_t want = item.sourceKind() == ItemSource::Dungeons ? 2 : 3;
      const MapPointRow* p = v.size() == want ? t.maps().point(static_cast<int>(toInteger(v[0])),
                                                               static_cast<int>(toInteger(v[1])))
                                              : nullptr;
      const MapObjectType type = want == 2 ? MapObjectType::Dungeon : MapObjectType::Arena;
      if (!p || p->type != type) r.fault(where, "source \"" + entry + "\" names no such point");
    }
  }
  for (const auto& e : t.equipment().equipment()) {
    r.picture("images/equip/" + std::to_string(e.icon) + ".png");
    r.frame(at("basic_equip", e.id), e.class_);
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
      for (const auto& v : splitWords(s.require)) n.push_back(static_cast<int>(toInteger(v)));
      if (s.type == 1 && (n.size() != 1 || !t.maps().region(n[0]))) r.fault(where, "no region");
      if (s.type == 4 || s.type == 5) {
        const MapPointRow* p = n.size() >= 2 ? t.maps().point(n[0], n[1]) : nullptr;
        const MapObjectType type = s.type == 4 ? MapObjectType::Dungeon : MapObjectType::Arena;
        if (!p || p->type != type) r.fault(where, "require names no such point");
      }
      if (s.type < 1 || s.type > 11) r.fault(where, "progress rule");
    }
  for (const auto& d : t.quests().daily()) {
    r.picture("images/quest/" + d.icon + ".png");
    if (d.catalog != 9) r.reward(at("basic_quest_daily", d.id), d.reward, true);
  }
  for (const auto& m : t.quests().missions()) {
    r.picture("images/social/mission/" + m.icon + ".png");
    if (m.reward_type < 1 || m.reward_type > 6)
      r.fault(at("basic_quest_association", m.id), "kind");
  }
  for (const auto& trigger : t.guides().triggers()) {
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
    r.hero("basic_activity_charge_hero", row.icon);
  }
  for (const auto* rows : {&a.levelRewards(), &a.powerRewards(), &a.towerRewards()})
    for (const auto& row : *rows) r.reward("activity tier", row.reward, true);
  for (const auto* rows : {&a.loginRewards(), &a.signRewards()})
    for (const auto& row : *rows) r.reward("activity day", row.reward, true);
  for (const auto& row : a.exchange()) {
    r.reward(at("basic_activity_exchange", row.id), row.reward, true);
    r.reward(at("basic_activity_exchange", row.id), row.sell, true);
  }
  for (const auto& slot : t.shops().shop())
    if (slot.type == ShopSlotType::MapShop &&
        !t.maps().region(static_cast<int>(toInteger(slot.condition))))
      r.fault(at("basic_shop", slot.id), "no region");
  for (const auto& row : t.shops().shopList()) {
    const std::string kind = std::to_string(row.type == 1 ? 1 : row.type == 2 ? 2 : 3);
    r.reward(at("basic_shop_list", row.id),
             kind + " " + std::to_string(row.item_id) + " " + std::to_string(row.amount), true);
    r.reward(at("basic_shop_list", row.id), row.sell, true);
  }
  for (const auto& c : t.guild().captains()) {
    r.hero(at("basic_captain", c.id), c.icon);
    r.frame(at("basic_captain", c.id), c.class_);
  }
  for (const auto& f : t.profile().frames()) r.picture("images/head/" + f.icon + ".png");
  for (const auto& h : t.profile().heads()) {
    // A portrait is the face of the hero its icon names.
    r.hero(at("basic_head", h.id), static_cast<int>(toInteger(h.icon)));
    if (!h.condition.empty())
      r.hero(at("basic_head", h.id), static_cast<int>(toInteger(splitWords(h.condition)[0])));
  }
  for (const auto& door : t.doors().doors())
    for (const auto& level : door) {
      r.reward("basic_door", level.show_loots, false);
      r.npcs("basic_door", level.show_npc);
      r.picture("images/map/small/" + std::to_string(level.background) + ".png");
    }
  for (const auto& battle : t.encounters().battles()) {
    r.reward(at("basic_random_battle", battle.id), battle.show_loots, false);
    r.hero(at("basic_random_battle", battle.id), battle.hero_id);
  }
  for (const auto& m : t.encounters().minerals()) {
    // The mine's own animation lies in the folder its row names, among the stone animations.
    r.picture("rigs/map/stone/" + m.icon + "/mine.json");
    for (const auto& part : m.reward) r.reward(at("basic_random_mineral", m.id), part, true);
  }
  for (const auto& d : t.encounters().treasures())
    for (const auto& cost : d.cost) r.reward(at("basic_random_treasure", d.id), cost, true);
}

std::set<std::string> readList(const std::string& path) {
  std::set<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.insert(line);
  return lines;
}

std::string listOf(const std::set<std::string>& lines) {
  std::ostringstream out;
  for (const auto& l : lines) out << l << "\n";
  return out.str();
}

// Compares a kept list with what the tables name now; HM_UPDATE_EXPECTATIONS=1 rewrites it.
void expectList(const std::string& file, const std::string& heading,
                const std::set<std::string>& now) {
  const std::string path = std::string(HM_SOURCE_DIR) + "/tests/tables/content/" + file;
  if (std::getenv("HM_UPDATE_EXPECTATIONS")) std::ofstream(path) << heading << listOf(now);
  EXPECT_EQ(listOf(readList(path)), listOf(now))
      << path << " differs from what the tables name now (HM_UPDATE_EXPECTATIONS=1 rewrites it)";
}

TEST(ContentTables, NameRowsOnlyThroughTheTablesThatCan) {
  const auto tables = ContentTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  const MapPointRow* dungeon = (*tables)->maps().point(1, 3);
  EXPECT_EQ((*tables)->nameByData("basic_maps", dungeon->effect, 3), dungeon->name);
  for (const char* other : {"basic_items", "../basic_maps", "app.classes.basic_maps", ""})
    EXPECT_EQ((*tables)->nameByData(other, dungeon->effect, 3), "") << other;
}

void followAll(const ContentTables& t, References& r) {
  followMaps(t, r);
  followItemsAndEquipment(t, r);
  followQuestsAndGuides(t, r);
  followTiersAndShops(t, r);
}

// "basic_npc": rows of [NPC unit, hero], the hero whose figure and skills the unit fights with.
std::map<int, int> npcHeroes() {
  std::map<int, int> heroes;
  const auto table =
      TableFile::load(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN/tables", "basic_npc");
  if (!table) return heroes;
  for (const auto& [key, row] : table->fields())
    heroes[static_cast<int>(row[0].integer())] = static_cast<int>(row[1].integer());
  return heroes;
}

// Where the game looks for art: the baked pictures and rigs of this build, then the sources.
SearchPaths artRoots() {
  SearchPaths paths;
#ifdef HM_BAKED_DIR
  paths.addRoot(HM_BAKED_DIR);
#endif
  paths.addRoot(std::filesystem::path(HM_SOURCE_DIR) / "res");
  paths.addRoot(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN");
  return paths;
}

TEST(ContentTables, EveryReferenceBetweenTheTablesHolds) {
  const auto tables = ContentTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  References refs(**tables);
  followAll(**tables, refs);
  std::string faults;
  for (const auto& f : refs.faults()) faults += f + "\n";
  EXPECT_TRUE(refs.faults().empty()) << faults;

  // The pictures, skeletons and movies the tables name, for the art to be checked against;
  // the list is kept with the tests so that a change of content shows in review.
  expectList(
      "pictures.txt",
      "# Pictures (under the resource roots), skeletons and movies the content tables name.\n",
      refs.pictures());
  // The hero ids and NPC units the tables name belong to the hero tables.
  std::set<std::string> named;
  for (int h : refs.heroes()) named.insert("hero " + std::to_string(h));
  for (int n : refs.npcUnits()) named.insert("npc " + std::to_string(n));
  expectList("heroes.txt", "# Hero ids and NPC unit ids the content tables name.\n", named);
}

// Every picture, rig and movie the tables name, every hero they name (with the hero's portrait
// and figure) and every hero an enemy unit fights as: found in the art of this build. What is
// not drawn yet is kept in a list with the tests, so that a new gap fails and a mended one is
// taken off the list in the same change.
TEST(ContentTables, EveryPictureAndFigureTheTablesNameIsDrawn) {
  const auto tables = ContentTables::load(contentFolders());
  ASSERT_TRUE(tables.ok()) << tables.error();
  const auto heroes =
      HeroCatalog::load(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN/tables");
  ASSERT_TRUE(heroes.ok()) << heroes.error();
  References refs(**tables);
  followAll(**tables, refs);

  std::set<std::string> art = refs.pictures();
  std::set<std::string> missing;
  const auto npcs = npcHeroes();
  ASSERT_FALSE(npcs.empty());
  std::set<int> named = refs.heroes();
  for (int unit : refs.npcUnits()) {
    const auto hero = npcs.find(unit);
    if (hero == npcs.end()) {
      missing.insert("npc " + std::to_string(unit) + " (no basic_npc row)");
      continue;
    }
    named.insert(hero->second);
  }
  for (int id : named) {
    const HeroRow* hero = (*heroes)->hero(id);
    if (!hero) {
      missing.insert("hero " + std::to_string(id) + " (no basic_heros row)");
      continue;
    }
    art.insert("images/heros/" + hero->getSkin() + ".png");
    art.insert("rigs/heroes/" + hero->getSkin() + ".json");
  }
  const SearchPaths paths = artRoots();
  for (const auto& name : art)
    if (!paths.exists(name)) missing.insert(name);
  expectList("missing_art.txt",
             "# Named by the content tables and not drawn yet. Take a line off when its art "
             "lands.\n",
             missing);
}

}  // namespace
}  // namespace hm
