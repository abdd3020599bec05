/*
 * Plays a new account through the game's stages in a realm of its own and reports how each went. A
 * map or time door stage is started by one command, fought here with fixed seeds, and its result
 * handed back by a second command; tower floors are decided by the realm and fought here only for
 * their win rate. Between stages the heroes are improved with what was earned, so the order of
 * stages shapes later fights. A stage that stays lost is passed by force, so that the run goes on.
 * Play goes through realm calls, while lookups and forced progress use the database directly.
 */
#include "balance/NewcomerCampaign.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "base/Clock.h"
#include "base/Strings.h"
#include "base/Value.h"
#include "battle/BattleConfig.h"
#include "battle/BattleLoop.h"
#include "battle/BattleRecord.h"
#include "battle/BattleRecorder.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Roles.h"
#include "realm/commands/LineUpPower.h"
#include "realm/commands/Payout.h"
#include "realm/commands/TowerFloors.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::balance {

namespace {

using realm::CommandContext;
using realm::Realm;

constexpr int kEnemySide = 2;
constexpr int kPlayableHeroes = 30;
// Used both for the places in a line-up and for the equipment slots of a hero, so changing it
// changes both.
constexpr int kSlots = 6;
constexpr int kSkillSlots = 5;
constexpr int64_t kDaySeconds = int64_t{24} * 3600;
// Written into the role before map and door fights, so that their cost does not end the run.
constexpr int64_t kPlentyOfActionPoints = 500;
constexpr int kInnGold = 1;
constexpr int kInnStone = 3;
// Blows at one enemy below which its share of avoided ones says nothing.
constexpr int kAvoidSample = 20;
// Compared with the images a fight floats over a unit. It has to match the image name exactly, or
// avoided blows are not counted.
constexpr const char* kMissWord = "lan_bt_text_miss.png";
constexpr const char* kUsername = "newcomer";
constexpr const char* kPassword = "newcomer";

// The fight recorder the realm decides its own fights with, also counting for each enemy how
// many blows were aimed at it and how many it avoided.
class AvoidCount : public BattleRecorder {
 public:
  struct Tally {
    int aimed = 0;
    int avoided = 0;
    int unitId = 0;
  };

  // A miss image counts as a blow both aimed and avoided, a number that is not a heal as one only
  // aimed. An enemy with 5 misses and 15 such numbers has 20 aimed and a share of 0.25.
  void floatWords(const BattleUnitBase& unit, const std::vector<std::string>& images) override {
    if (unit.origin().side != kEnemySide) return;
    for (const std::string& image : images) {
      if (image != kMissWord) continue;
      Tally& tally = tallyOf(unit);
      ++tally.aimed;
      ++tally.avoided;
    }
  }
  void hpNumber(const BattleUnitBase& unit, double, HpNumber kind) override {
    if (unit.origin().side != kEnemySide || kind == HpNumber::Heal) return;
    ++tallyOf(unit).aimed;
  }
  // By the place of the unit's record: wave, front or back, position.
  using Place = std::tuple<int, bool, int>;
  const std::map<Place, Tally>& tallies() const { return tallies_; }

 private:
  // Makes a zero tally at the first blow. The key is the place and not the unit's id, so two
  // enemies of the same id are counted apart.
  Tally& tallyOf(const BattleUnitBase& unit) {
    const UnitOrigin& o = unit.origin();
    Tally& tally = tallies_[{o.line, o.backup, o.position}];
    tally.unitId = unit.getId();
    return tally;
  }

