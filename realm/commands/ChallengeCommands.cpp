// The challenge-map family: every region's arena point holds a short ladder, four NPC stages
// the client fights and submits, then one player stage decided here against another player's
// second line-up. Each stage has three attempts a day, more for diamonds by VIP level; a won
// NPC stage opens the next and may then be swept. Attempts are charged on a win only.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/RealmTexts.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/ActionPoints.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/Rivals.h"
#include "realm/commands/StageCounts.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"

namespace hm::realm {

namespace {

// The challenger's line-up in both kinds of fight, and the defender's in the player stage.
constexpr int kChallengeLineUp = 2;
constexpr int64_t kNpcStages = 4;
// The player stage takes the number after the last NPC stage, so it is 5 here. Attempts, stars and
// purchases are kept under these numbers, so a change of kNpcStages would shift what stored counts
// refer to.
constexpr int64_t kPlayerStage = kNpcStages + 1;
// This limit is fixed: a bought attempt lowers the used count instead of raising it.
constexpr int64_t kAttempts = 3;
constexpr int64_t kActionPoints = 6;
// These three are multiplied by the stage's level, not the role's. Stage 2 of region 3 is level 14
// and gives 1680 gold, 140 role experience and 280 hero experience.
constexpr int64_t kGoldPerLevel = 120;
constexpr int64_t kExpPerLevel = 10;
constexpr int64_t kHeroExpPerLevel = 20;

// One region's arena point, as the tables place it.
struct Arena {
  int64_t catalog = 0;
  int64_t mapid = 0;
  int64_t number = 0;  // its place in the list of every region's player stage
  std::string name;
};

// Gives at most one arena for a region, the first arena point in its list, ordered by number. The
// list is built from the tables on each call.
std::vector<Arena> arenas(const CommandContext& context) {
  std::vector<Arena> out;
  const auto& maps = context.content().tables().maps();
  for (const MapCatalogRow& region : maps.regions()) {
    const auto* points = maps.pointsOf(region.catalog);
    if (!points) continue;
    for (const MapPointRow& point : *points) {
      if (point.type != MapObjectType::Arena) continue;
      // The number is read from the point's effect text and falls back to 0 when that is no
      // integer.
      out.push_back({region.catalog, point.id, toInteger(point.effect, 0), point.name});
      break;
    }
  }
  std::sort(out.begin(), out.end(),
            [](const Arena& a, const Arena& b) { return a.number < b.number; });
  return out;
}

// Region and point must both match, so a point id paired with the wrong region finds nothing.
std::optional<Arena> arenaAt(const CommandContext& context, int64_t catalog, int64_t mapid) {
  for (const Arena& arena : arenas(context)) {
    if (arena.catalog == catalog && arena.mapid == mapid) return arena;
  }
  return std::nullopt;
}

// The ladder's levels rise with the region; the player stage admits a band above them.
int64_t stageLevel(int64_t catalog, int64_t sort) {
  // In region 3 the four NPC stages are levels 12, 14, 16 and 18, which puts the player stage's
  // cap at 28.
  return 6 + 2 * catalog + 2 * (sort - 1);
}
int64_t levelCap(int64_t catalog) {
  return stageLevel(catalog, kNpcStages) + 10;
}

std::string stageLoot(int64_t catalog, int64_t sort) {
  // The potion's id steps up once for every 8 of region plus stage and stops at 5024. Region 3
  // stage 2 gives 5021, region 10 stage 4 gives 5022, and the top is reached at a sum of 24. The
  // entries carry no amounts, which callers add, and the potion must stay first because a sweep
  // takes the front entry.
  return "1 " + std::to_string(5020 + std::min<int64_t>(4, 1 + (catalog + sort) / 8)) + ",3 1";
}

// The items whose sources name this stage ("catalog point stage" entries of a source of
// kind 3): a won or swept stage pays one of each, so that the item guide leads where the item
// is had.
std::vector<int> stageItems(const CommandContext& context, int64_t catalog, int64_t mapid,
                            int64_t sort) {
  std::vector<int> found;
  for (const ItemRow& item : context.content().tables().items().items()) {
    if (item.sourceKind() != ItemSource::ChallengeStages) continue;
    for (const std::string& entry : split(item.source, ',')) {
      const std::vector<std::string> v = splitWords(entry);
      // An entry without exactly three words is passed over. The break below keeps an item that
      // names the stage twice from being paid twice.
      if (v.size() == 3 && toInteger(v[0], 0) == catalog && toInteger(v[1], 0) == mapid &&
          toInteger(v[2], 0) == sort) {
        found.push_back(item.id);
        break;
      }
    }
  }
  return found;
}

// The loot preview: the stage's own items first, then its potion and gold.
std::string shownLoot(const CommandContext& context, int64_t catalog, int64_t mapid, int64_t sort) {
  // Each item brings its own trailing comma, which is sound because the stage loot that follows is
  // never empty.
  std::string shown;
  for (int item : stageItems(context, catalog, mapid, sort))
    shown += "1 " + std::to_string(item) + ",";
  return shown + stageLoot(catalog, sort);
}

// The defender of a player stage: the strongest other player the stage's cap admits.
int64_t defenderOf(CommandContext& context, int64_t catalog) {
  Roles roles(context.store);
  int64_t best = 0;
  // Starting below zero lets a role of level 0 qualify. The strict comparison keeps the first
  // found among equal levels, and a result of 0 means that nobody fits under the cap.
  int64_t bestLevel = -1;
  for (int64_t guid : otherRoles(context)) {
    const int64_t level = roles.number(guid, "level");
    if (level <= levelCap(catalog) && level > bestLevel) {
      best = guid;
      bestLevel = level;
    }
  }
  return best;
}

// The content tables are written in simplified Chinese; a reader of traditional Chinese gets
// a table's name converted, as the texts of the realm are.
std::string worded(const CommandContext& context, const std::string& name) {
  if (context.locale != kTraditionalLocale) return name;
  auto converted = toTraditionalChinese(name);
  // A name that can't be converted is shown as the table has it.
  return converted ? *converted : name;
}

Value npcStage(const CommandContext& context, int64_t catalog, int64_t mapid, int64_t sort) {
  // Here the catalog field tells the kind of stage, 1 for NPC and 2 for player, while in the
  // replies around it the same field holds the region.
  return Value{{"catalog", 1},
               {"sort", sort},
               {"sort_name", context.texts().text("CHALLENGE_STAGE_" + std::to_string(sort))},
               {"level", stageLevel(catalog, sort)},
               {"level_max", 0},
               {"head", 10 + sort},
               {"frame", 1},
               {"playerguid", 0},
               {"player_name", ""},
               {"show_loots", shownLoot(context, catalog, mapid, sort)},
               {"action_point", kActionPoints}};
}

Value playerStage(CommandContext& context, const Arena& arena) {
  // The defender is chosen anew on each call and stored nowhere, so the one shown here and the one
  // fought later can differ if levels changed in between. With no defender the stage is still
  // listed, with level 0 and an empty name.
  const int64_t defender = defenderOf(context, arena.catalog);
  Roles roles(context.store);
  return Value{{"catalog", 2},
               {"sort", kPlayerStage},
               {"sort_name", worded(context, arena.name)},
               {"level", defender ? roles.number(defender, "level") : 0},
               {"level_max", levelCap(arena.catalog)},
               {"head", defender ? roles.number(defender, "head") : 1},
               {"frame", defender ? roles.number(defender, "frame") : 1},
               {"playerguid", defender},
               {"player_name", defender ? roles.text(defender, "char_name") : std::string()},
               {"show_loots", "1 2001,3 2"},
               {"action_point", kActionPoints},
               {"id", arena.number}};
}

bool reached(CommandContext& context, int64_t catalog) {
  auto st = context.store.prepare("SELECT 1 FROM map_regions WHERE guid = ? AND catalog = ?");
  st.with(context.guid, catalog);
  return st.step();
}

// The arena point a request names, in a region the role has reached.
std::optional<Arena> requested(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  auto arena = arenaAt(context, catalog, context.request["mapid"].integer());
  // An unknown point and an unreached region look the same to the callers, which refuse both as an
  // unknown point.
  if (!arena || !reached(context, catalog)) return std::nullopt;
  return arena;
}

Outcome getInfo(CommandContext& context) {
  const auto arena = requested(context);
  if (!arena) return Outcome::refuse(Refusal::UnknownPoint);
  Value list = Value::list();
  // Stages are pushed in ladder order with the player stage last, so a stage's place in the list
  // follows its sort.
  for (int64_t sort = 1; sort <= kNpcStages; ++sort)
    list.push(npcStage(context, arena->catalog, arena->mapid, sort));
  list.push(playerStage(context, *arena));
  return Outcome::reply(
      Value{{"catalog", arena->catalog}, {"mapid", arena->mapid}, {"list", std::move(list)}});
}

Outcome getList(CommandContext& context) {
  Value list = Value::list();
  // Every region's player stage is listed, reached or not; only the commands that go through
  // requested() ask for a reached region.
  for (const Arena& arena : arenas(context)) list.push(playerStage(context, arena));
  return Outcome::reply(Value{{"list", std::move(list)}});
}

// The per-stage counts travel as texts: data holds the attempts used and data2 those bought.
// Callers that change the point build these fields afterwards, so that the reply shows the new
// counts.
Value pointFields(const ChallengePoint& point) {
  return Value{{"catalog", point.catalog},      {"map_id", point.mapid},
               {"star_str", point.star.text()}, {"data", point.used.text()},
               {"data2", point.bought.text()},  {"open", point.open}};
}

// An NPC stage's fight, left waiting for the client's result.
Outcome fightStart(CommandContext& context) {
  const auto arena = requested(context);
  const int64_t sort = context.request["sort"].integer();
  // The player stage is turned away here, since it has its own command.
  if (!arena || sort < 1 || sort > kNpcStages) return Outcome::refuse(Refusal::UnknownPoint);
  const ChallengePoint point = ChallengePoint::load(context, arena->catalog, arena->mapid);
  // With open at 2, stages 1 to 3 may be fought and stage 4 is refused.
  if (sort > point.open + 1) return Outcome::refuse(Refusal::StageLocked);
  // The attempt is only checked here, and the point is not changed. The action points, by
  // contrast, are spent at the start, whatever the fight's result.
  if (point.used.at(sort) >= kAttempts) return Outcome::refuse(Refusal::AttemptsUsed);
  ResourceDelta delta(context);
  if (!ActionPoints(context).spend(kActionPoints, delta)) {
    return Outcome::refuse(Refusal::NotEnoughActionPoints);
  }
  const int64_t level = stageLevel(arena->catalog, sort);
  // Each stage takes three consecutive ids, and stages lie 6 apart. Region 3 stage 2 starts at 174
  // and asks for "174 175,176".
  const int64_t first = arena->catalog * 54 + 6 * sort;
  CombatData combat(context);
  std::vector<std::string> loot = split(stageLoot(arena->catalog, sort), ',');
  // Adds the amount the preview form lacks: "1 5021" becomes "1 5021 1". The stage's own items get
  // the same form below.
  for (std::string& entry : loot) entry += " 1";
  for (int item : stageItems(context, arena->catalog, arena->mapid, sort)) {
    loot.push_back("1 " + std::to_string(item) + " 1");
  }
  loot.push_back("3 1 " + std::to_string(kGoldPerLevel * level));
  Value record =
      combat.record(combat.playerLine(kChallengeLineUp),
                    combat.enemyWaves(std::to_string(first) + " " + std::to_string(first + 1) +
                                          "," + std::to_string(first + 2),
                                      static_cast<int>(level)),
                    Value{{"loots", join(loot, ",")},
                          {"role_exp", kExpPerLevel * level},
                          {"hero_exp", kHeroExpPerLevel * level}});
  // The key joins point and stage, so whatever settles the fight can tell which stage was fought.
  // This call has to come before the record is moved into the reply.
  BattleFights(context).begin(FightKind::ChallengeNpc,
                              pointKey(arena->catalog, arena->mapid) + ":" + std::to_string(sort),
                              record);
  Value reply = std::move(record);
  reply.set("catalog", arena->catalog);
  reply.set("map_id", arena->mapid);
  reply.set("sort", sort);
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// The player stage, decided here; a win takes an attempt and gives the stage three stars.
Outcome fightChallenge(CommandContext& context) {
  const auto arena = requested(context);
  // Only sort 5 is accepted, the one stage that is decided on the server.
  if (!arena || context.request["sort"].integer() != kPlayerStage) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  // The challenger is held to the same cap as the defender: in region 3 a role of level 29 is
  // refused.
  if (Roles(context.store).number(context.guid, "level") > levelCap(arena->catalog)) {
    return Outcome::refuse(Refusal::LevelTooHigh);
  }
  ChallengePoint point = ChallengePoint::load(context, arena->catalog, arena->mapid);
  if (point.used.at(kPlayerStage) >= kAttempts) return Outcome::refuse(Refusal::AttemptsUsed);
  const int64_t defender = defenderOf(context, arena->catalog);
  // Checked before the action points are spent, so a stage without a defender costs nothing.
  if (defender == 0) return Outcome::refuse(Refusal::UnknownPlayer);
  Payout payout(context);
  if (!ActionPoints(context).spend(kActionPoints, payout.delta())) {
    return Outcome::refuse(Refusal::NotEnoughActionPoints);
  }
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(combat.playerLine(kChallengeLineUp));
  if (fight.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  fight.defences.push_back(combat.lineOf(defender, kChallengeLineUp));
  auto decided = combat.decide(fight, BattleType::GladiatorChallengePlayer);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const bool won = decided->outcome == BattleOutcome::Win;
  // A loss leaves the point unsaved and pays nothing, though the action points are spent either
  // way.
  if (won) {
    point.used.add(kPlayerStage, 1);
    // Stars are set, not added, so repeated wins keep the stage at three.
    point.star.set(kPlayerStage, 3);
    point.save(context);
    // The second reward grows with the region: region 3 pays "1 2001 1,3 2 3". The preview in
    // playerStage names the same two rewards without amounts and has to be kept in step with this
    // line.
    payout.pay("1 2001 1,3 2 " + std::to_string(arena->catalog), 1, "challenge");
  }
  Value reply = std::move(decided->record);
  // Read after the win was counted, so the reply carries the new attempt count and stars, or the
  // unchanged ones after a loss.
  const Value fields = pointFields(point);
  for (const auto& [field, value] : fields.fields()) reply.set(field, value);
  reply.set("sort", kPlayerStage);
  reply.set("win", won ? 1 : 0);
  return payout.reply(std::move(reply));
}

// Passes of a won NPC stage without a fight, one attempt and its action points each.
Outcome sweep(CommandContext& context) {
  const auto arena = requested(context);
  const int64_t sort = context.request["sort"].integer();
  if (!arena || sort < 1 || sort > kNpcStages) return Outcome::refuse(Refusal::UnknownPoint);
  ChallengePoint point = ChallengePoint::load(context, arena->catalog, arena->mapid);
  // A star on the stage is what proves it was won; the open mark is not consulted.
  if (point.star.at(sort) <= 0) return Outcome::refuse(Refusal::NotSweepable);
  // Sweeps and fights draw on the same used count, so together they can't pass the daily limit.
  if (point.used.at(sort) >= kAttempts) return Outcome::refuse(Refusal::AttemptsUsed);
  Payout payout(context);
  if (!ActionPoints(context).spend(kActionPoints, payout.delta())) {
    return Outcome::refuse(Refusal::NotEnoughActionPoints);
  }
  const int64_t level = stageLevel(arena->catalog, sort);
  std::vector<std::string> loot = split(stageLoot(arena->catalog, sort), ',');
  // Only the potion is taken from the stage loot; the gold entry is written out below with its
  // real amount. Region 3 stage 2 pays "1 5021 1,3 1 1680".
  const std::string item = loot.front() + " 1";
  const int64_t gold = kGoldPerLevel * level;
  payout.pay(item + ",3 1 " + std::to_string(gold), 1, "sweep");
  // The reply lists items as id and amount without the leading kind, so "1 5021 1" is shown as
  // "5021 1". Further items are appended after commas as they are paid, which keeps the list equal
  // to what was given.
  std::string items = splitWords(item).at(1) + " 1";
  for (int extra : stageItems(context, arena->catalog, arena->mapid, sort)) {
    payout.pay("1 " + std::to_string(extra) + " 1", 1, "sweep");
    items += "," + std::to_string(extra) + " 1";
  }
  // A sweep gives the role's experience but no hero experience, unlike the record of a fought
  // stage.
  payout.addTeamExp(kExpPerLevel * level);
  point.used.add(sort, 1);
  point.save(context);
  Value pass{{"add_exp", kExpPerLevel * level}, {"inc_gold", gold}, {"inc_item", items}};
  Value reply = pointFields(point);
  reply.set("sort", sort);
  reply.set("loot_list", Value::list({std::move(pass)}));
  return payout.reply(std::move(reply));
}

// One attempt back for diamonds, as many a day as the VIP level allows for each stage.
Outcome addTimes(CommandContext& context) {
  const auto arena = requested(context);
  const int64_t sort = context.request["sort"].integer();
  // The player stage is allowed here too, so its attempts can be bought back like those of the NPC
  // stages.
  if (!arena || sort < 1 || sort > kPlayerStage) return Outcome::refuse(Refusal::UnknownPoint);
  ChallengePoint point = ChallengePoint::load(context, arena->catalog, arena->mapid);
  const VipDataRow* vip = vipRowOf(context);
  // The price row is that of the next purchase: with none bought today row 1 applies, after two
  // row 3. A missing row ends the purchases just as the VIP limit does.
  const BuyPriceRow* price =
      context.content().tables().shops().buyPrice(static_cast<int>(point.bought.at(sort) + 1));
  if (!vip || !price || point.bought.at(sort) >= vip->buy_challenge) {
    return Outcome::refuse(Refusal::PurchasesUsed);
  }
  // Keeps the used count from falling below zero and stops a role from paying when no attempt has
  // been spent.
  if (point.used.at(sort) <= 0) return Outcome::refuse(Refusal::NothingToReset);
  Payout payout(context);
  if (!payout.delta().spendStone(price->buy_challenge, "challenge")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  // After three attempts and no purchase, used goes from 3 to 2 and bought from 0 to 1. The bought
  // count stays up when the attempt is used again, so the next purchase looks up the next price
  // row.
  point.used.add(sort, -1);
  point.bought.add(sort, 1);
  point.save(context);
  Value reply = pointFields(point);
  reply.set("sort", sort);
  return payout.reply(std::move(reply));
}

}  // namespace

void addChallengeCommands(RealmSetup& setup) {
  // Registers every command of the family for signed-in roles only, as the handlers rely on the
  // calling role's id.
  const auto add = [&setup](const char* name, Outcome (*handler)(CommandContext&)) {
    setup.commands.add({name, Server::Realm, Access::SignedIn, handler});
  };
  add("challenge.getInfo", getInfo);
  add("challenge.getList", getList);
  add("challenge.fight_start", fightStart);
  add("challenge.fight_challenge", fightChallenge);
  add("challenge.sweep", sweep);
  add("challenge.addTimes", addTimes);
  setup.resets.add("challenge_attempts", 0, [](CommandContext& context, int64_t guid) {
    // Attempts used and bought are cleared together, so prices start again from the first row.
    // Stars and the open mark are left alone, which keeps won stages sweepable and the ladder's
    // progress intact the next day.
    context.store.prepare("UPDATE map_points SET data = '', data2 = '' WHERE guid = ? AND type = 7")
        .with(guid)
        .run();
  });
}

}  // namespace hm::realm
