/*
 * Reads the world-map tables from the table folders once and then answers lookups on them. load()
 * pairs each table with a row reader and the member that receives its rows, and a shared collector
 * gathers the outcome. The row readers report bad content by calling fail() on a field and still
 * return a row, so a row means nothing until the checks near the end of load() have passed. The
 * NPC-to-hero table is read by hand after that, because it ends up in a map and not in a vector of
 * rows. The lookups only read the finished members, so they need a successful load() first.
 */
#include "tables/content/MapTables.h"

#include "tables/content/EncodedText.h"
#include "tables/content/TableRows.h"

namespace hm {

namespace {

using table_rows::groupField;
using table_rows::positionField;

// Accepts 1 to 12 and 99, the positive values of MapObjectType. Teleport (-1) is refused, since
// teleports have no row. A bad number is still cast and returned: 13 fails the field and comes
// back as an unnamed enum value, which load() must not let out.
MapObjectType pointType(const FieldReader& field) {
  const int type = field.toInt();
  // A new point type has to be added here as well as to the enum, or rows that use it are
  // rejected.
  const bool known = (type >= 1 && type <= 12) || type == 99;
  // The failed() test keeps a field that could not be read as a number from being reported again
  // as an unknown type.
  if (!field.failed() && !known) field.fail("unknown point type " + std::to_string(type));
  return static_cast<MapObjectType>(type);
}

// The keys count from 1 and the array from 0, so lines[0] holds `dialogue1` and lines[5] holds
// `dialogue6`. NPC rows and recruit steps share this reader.
std::array<std::string, 6> readDialogues(const FieldReader& row) {
  std::array<std::string, 6> lines;
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i] = row.key("dialogue" + std::to_string(i + 1)).toText();
  return lines;
}

// Reads one dungeon level; `id` is checked against the group and `sort` against the place in it.
// The designated initialisers must keep the member order of DungeonLevelRow, so reordering the
// struct means reordering this list. `waves` and `endBattle` start empty and are filled below.
DungeonLevelRow readLevel(const FieldReader& row, size_t position, size_t group) {
  DungeonLevelRow l{.id = groupField(row, "id", group),
                    .sort = positionField(row, "sort", position),
                    .name = row.key("name").toText(),
                    .level = row.key("level").toInt(),
                    .action_point = row.key("action_point").toInt(),
                    .background = row.key("background").toInt(),
                    .desc = row.key("desc").optText(),
                    .show_loots = readRewardText(row.key("show_loots"), RewardCounts::Optional),
                    .show_npc = row.key("show_npc").toText()};
  // The dialogue is optional, and so are both of its parts. Testing missing() before
  // expectRecord() or expectList() lets a level without them through with empty steps.
  const FieldReader dialogue = row.key("dialogue");
  if (!dialogue.missing() && dialogue.expectRecord()) {
    const FieldReader waves = dialogue.key("waves");
    if (!waves.missing() && waves.expectList())
      for (size_t i = 1; i <= waves.size(); ++i) {
        // at() counts from 1, hence the loop from 1 up to and including size(). The wave number
        // stored is the one the entry gives, not i.
        const FieldReader w = waves.at(i, "wave");
        l.waves.push_back({.wave = w.key("wave").toInt(), .list = readGuideSteps(w.key("list"))});
      }
    // Read apart from the waves, so a level may have closing steps without any wave steps.
    if (const FieldReader end = dialogue.key("endBattle"); !end.missing())
      l.endBattle = readGuideSteps(end);
  }
  // A `sort` of 3 passes and 4 fails. The error is put on the `sort` field so that the message
  // points at the value at fault.
  if (l.sort > 3) row.key("sort").fail("a dungeon has at most three levels");
  return l;
}

}  // namespace