  std::map<Place, Tally> tallies_;
};

// The result of one fight. star is 0 for a lost fight and 1 to 3 for a won one, so callers can use
// it alone as the sign of a win.
struct Fought {
  bool won = false;
  bool timedOut = false;
  int star = 0;
  double worstAvoided = 0;
  int worstAvoider = 0;
};

// A fight the realm decided, to be fought afresh: the record without the routes it was
// played along.
Result<Value> unplayed(const Value& decided) {
  Result<BattleRecord> parsed = BattleRecord::fromValue(decided);
  if (!parsed) return Error{parsed.error()};
  for (auto* side : {&parsed->attacks, &parsed->defences}) {
    for (BattleLineRecord& line : *side) {
      for (auto* units : {&line.list, &line.backup}) {
        for (BattleUnitRecord& unit : *units) unit.routes.reset();
      }
    }
  }
  return parsed->toValue();
}

// One fight of a record as the battle scene sets it up for the type: the record's config,
// auto on, the given seed.
Result<Fought> fightOnce(const HeroCatalog& heroes, const Value& record, BattleType type,
                         uint64_t seed) {
  // Parsed anew for each fight, so one record can be fought many times with different seeds and no
  // fight changes it for the next.
  Result<BattleRecord> parsed = BattleRecord::fromValue(record);
  if (!parsed) return Error{parsed.error()};
  AvoidCount count;
  BattleSetup setup;
  setup.catalog = &heroes;
  setup.seed = seed;
  setup.config.setType(type, record["config"]);
  setup.config.AUTO = true;
  // The fight keeps a pointer to `count`, which is declared before the loop and so outlives it.
  setup.presenter = &count;
  auto made = FightCore::create(*parsed, setup);
  if (!made) return Error{made.error()};
  BattleLoop loop(std::move(made).value());
  const BattleOutcome outcome = loop.run();
  Fought fought;
  fought.won = outcome == BattleOutcome::Win;
  fought.timedOut = loop.timedOut();
  // A win gets at least one star, because 0 would be taken for a defeat further up.
  fought.star = fought.won ? std::clamp(loop.fight().getStar(), 1, 3) : 0;
  for (const auto& [place, tally] : count.tallies()) {
    // Few blows would give wild shares: 2 avoided out of 3 would read as 0.67.
    if (tally.aimed < kAvoidSample) continue;
    const double share = static_cast<double>(tally.avoided) / tally.aimed;
    // Strictly greater, so the first place wins a tie, and worstAvoider stays 0 when no enemy
    // avoided a blow.
    if (share > fought.worstAvoided) {
      fought.worstAvoided = share;
      fought.worstAvoider = tally.unitId;
    }
  }
  return fought;
}

// Pads to two places and never cuts: 7 gives "07", 12 gives "12", 100 gives "100".
std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The player. signUp has to succeed before playAll, since it sets the ids and the session that
// later calls use. The realm, the clock and the options are held by reference and must outlive it.
// The reports gather in playing order, and their number also feeds the seeds of map and door
// fights.
class Newcomer {
 public:
  Newcomer(Realm& realm, ManualClock& clock, const CampaignOptions& options)
      : realm_(realm), clock_(clock), options_(options) {}

  // Registers, enters the realm, creates the role and takes the free draws, in that order:
  // entering sets the uid that the role is created with, and the reply to that gives the guid that
  // call() adds to requests from then on.
  Status signUp() {
    const Value registered =
        login("account.register", Value{{"username", kUsername}, {"password", kPassword}});
    if (!ok(registered)) return Error{"register: " + describe(registered)};
    if (Status s = enterRealm(retval(registered)); !s) return s;
    const Value created = call("role.createRole", Value{{"uid", sigUid_}, {"name", "新人"}});
    if (!ok(created)) return Error{"create the role: " + describe(created)};
    guid_ = retval(created)["guid"].integer();
    // The tutorial's lesson at the inn: the free gold draw, then the free diamond one.
    for (int catalog : {kInnGold, kInnStone}) {
      const Value drawn = call("inn.twisted_free", Value{{"catalog", catalog}});
      if (!ok(drawn)) return Error{"free inn draw: " + describe(drawn)};
    }
    tend();
    return {};
  }

  // The sign-in road again, as a player coming back another day takes it.
  Status signInAgain() {
    const Value back =
        login("account.login",
              Value{{"save", 1}, {"username", kUsername}, {"password", kPassword}, {"token", ""}});
    if (!ok(back)) return Error{"sign in: " + describe(back)};
    // Reads sigUid_ again, which role.login needs. No role is created, so guid_ and all progress
    // stay.
    if (Status s = enterRealm(retval(back)); !s) return s;
    const Value role = call("role.login", Value{{"uid", sigUid_}});
    if (!ok(role)) return Error{"role.login: " + describe(role)};
    return {};
  }

  // Every stage of the options' regions, in order, with the time door and the tower as they
  // open on the way.
  Status playAll() {
    // Stops at the first number without points, so regions have to be numbered from 1 without a
    // gap. With regions at 0 only that ends the loop.
    for (int catalog = 1; tables().maps().pointsOf(catalog) &&
                          (options_.regions == 0 || catalog <= options_.regions);
         ++catalog) {
      if (Status s = playRegion(catalog); !s) return s;
    }
    return playOn();
  }

  std::vector<StageReport>& reports() { return reports_; }

 private:
  // Where a stage stands on the map. row points into the content tables and is not owned here.
  struct StagePlace {
    int catalog = 0;
    int mapid = 0;
    int sort = 0;
    const DungeonLevelRow* row = nullptr;
  };

  const ContentTables& tables() const { return realm_.content().tables(); }

  Status enterRealm(const Value& account) {
    sigUid_ = account["sig_uid"].text();
    const Value entered =
        login("account.loginToRealm",
              Value{{"sig_uid", sigUid_}, {"auth_key", account["auth_key"].text()}, {"realm", 1}});
    if (!ok(entered)) return Error{"enter the realm: " + describe(entered)};
    return {};
  }