// Returns the tables only when both error checks pass, so a caller never receives a half-filled
// object. loadList fills a flat vector and loadGroups a vector of vectors, so the call must suit
// the type of the receiving member.
Result<MapTables> MapTables::load(const TableFolders& folders) {
  using table_rows::loadGroups;
  using table_rows::loadList;
  MapTables t;
  table_rows::GroupLoad load;
  load.take(loadList(folders, "basic_maps_catalog",
                     [](const FieldReader& row, size_t position) {
                       return MapCatalogRow{
                           .catalog = positionField(row, "catalog", position),
                           .name = row.key("name").toText(),
                           .condition = readConditionText(row.key("condition")),
                           .auction_equip_level = row.key("auction_equip_level").toInt(),
                           .auction_fee = row.key("auction_fee").toInt(),
                           .auction_fee_Per = row.key("auction_fee_Per").toInt()};
                     }),
            t.regions_);
  load.take(loadGroups(folders, "basic_maps", "region",
                       [](const FieldReader& row, size_t position, size_t region) {
                         // `effect` and `condition` go into the row as plain text for every type,
                         // because their meaning depends on the type. The two readConditionText
                         // calls below run only for their checks, and their results are dropped on
                         // purpose.
                         MapPointRow point{.id = positionField(row, "id", position),
                                           .catalog = groupField(row, "catalog", region),
                                           .type = pointType(row.key("type")),
                                           .name = row.key("name").toText(),
                                           .desc = row.key("desc").toText(),
                                           .effect = row.key("effect").toText(),
                                           .condition = row.key("condition").toText(),
                                           .index = row.key("index").toInt(),
                                           .level = row.key("level").optInt(0)};
                         // Obstacles and prestige NPCs carry condition strings; other points
                         // carry ids whose checks belong to their readers.
                         if (point.type == MapObjectType::Obstacle)
                           (void)readConditionText(row.key("effect"));
                         if (point.type == MapObjectType::PrestigeNpc)
                           (void)readConditionText(row.key("condition"));
                         return point;
                       }),
            t.points_);
  // readLevel has the same three parameters as the lambda for the map points: the row, its
  // position and its group.
  load.take(loadGroups(folders, "basic_maps_instance", "group", readLevel), t.dungeons_);
  load.take(loadList(folders, "basic_maps_npc",
                     [](const FieldReader& row, size_t position) {
                       return MapNpcRow{.id = positionField(row, "id", position),
                                        .name = row.key("name").toText(),
                                        .desc = row.key("desc").toText(),
                                        .action = row.key("action").toText(),
                                        .condition = readConditionText(row.key("condition")),
                                        .dialogue = readDialogues(row),
                                        .height = row.key("height").toText(),
                                        .figure = row.key("figure").toText()};
                     }),
            t.npcs_);
  load.take(loadGroups(folders, "basic_maps_recruit", "chain",
                       [](const FieldReader& row, size_t position, size_t chain) {
                         // Here `id` names the chain and `prestige_level` the step, so several
                         // rows share one id. recruitStep(chain, level) looks them up in that
                         // order.
                         return RecruitStepRow{
                             .id = groupField(row, "id", chain),
                             .prestige_level = positionField(row, "prestige_level", position),
                             .hero = row.key("hero").toInt(),
                             .desc = row.key("desc").toText(),
                             .dialogue = readDialogues(row),
                             .req_items = readRewardText(row.key("req_items")),
                             .reward = readRewardText(row.key("reward")),
                             .prestige_min = row.key("prestige_min").toInt(),
                             .prestige_max = row.key("prestige_max").toInt()};
                       }),
            t.recruits_);
  load.take(loadGroups(folders, "basic_maps_random", "region",
                       [](const FieldReader& row, size_t position) {
                         // This reader takes no region, and the row has no field for it: a random
                         // event's region is known only from which inner vector holds it.
                         return MapRandomRow{.id = positionField(row, "id", position),
                                             .type = row.key("type").toInt(),
                                             .skeleton = row.key("skeleton").toText(),
                                             .action = row.key("action").toText(),
                                             .npc = row.key("npc").toInt()};
                       }),
            t.random_);
  load.take(loadList(folders, "basic_car",
                     [](const FieldReader& row, size_t position) {
                       return CarRow{.id = positionField(row, "id", position),
                                     .icon = row.key("icon").toText(),
                                     .effect = row.key("effect").toText(),
                                     .type = row.key("type").toInt(),
                                     .items1 = row.key("items1").toInt(),
                                     .items2 = row.key("items2").toInt(),
                                     .stone = row.key("stone").toInt(),
                                     .max_blessing = row.key("max_blessing").toInt()};
                     }),
            t.car_);
  // One check covers the seven tables above. It stands before basic_npc is opened, so an error in
  // any of them is returned first.
  if (load.failed()) return load.error();
  auto npcs = folders.load("basic_npc");
  if (!npcs) return fail(npcs.error());
  const FieldReader file(*npcs, "basic_npc.json");
  if (file.expectRecord()) {
    // The key serves only to fetch the row; the NPC id comes from the row's first cell. If two
    // rows give the same NPC id, the one visited last wins.
    for (const auto& [key, value] : npcs->fields()) {
      const FieldReader row = file.row(key);
      const int npc = row.at(1, "id").toInt();
      const int hero = row.at(2, "hero").toInt();
      // npcHero() returns 0 for an unknown unit, so a hero id of 0 must not get into the map. The
      // pair is stored even after a failure; the check on `file` below decides whether the tables
      // are returned.
      if (npc <= 0 || hero <= 0) row.fail("needs a positive NPC id and hero id");
      t.npcHeroes_[npc] = hero;
    }
  }
  if (file.failed()) return fail(file.error());
  return t;
}