  // Plays the dungeons in the order of their index and each one's stages in table order, then the
  // recruits' trials. Doors and tower get their turn before every stage, not once a region,
  // because the stage before may have raised the levels they ask for.
  Status playRegion(int catalog) {
    const auto* points = tables().maps().pointsOf(catalog);
    if (!points) return Error{"no region " + std::to_string(catalog)};
    std::vector<const MapPointRow*> dungeons;
    std::vector<const MapPointRow*> recruits;
    for (const MapPointRow& point : *points) {
      if (point.type == MapObjectType::Dungeon) dungeons.push_back(&point);
    }
    std::stable_sort(
        dungeons.begin(), dungeons.end(),
        [](const MapPointRow* a, const MapPointRow* b) { return a->index < b->index; });
    for (const MapPointRow& point : *points) {
      if (point.type == MapObjectType::Recruit) recruits.push_back(&point);
    }
    for (const MapPointRow* point : dungeons) {
      // The effect of a dungeon point is the number of its stage group, kept as text.
      const int group = static_cast<int>(toInteger(point->effect, 0));
      const auto* stages = tables().maps().dungeon(group);
      if (!stages) return Error{"no dungeon " + point->effect};
      for (const DungeonLevelRow& row : *stages) {
        if (Status s = doorsOpenNow(); !s) return s;
        // The limit is the highest hero level, read anew here, so the climb follows the heroes as
        // they grow.
        if (options_.tower) {
          if (Status s = climb(heroLevel()); !s) return s;
        }
        if (Status s = playDungeon({catalog, point->id, row.sort, &row}); !s) return s;
      }
    }
    // A recruit's trial opens once the region's dungeons are all cleared.
    for (const MapPointRow* point : recruits) {
      // The first part of the condition is the number of the trial's group: "12,3" would give 12.
      // Only the first stage of that group is fought.
      const auto trial = split(point->condition, ',');
      const auto* stages =
          tables().maps().dungeon(static_cast<int>(toInteger(trial.empty() ? "" : trial[0], 0)));
      if (!stages || stages->empty()) return Error{"no trial for " + point->name};
      if (Status s = playRecruit({catalog, point->id, 1, &stages->front()}, point->level); !s) {
        return s;
      }
    }
    return {};
  }

  // ---- Dungeon stages ----

  Status playDungeon(const StagePlace& at) {
    StageReport report;
    report.kind = StageKind::Dungeon;
    // Stage 3 of dungeon 7 has the key "dungeon_07_3".
    report.key = "dungeon_" + twoDigits(at.row->id) + "_" + std::to_string(at.sort);
    report.name = at.row->name;
    report.enemyLevel = at.row->level;
    const MapFight fight{MapObjectType::Dungeon, at.sort, "map.dungeons_start", "map.dungeons"};
    if (Status s = playMapStage(report, BattleType::Dungeons, at, fight); !s) return s;
    // Set only when the stage is over, so replays between its tries are of the stage before. A
    // stage passed by force is kept too; trials are not.
    last_ = at;
    return {};
  }

  Status playRecruit(const StagePlace& at, int level) {
    StageReport report;
    report.kind = StageKind::Trial;
    report.key = "trial_" + twoDigits(at.catalog);
    report.name = at.row->name;
    report.enemyLevel = level;
    const MapFight fight{MapObjectType::Recruit, 0, "map.recruit_start", "map.recruit_end"};
    return playMapStage(report, BattleType::Recruit, at, fight);
  }

  // How a map point's fight is started and ended: the point's type and where it stands.
  struct MapFight {
    MapObjectType type;
    int open;
    const char* start;
    const char* end;
  };

  // Wraps a map point's two commands into the start and end that playStage expects. They capture
  // by value what belongs to the point.
  Status playMapStage(StageReport& report, BattleType type, const StagePlace& at,
                      const MapFight& fight) {
    const Value point{{"catalog", at.catalog}, {"mapid", at.mapid}};
    auto start = [this, at, fight, point]() -> Result<Value> {
      // Done at every start, so that a try does not depend on what the one before left: the step
      // of the point and the action points are set again.
      openPoint(at, fight.type, fight.open);
      const Value reply = call(fight.start, point);
      if (!ok(reply)) return Error{std::string(fight.start) + ": " + describe(reply)};
      return retval(reply);
    };
    auto end = [this, fight, point](int star) -> Status {
      Value body = point;
      // win and star are sent together and have to agree, so both come from the one number.
      body.set("win", star > 0 ? 1 : 0);
      body.set("star", star);
      const Value reply = call(fight.end, body);
      if (!ok(reply)) return Error{std::string(fight.end) + ": " + describe(reply)};
      return {};
    };
    return playStage(report, type, start, end);
  }

  void openPoint(const StagePlace& at) { openPoint(at, MapObjectType::Dungeon, at.sort); }

  // Leaves the point standing where the fight starts, keeping its stars.
  void openPoint(const StagePlace& at, MapObjectType type, int open) {
    realm_.transact([&](CommandContext& context) {
      context.guid = guid_;
      // Read before the row is replaced, since INSERT OR REPLACE drops the old row and its stars
      // with it. A point without a row yet counts as "0".
      auto st = context.store.prepare(
          "SELECT star FROM map_points WHERE guid = ? AND catalog = ? AND map_id = ?");
      st.with(guid_, at.catalog, at.mapid);
      const std::string star = st.step() ? st.text(0) : std::string("0");
      // Only fills in a region that is not there yet; a row already present stays as it is.
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
          .with(guid_, at.catalog)
          .run();
      context.store
          .prepare(
              "INSERT OR REPLACE INTO map_points (guid, catalog, map_id, type, star, open, data) "
              "VALUES (?, ?, ?, ?, ?, ?, '')")
          .with(guid_, at.catalog, at.mapid, static_cast<int64_t>(type), star, open)
          .run();
      realm::Roles(context.store).setNumber(guid_, "action_point", kPlentyOfActionPoints);
    });
  }

  // A replay of the last stage won, for the experience it pays.
  Status replayLast() {
    // Nothing has been played before the first stage, so there is nothing to replay, and that is
    // no error.
    if (!last_) return {};
    const StagePlace at = *last_;
    openPoint(at);
    const Value reply =
        call("map.dungeons_start", Value{{"catalog", at.catalog}, {"mapid", at.mapid}});
    if (!ok(reply)) return Error{"map.dungeons_start: " + describe(reply)};
    // The first win is handed in and spent at once. When all fights are lost the replay pays
    // nothing, and the campaign still goes on.
    for (int n = 1; n <= options_.fightsPerTry; ++n) {
      // The stage and the 99 do not change from one replay to the next, so the same seeds come
      // round again; what can turn the result is the line-up. The 99 keeps them apart from the
      // numbers of ordinary tries.
      auto fought = fightOnce(realm_.content().heroes(), retval(reply), BattleType::Dungeons,
                              seedOf(at.row->id * 10 + at.sort, 99, n));
      if (!fought) return Error{fought.error()};
      if (!fought->won) continue;
      const Value end = call(
          "map.dungeons",
          Value{{"catalog", at.catalog}, {"mapid", at.mapid}, {"win", 1}, {"star", fought->star}});
      if (!ok(end)) return Error{"map.dungeons: " + describe(end)};
      tend();
      return {};
    }
    return {};
  }

  // ---- After the map ----

  // The time door's difficulties and the tower's floors that the map's experience did not
  // open: the team plays on (its daily sweeps and quests) until each opens, and the heroes
  // fight it as the map left them.
  Status playOn() {
    // The levels at which something may open, sorted and without repeats, so the team rises in
    // steps and meets each door and floor at the first level that allows it.
    std::vector<int> levels;
    if (options_.timeDoor) {
      for (const auto& door : tables().doors().doors()) {
        for (const DoorLevelRow& row : door) levels.push_back(row.req_level);
      }
    }
    if (options_.tower) {
      for (int floor = 1; floor <= realm::kTowerFloors; ++floor) {
        // With a tower opening at 20 and a top level of 90, a floor of level 5 waits for 20 and
        // one of level 95 is tried at 90. The clamp needs the opening level to be no higher than
        // the top.
        levels.push_back(std::clamp(floorLevel(floor), towerOpensAt(), topLevel()));
      }
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int level : levels) {
      // Levels the team already has are still gone through, since a floor may be waiting there: on
      // the map the climb was held to the heroes' level.
      if (level > teamLevel()) raiseTeamTo(level);
      if (Status s = doorsOpenNow(); !s) return s;
      if (options_.tower) {
        // No higher step follows the top level, so there the limit falls away and the remaining
        // floors are all tried.
        if (Status s = climb(level >= topLevel() ? std::nullopt : std::optional<int>(level)); !s) {
          return s;
        }
      }
    }
    return {};
  }