// Uses find() so that asking for an unknown id adds no entry. A result of 0 can't be mistaken for
// a hero, since load() accepts only positive hero ids.
int MapTables::npcHero(int npcId) const {
  const auto found = npcHeroes_.find(npcId);
  return found != npcHeroes_.end() ? found->second : 0;
}

// rowAt gets just the vector and a number, here as in the lookups below, so a row is found by its
// place in the table. That is why the loaders read the ids through positionField.
const MapCatalogRow* MapTables::region(int catalog) const {
  return table_rows::rowAt(regions_, catalog);
}
// One number into the nested vector gives the whole region; point() passes a second one to reach a
// single row.
const std::vector<MapPointRow>* MapTables::pointsOf(int catalog) const {
  return table_rows::rowAt(points_, catalog);
}
const MapPointRow* MapTables::point(int catalog, int id) const {
  return table_rows::rowAt(points_, catalog, id);
}
const std::vector<DungeonLevelRow>* MapTables::dungeon(int group) const {
  return table_rows::rowAt(dungeons_, group);
}
// dungeonLevel(4, 2) asks for the second level of group 4.
const DungeonLevelRow* MapTables::dungeonLevel(int group, int sort) const {
  return table_rows::rowAt(dungeons_, group, sort);
}
const MapNpcRow* MapTables::npc(int id) const {
  return table_rows::rowAt(npcs_, id);
}
const RecruitStepRow* MapTables::recruitStep(int chain, int level) const {
  return table_rows::rowAt(recruits_, chain, level);
}
const MapRandomRow* MapTables::randomEvent(int catalog, int id) const {
  return table_rows::rowAt(random_, catalog, id);
}
const CarRow* MapTables::carLevel(int level) const {
  return table_rows::rowAt(car_, level);
}

// Scans the points of every region and stops at the first match. The effect is compared as text,
// so "5" does not match "05". A type outside the enum matches nothing, and a matching point with
// an empty name looks the same as no match.
std::string MapTables::getNameByData(std::string_view effect, int type) const {
  for (const auto& region : points_)
    for (const auto& p : region)
      if (static_cast<int>(p.type) == type && p.effect == effect) return p.name;
  return {};
}

}  // namespace hm