  // The team's experience up to `level`, as replays and sweeps pay it; the heroes of the line,
  // who fight those replays, rise with it (a hero's level stops at the team's), each level
  // with its skill point.
  void raiseTeamTo(int level) {
    // Read first, because ownedHeroes runs a transaction of its own.
    const std::vector<int64_t> line = ownedHeroes();
    realm_.transact([&](CommandContext& context) {
      context.guid = guid_;
      const auto& exps = tables().profile().exps();
      realm::Roles roles(context.store);
      // Starts below zero by the experience already held, then adds the cost of each level. From
      // level 3 with 40 to level 5, at costs of 100 and 150, that is −40 + 100 + 150 = 210. The
      // cost of leaving level l stands at index l − 1.
      int64_t needed = -roles.number(guid_, "exp");
      for (int64_t l = roles.number(guid_, "level"); l < level; ++l) {
        needed += exps[static_cast<size_t>(l - 1)].team;
      }
      realm::Payout(context).addTeamExp(needed);
      for (size_t h = 0; h < line.size() && h < kSlots; ++h) {
        // The right-hand sides see the old row, so a hero going from 7 to 10 gets 10 − 7 = 3 skill
        // points. The last condition keeps heroes already at the level or above from losing any.
        context.store
            .prepare(
                "UPDATE heroes SET skill_points = skill_points + ? - level, level = ?, exp = 0 "
                "WHERE guid = ? AND hero_id = ? AND level < ?")
            .with(level, level, guid_, line[h], level)
            .run();
      }
    });
    tend();
  }

  // ---- The time door ----

  Status doorsOpenNow() {
    if (!options_.timeDoor) return {};
    // Read once for the whole pass: a door that opens through experience won in this pass waits
    // for the next call.
    const int team = teamLevel();
    for (const auto& door : tables().doors().doors()) {
      for (const DoorLevelRow& row : door) {
        const std::string key = "door_" + std::to_string(row.id) + "_" + std::to_string(row.sort);
        if (row.req_level > team || doorsFought_.count(key)) continue;
        // Marked before the fight, so that each door is played once however often this is called.
        doorsFought_.insert({key, true});
        if (Status s = playDoor(row, key); !s) return s;
      }
    }
    return {};
  }

  // Runs one difficulty of a door as a stage. Its start may move the clock on by some days, and
  // those days stay gone for the stages after it.
  Status playDoor(const DoorLevelRow& row, const std::string& key) {
    StageReport report;
    report.kind = StageKind::TimeDoor;
    report.key = key;
    report.name = row.name;
    report.enemyLevel = row.req_level;
    const Value request{{"door_id", row.id}, {"sort", row.sort}};
    auto start = [this, request]() -> Result<Value> {
      Value reply;
      // The door opens on its days of the week; the newcomer comes back on one of them.
      for (int day = 0; day < 7; ++day) {
        realm_.transact([&](CommandContext& context) {
          realm::Roles roles(context.store);
          roles.setText(guid_, "timedoor", "0 0");
          roles.setNumber(guid_, "action_point", kPlentyOfActionPoints);
        });
        reply = call("door.combat_start", request);
        if (ok(reply)) return retval(reply);
        // Any refusal is taken for the wrong day: the clock goes on by a day, the newcomer signs
        // in again and asks once more. After seven refusals each weekday has been tried, and the
        // last reply becomes the error.
        clock_.advanceSeconds(kDaySeconds);
        if (Status s = signInAgain(); !s) return Error{s.error()};
      }
      return Error{"door.combat_start: " + describe(reply)};
    };
    auto end = [this, request](int star) -> Status {
      Value body = request;
      body.set("win", star > 0 ? 1 : 0);
      body.set("star", star);
      const Value reply = call("door.combat_end", body);
      if (!ok(reply)) return Error{"door.combat_end: " + describe(reply)};
      return {};
    };
    return playStage(report, BattleType::TimeDoor, start, end);
  }

  // ---- The tower ----

  // Floors while their level is at most `upTo` (every floor left when none), once the team
  // may enter; the realm decides each fight.
  Status climb(std::optional<int> upTo) {
    if (teamLevel() < towerOpensAt()) return {};
    // floor_ is the last floor dealt with, so the next is floor_ + 1. The climb stops at the first
    // floor above the limit, without looking at those behind it.
    while (floor_ < realm::kTowerFloors && (!upTo || floorLevel(floor_ + 1) <= *upTo)) {
      const int floor = floor_ + 1;
      StageReport report;
      report.kind = StageKind::Tower;
      // Always at least three digits, so that keys sort in the order of floors: "tower_007",
      // "tower_042", "tower_100".
      report.key = "tower_" + std::string(floor < 100 ? "0" : "") + twoDigits(floor);
      report.name = "无尽之塔第" + std::to_string(floor) + "层";
      report.enemyLevel = floorLevel(floor);
      describeLineUp(report);
      // Each attempt is a single fight, so a floor gets as many fights to be cleared in as a stage
      // gets over all its tries.
      for (int attempt = 1; attempt <= options_.tries * options_.fightsPerTry; ++attempt) {
        const Value reply = call("tower.fight", Value::record());
        if (!ok(reply)) return Error{"tower.fight: " + describe(reply)};
        const bool won = retval(reply)["win"].integer() == 1;
        // The win rate: the floor's fight fought afresh with the seeds of the other stages.
        if (attempt == 1) {
          // Only the first attempt's record is rated, won or lost, so the rate shows the line-up
          // as it first came to the floor. The realm's own verdicts are not counted into it.
          auto fresh = unplayed(retval(reply));
          if (!fresh) return Error{report.key + ": " + fresh.error()};
          if (Status s = rate(report, *fresh, BattleType::Tower, floor, options_.rateFights); !s) {
            return s;
          }
        }
        if (won) {
          // Turns single fights back into tries, as other stages count them: with 3 fights a try,
          // a win at attempt 7 is (7 − 1) / 3 + 1 = try 3.
          report.tries = (attempt - 1) / options_.fightsPerTry + 1;
          break;
        }
      }
      reports_.push_back(report);
      if (!report.won()) {
        // As with a stage, the table goes on past a floor the newcomer could not clear.
        realm_.transact([&](CommandContext& context) {
          realm::Roles(context.store).setNumber(guid_, "tower", floor);
        });
      }
      // Kept in step with the realm, which has the floor either from the win or from the number
      // set above.
      floor_ = floor;
    }
    return {};
  }

  // ---- One stage ----

  template <typename Start, typename End>
  Status playStage(StageReport& report, BattleType type, Start start, End end) {
    // Taken before the first fight, as replays between the tries can make the heroes stronger.
    describeLineUp(report);
    // The place in the run, 1 for the first report. Leaving out doors or tower therefore gives
    // later stages other seeds.
    const int stageSeed = static_cast<int>(reports_.size()) + 1;
    for (int attempt = 1; attempt <= options_.tries && !report.won(); ++attempt) {
      if (attempt > 1) {
        for (int r = 0; r < options_.replaysBetweenTries; ++r) {
          if (Status s = replayLast(); !s) return s;
        }
      }
      Result<Value> record = start();
      if (!record) return Error{record.error()};
      int star = 0;
      // The first try also serves the win rate, so it may run longer than a try. With 3 fights a
      // try and 20 for the rate, a first win in fight 5 counts for the rate but leaves the try
      // lost.
      const int fights = attempt == 1 ? std::max(options_.fightsPerTry, options_.rateFights)
                                      : options_.fightsPerTry;
      for (int n = 1; n <= fights; ++n) {
        auto fought =
            fightOnce(realm_.content().heroes(), *record, type, seedOf(stageSeed, attempt, n));
        if (!fought) return Error{report.key + ": " + fought.error()};
        if (attempt == 1) count(report, *fought);
        // star == 0 keeps the stars of the first win; later wins do not improve them.
        if (fought->won && star == 0 && n <= options_.fightsPerTry) {
          star = fought->star;
          // Later tries are not counted into the rate, so they can stop at a win. The first goes
          // on, to finish its sample.
          if (attempt > 1) break;
        }
      }
      if (star > 0) report.tries = attempt;
      // A lost stage is still reported, as the newcomer would; the next try starts anew.
      if (Status s = end(star); !s) return s;
    }
    if (!report.won()) {
      // The table goes on as if the newcomer had got through at last, so that one stage
      // that stops it does not hide the rest.
      Result<Value> record = start();
      if (!record) return Error{record.error()};
      // Hands in a win with one star to the realm only. The report's tries are left untouched, so
      // the stage still shows as not cleared.
      if (Status s = end(1); !s) return s;
    }
    reports_.push_back(report);
    tend();
    return {};
  }

  // Seeded fights of a record, counted into the report.
  Status rate(StageReport& report, const Value& record, BattleType type, int stage, int fights) {
    for (int n = 1; n <= fights; ++n) {
      auto fought = fightOnce(realm_.content().heroes(), record, type, seedOf(stage, 1, n));
      if (!fought) return Error{report.key + ": " + fought.error()};
      count(report, *fought);
    }
    return {};
  }

  void count(StageReport& report, const Fought& fought) {
    ++report.fights;
    report.wins += fought.won ? 1 : 0;
    report.timeouts += fought.timedOut ? 1 : 0;
    // Keeps the highest share over all counted fights, with the enemy it belongs to. An id the
    // catalogue does not know is shown as its number.
    if (fought.worstAvoided > report.worstAvoided) {
      report.worstAvoided = fought.worstAvoided;
      const HeroRow* row = realm_.content().heroes().hero(fought.worstAvoider);
      report.worstAvoider = row ? row->getName() : std::to_string(fought.worstAvoider);
    }
  }

  static uint64_t seedOf(int stage, int attempt, int fight) {
    // Spaced so that fights of one stage do not share a seed, as long as a try has at most 101 of
    // them. Stage 2, attempt 1, fight 3 gives 2000006 + 101 + 3 = 2000110.
    return static_cast<uint64_t>(stage) * 1000003 + static_cast<uint64_t>(attempt) * 101 +
           static_cast<uint64_t>(fight);
  }

  void describeLineUp(StageReport& report) {
    report.heroLevel = heroLevel();
    report.teamLevel = teamLevel();
    realm_.transact([&](CommandContext& context) {
      context.guid = guid_;
      report.power = realm::LineUpPower(context).of(guid_);
    });
  }

  // ---- What the game teaches between fights ----

  void tend() {
    // Comes first, so that a hero who has just joined is raised and equipped in the same round.
    callHeroes();
    for (int64_t hero : ownedHeroes()) {
      // Asks until the realm refuses. The refusal is the normal end here and no error, and the
      // loop relies on it coming, as when what the step costs has run out.
      while (ok(call("hero.up_star", Value{{"hero_id", hero}}))) {
      }
      while (ok(call("hero.stage_up", Value{{"hero_id", hero}}))) {
      }
      for (int idx = 0; idx < kSkillSlots; ++idx) {
        // Each skill takes all it can get before the next one is asked for, so the lower indexes
        // come first when points are short.
        while (ok(call("hero.add_skill", Value{{"hero_id", hero}, {"idx", idx}}))) {
        }
      }
    }
    wearBest();
    // The first line-up (the tower's) is the strongest heroes too, as the map's is.
    const std::vector<int64_t> heroes = ownedHeroes();
    std::vector<std::string> slots;
    for (size_t i = 0; i < heroes.size() && i < kSlots; ++i)
      slots.push_back(std::to_string(heroes[i]));
    (void)call("troop.saveTempTroop", Value{{"idx", 1}, {"troop", join(slots, " ")}});
  }

  // Heroes whose soul stones are all there join.
  void callHeroes() {
    // Asks for every playable hero, owned or not, and ignores the replies, since a refusal only
    // means that the hero does not join now.
    for (int hero = 1; hero <= kPlayableHeroes; ++hero) {
      (void)call("hero.chip_get_hero", Value{{"hero_id", hero}});
    }
  }

  // The owned heroes, strongest first, as the realm ranks them for a line-up never saved.
  std::vector<int64_t> ownedHeroes() {
    std::vector<int64_t> heroes;
    realm_.transact([&](CommandContext& context) {
      // The hero id settles ties, so the same run always gives the same order.
      auto st = context.store.prepare(
          "SELECT hero_id FROM heroes WHERE guid = ? ORDER BY level DESC, star DESC, hero_id");
      st.with(guid_);
      while (st.step()) heroes.push_back(st.integer(0));
    });
    return heroes;
  }

  // Each of the six strongest heroes wears, in each slot, the best piece the bag holds for
  // it: the highest level, then the highest quality.
  void wearBest() {
    struct Piece {
      int64_t id;
      int slot;
      int score;
      int onlyFor;
    };
    std::vector<Piece> bag;
    realm_.transact([&](CommandContext& context) {
      // Only pieces that no hero wears. One that comes off in an exchange below is not in this
      // list and is first seen at the next call.
      auto st = context.store.prepare(
          "SELECT id, equip_id FROM equips WHERE guid = ? AND equip_hero = 0");
      st.with(guid_);
      while (st.step()) {
        const EquipRow* row = tables().equipment().equip(static_cast<int>(st.integer(1)));
        if (row && row->type >= 1 && row->type <= kSlots) {
          // The level outweighs the class as long as the class stays below 10: level 20 with class
          // 3 gives 203, level 19 with class 9 gives 199.
          bag.push_back({st.integer(0), row->type, row->level * 10 + row->class_, row->equip_hero});
        }
      }
    });
    std::stable_sort(bag.begin(), bag.end(),
                     [](const Piece& a, const Piece& b) { return a.score > b.score; });
    const std::vector<int64_t> heroes = ownedHeroes();
    // The strongest hero chooses first, so the others get what is left.
    for (size_t h = 0; h < heroes.size() && h < kSlots; ++h) {
      for (int slot = 1; slot <= kSlots; ++slot) {
        const int worn = wornScore(heroes[h], slot);
        for (Piece& piece : bag) {
          // The bag is sorted, so the first piece that passes is the best one. An id of 0 marks a
          // piece already given away, and an empty slot scores −1, below any real piece.
          if (piece.id == 0 || piece.slot != slot || piece.score <= worn) continue;
          if (piece.onlyFor != 0 && piece.onlyFor != heroes[h]) continue;
          // Whether the realm accepts or refuses, the slot is done after one request. A refused
          // piece keeps its id and stays there for the next hero.
          if (ok(call("hero.equip", Value{{"hero_id", heroes[h]}, {"id", piece.id}}))) {
            piece.id = 0;
          }
          break;
        }
      }
    }
  }

  // Must score as wearBest does, or the two could not be compared. An empty slot, or a piece the
  // tables do not know, gives −1.
  int wornScore(int64_t hero, int slot) {
    int score = -1;
    realm_.transact([&](CommandContext& context) {
      // The slot is part of a column name, equip1 to equip6, which SQL cannot take as a bound
      // value. It comes from the loop over 1 to kSlots.
      auto st = context.store.prepare(
          "SELECT e.equip_id FROM equips e JOIN heroes h ON h.guid = e.guid AND h.equip" +
          std::to_string(slot) + " = e.id WHERE h.guid = ? AND h.hero_id = ?");
      st.with(guid_, hero);
      if (!st.step()) return;
      const EquipRow* row = tables().equipment().equip(static_cast<int>(st.integer(0)));
      if (row) score = row->level * 10 + row->class_;
    });
    return score;
  }

  // ---- The role's standing ----

  int topLevel() const { return static_cast<int>(tables().profile().exps().size()); }
  int floorLevel(int floor) const { return realm::towerFloorLevel(floor, topLevel()); }
  int towerOpensAt() {
    int level = 0;
    realm_.transact([&](CommandContext& context) {
      level = static_cast<int>(context.config()["open_level_limit_new"]["l_tower"].integer());
    });
    return level;
  }

  int teamLevel() {
    int level = 0;
    realm_.transact([&](CommandContext& context) {
      level = static_cast<int>(realm::Roles(context.store).number(guid_, "level"));
    });
    return level;
  }

  // The highest level among all owned heroes, not an average of the line.
  int heroLevel() {
    int level = 0;
    realm_.transact([&](CommandContext& context) {
      auto st = context.store.prepare("SELECT MAX(level) FROM heroes WHERE guid = ?");
      st.with(guid_);
      if (st.step()) level = static_cast<int>(st.integer(0));
    });
    return level;
  }

  // ---- Calls ----

  Value login(std::string_view command, Value request) {
    request.set("locale", "zh_CN");
    request.set("platform", "local");
    return realm_.call(std::string(realm::kLoginLocation) + "." + std::string(command), request,
                       caller_);
  }

  Value call(std::string_view command, Value request) {
    request.set("locale", "zh_CN");
    request.set("platform", "local");
    // Added only once the role exists, so role.createRole goes out without it.
    if (guid_ > 0) request.set("guid", guid_);
    return realm_.call("project1." + std::string(command), request, caller_);
  }

  static const Value& retval(const Value& reply) { return reply["message"]["retval"]; }
  // Needs both the outer error code and the command's own errorno to be 0. A reply with no error
  // part at all counts as failed.
  static bool ok(const Value& reply) {
    return reply["message"]["error"].present() &&
           reply["message"]["error"]["code"].integer() == 0 &&
           retval(reply)["errorno"].integer() == 0;
  }

  Realm& realm_;
  realm::Caller caller_;  // the newcomer's session, as its client's link keeps it
  ManualClock& clock_;
  const CampaignOptions& options_;
  std::string sigUid_;
  int64_t guid_ = 0;
  std::optional<StagePlace> last_;
  std::map<std::string, bool> doorsFought_;
  // Counts floors that were lost and passed by force as well as those won.
  int floor_ = 0;
  std::vector<StageReport> reports_;
};

}  // namespace

Result<std::vector<StageReport>> NewcomerCampaign::play(const CampaignOptions& options) {
  // Shared by the realm and the newcomer, so that advancing it for a door moves the realm's time
  // too.
  ManualClock clock;
  std::error_code ignored;
  std::filesystem::create_directories(options.folder, ignored);
  const std::filesystem::path database = options.folder / "newcomer.sqlite";
  // Each run starts from an empty database, since the newcomer registers under the same name every
  // time.
  std::filesystem::remove(database, ignored);
  auto opened = Realm::open(
      {.database = database, .clock = &clock, .seed = 7, .hashCost = realm::HashCost::Minimum});
  if (!opened) return Error{opened.error()};
  Newcomer newcomer(**opened, clock, options);
  if (Status s = newcomer.signUp(); !s) return Error{s.error()};
  if (Status s = newcomer.playAll(); !s) return Error{s.error()};
  // reports() gives a reference into the local newcomer, so the move hands the list over without
  // copying it.
  return std::move(newcomer.reports());
}

}  // namespace hm::balance
