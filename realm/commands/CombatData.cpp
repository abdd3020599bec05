/*
 * Builds battle lines from a role's stored heroes, worn equipment and guild skills, builds enemy
 * waves from NPC ids, and either packs the two sides into a record or fights them out at once.
 * Hero rows are read into plain structs, scaled into battle units and then placed in a front and a
 * backup group. A decided fight takes its seed from the context's random source, and the
 * defenders' lost health is summed from the units left in the loop afterwards. The helpers read
 * the role from the shared context's guid, which is switched while a line is being built.
 */
#include "realm/commands/CombatData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Strings.h"
#include "battle/BattleLoop.h"
#include "battle/BattleRecorder.h"
#include "battle/BattleUnitBase.h"
#include "battle/StandardUnit.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"
#include "tables/content/GuildTables.h"

namespace hm::realm {

namespace {

constexpr int kSlots = 6;
constexpr int kFrontSlots = 3;
// Each star beyond the first adds a fifth, each stage beyond the first a twentieth: the growth
// factor of the hero screens and of the role's power, so that a star-up adds in a fight what
// its preview promised.
constexpr int kStarPercent = 20;
constexpr int kStagePercent = 5;
constexpr int kStageRefinePercent = 10;  // a piece's refine stage adds a tenth of its base

struct OwnedHero {
  int heroId = 0;
  int level = 1;
  int star = 1;
  int stage = 1;
  std::array<int, 5> skills{};  // main skill, skills 1 to 4
  std::vector<int64_t> worn;    // piece ids
};

// The strongest-first order matters: lineFrom takes the leading heroes when a role has no usable
// troop.
std::vector<OwnedHero> heroesOf(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT hero_id, level, star, stage, mskill_level, skill1_level, skill2_level, "
      "skill3_level, skill4_level, equip1, equip2, equip3, equip4, equip5, equip6 "
      "FROM heroes WHERE guid = ? ORDER BY level DESC, star DESC, hero_id");
  st.with(context.guid);
  std::vector<OwnedHero> heroes;
  while (st.step()) {
    OwnedHero hero{static_cast<int>(st.integer(0)), static_cast<int>(st.integer(1)),
                   static_cast<int>(st.integer(2)), static_cast<int>(st.integer(3))};
    // Columns 4 to 8 hold the skills and 9 to 14 the equipment slots, so the SELECT list and these
    // offsets must change together.
    for (int s = 0; s < 5; ++s)
      hero.skills[static_cast<size_t>(s)] = static_cast<int>(st.integer(4 + s));
    for (int e = 0; e < kSlots; ++e) {
      if (st.integer(9 + e) > 0) hero.worn.push_back(st.integer(9 + e));
    }
    heroes.push_back(std::move(hero));
  }
  return heroes;
}

// The attributes a worn piece adds: its definition's list, raised a tenth per refine stage.
void addPiece(CommandContext& context, int64_t piece, std::vector<double>& attributes) {
  auto st = context.store.prepare(
      "SELECT equip_id, equip_stage, equip_enchant FROM equips "
      "WHERE guid = ? AND id = ?");
  st.with(context.guid, piece);
  if (!st.step()) return;
  const EquipRow* row =
      context.content().tables().equipment().equip(static_cast<int>(st.integer(0)));
  if (!row) return;
  // Refine stage 3 gives 130 percent, so a listed value of 45 becomes 58.5 and is rounded up to
  // 59.
  const int64_t refine = 100 + kStageRefinePercent * st.integer(1);
  auto add = [&attributes](std::string_view list, int64_t percent) {
    for (const std::string& entry : split(list, ',')) {
      const auto words = splitWords(entry);
      // Words come in pairs of attribute id and value; a last word without a partner is ignored,
      // and so is an id of 0 or one beyond the unit's attributes.
      for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const auto id = static_cast<size_t>(toInteger(words[i], 0));
        if (id > 0 && id < attributes.size()) {
          attributes[id] +=
              std::ceil(static_cast<double>(toInteger(words[i + 1], 0) * percent) / 100);
        }
      }
    }
  };
  add(row->attribute, refine);
  // The enchant list has the same format but is added at its plain value, untouched by the refine
  // stage.
  add(st.text(2), 100);
}

// What the role's guild skills add to every one of its heroes: each skill's level row names an
// attribute and its bonus at that level ("1 240").
std::vector<std::pair<size_t, double>> guildSkillBonus(CommandContext& context, int64_t guid) {
  std::vector<std::pair<size_t, double>> bonus;
  const GuildTables& guild = context.content().tables().guild();
  // A level's place in the list is its skill id, counted from 1: "0 3" means skill 2 at level 3,
  // while skill 1 adds nothing.
  const auto levels = splitWords(Roles(context.store).text(guid, "guild_skill"));
  for (size_t s = 0; s < levels.size(); ++s) {
    const auto level = static_cast<int>(toInteger(levels[s], 0));
    const GuildSkillRow* row = level > 0 ? guild.skill(static_cast<int>(s + 1), level) : nullptr;
    const auto words = row ? splitWords(row->effect) : std::vector<std::string>();
    if (words.size() == 2) {
      bonus.emplace_back(static_cast<size_t>(toInteger(words[0], 0)),
                         static_cast<double>(toInteger(words[1], 0)));
    }
  }
  return bonus;
}

BattleUnitRecord heroUnit(CommandContext& context, const OwnedHero& hero, int index) {
  const HeroRow* row = context.content().heroes().hero(hero.heroId);
  BattleUnitRecord unit = StandardUnit::record(*row, hero.level, index);
  // Star 3 and stage 2 give 100 + 40 + 5 = 145 percent, so an attribute of 200 becomes 290.
  const int64_t percent = 100 + kStarPercent * (hero.star - 1) + kStagePercent * (hero.stage - 1);
  for (double& value : unit.attributes)
    value = std::round(value * static_cast<double>(percent) / 100);
  // Pieces are added after the scaling, so that stars and stages do not multiply what equipment
  // gives.
  for (int64_t piece : hero.worn) addPiece(context, piece, unit.attributes);
  if (unit.skills) {
    for (int s = 0; s < 5; ++s) {
      // A stored level above the skill's last one is lowered to it: 12 becomes 10 for a skill of
      // ten levels. A slot without a skill, or with no level learnt, stays at 0.
      const SkillRow* skill = row->slot(s);
      const int level = hero.skills[static_cast<size_t>(s)];
      (*unit.skills)[static_cast<size_t>(s)] =
          skill && level > 0 ? std::min(level, skill->levelCount()) : 0;
    }
  }
  unit.star = hero.star;
  unit.stage = hero.stage;
  return unit;
}

}  // namespace

BattleLineRecord CombatData::playerLine(int troopIdx) {
  return lineOf(context_.guid, troopIdx);
}

BattleLineRecord CombatData::lineOf(int64_t guid, int troopIdx) {
  auto st = context_.store.prepare("SELECT troop FROM troops WHERE guid = ? AND idx = ?");
  st.with(guid, troopIdx);
  // A troop that was never saved is passed on as empty text, which makes lineFrom choose the
  // heroes itself.
  return lineFrom(guid, st.step() ? st.text(0) : std::string());
}

BattleLineRecord CombatData::lineFrom(int64_t guid, std::string_view troop) {
  const int64_t self = context_.guid;
  // heroesOf and addPiece look up rows by the context's guid, so it must name the line's role
  // until the last unit is built. A return added before the guid is put back would leave the
  // caller acting as the other role.
  context_.guid = guid;
  const std::vector<OwnedHero> owned = heroesOf(context_);
  std::vector<const OwnedHero*> slots;
  // Heroes the role does not own are passed over and later ones move up: with "7 8 9" and no hero
  // 8, hero 9 takes the second place.
  for (const std::string& piece : splitWords(troop)) {
    const int heroId = static_cast<int>(toInteger(piece, 0));
    const auto found = std::find_if(owned.begin(), owned.end(),
                                    [heroId](const OwnedHero& h) { return h.heroId == heroId; });
    if (found != owned.end()) slots.push_back(&*found);
  }
  if (slots.empty()) {
    for (size_t i = 0; i < owned.size() && i < kSlots; ++i) slots.push_back(&owned[i]);
  }
  BattleLineRecord line;
  line.id = guid;
  Roles roles(context_.store);
  line.info = Value{{"char_name", roles.text(guid, "char_name")},
                    {"level", roles.number(guid, "level")},
                    {"head", roles.number(guid, "head")},
                    {"frame", roles.number(guid, "frame")}};
  const auto bonus = guildSkillBonus(context_, guid);
  int index = 1;
  // The first three heroes go to the front and the rest to the backup, so five heroes split into
  // three and two; the index runs on across both groups.
  for (size_t i = 0; i < slots.size(); ++i) {
    BattleUnitRecord unit = heroUnit(context_, *slots[i], index++);
    // Guild bonuses are flat amounts added last, after star, stage and equipment. The ids come
    // unchecked from guildSkillBonus, so their range is tested here.
    for (const auto& [attribute, value] : bonus) {
      if (attribute > 0 && attribute < unit.attributes.size()) unit.attributes[attribute] += value;
    }
    (i < kFrontSlots ? line.list : line.backup).push_back(std::move(unit));
  }
  context_.guid = self;
  return line;
}

std::optional<int> CombatData::unitOf(int npcId) const {
  return context_.content().npcHero(npcId);
}

// Commas separate waves and spaces the NPCs within one: "101 102,103" makes waves of two units and
// one, indexed 1, 2 and 3 throughout. An NPC without a unit uses up no index, and a wave left with
// no units is dropped, so later waves move forward.
std::vector<BattleLineRecord> CombatData::enemyWaves(std::string_view npcIds, int level) {
  std::vector<BattleLineRecord> waves;
  int index = 1;
  for (const std::string& wave : split(npcIds, ',')) {
    BattleLineRecord line;
    for (const std::string& id : splitWords(wave)) {
      const int npc = static_cast<int>(toInteger(id, 0));
      const std::optional<int> unit = unitOf(npc);
      const HeroRow* row = unit ? context_.content().heroes().hero(*unit) : nullptr;
      if (!row) {
        logWarning("CombatData", "no unit for NPC " + id);
        continue;
      }
      line.list.push_back(StandardUnit::record(*row, std::max(1, level), index++));
    }
    if (!line.list.empty()) waves.push_back(std::move(line));
  }
  return waves;
}

// No fight is run here; the fields of `pays` are set beside the fight's own, at the top level of
// the result.
Value CombatData::record(BattleLineRecord attackers, std::vector<BattleLineRecord> waves,
                         const Value& pays) const {
  BattleRecord fight;
  fight.attacks.push_back(std::move(attackers));
  fight.defences = std::move(waves);
  fight.waves = true;
  Value out = fight.toValue();
  for (const auto& [field, value] : pays.fields()) out.set(field, value);
  return out;
}

// Runs the whole fight before returning; nullopt means that it could not be created from the given
// record.
std::optional<CombatData::Decided> CombatData::decide(const BattleRecord& fight, BattleType type) {
  BattleRecorder recorder;
  BattleSetup setup;
  setup.catalog = &context_.content().heroes();
  setup.seed = context_.random.next();
  setup.config.setType(type);
  setup.presenter = &recorder;
  auto made = FightCore::create(fight, setup);
  if (!made) {
    logError("CombatData", "a decided fight could not be made: " + made.error());
    return std::nullopt;
  }
  BattleLoop loop(std::move(made).value());
  const BattleOutcome outcome = loop.run();
  double lost = 0;
  // Each defender is traced back through its origin to the record it was made from, since that
  // holds the health it started with. Units of the other side, or without a matching place in the
  // defences, are not counted.
  for (const auto& unit : loop.fight().units()) {
    const UnitOrigin& origin = unit->origin();
    if (origin.side != 2 || static_cast<size_t>(origin.line) >= fight.defences.size()) continue;
    const BattleLineRecord& line = fight.defences[static_cast<size_t>(origin.line)];
    const auto& group = origin.backup ? line.backup : line.list;
    if (static_cast<size_t>(origin.position) >= group.size()) continue;
    const BattleUnitRecord& record = group[static_cast<size_t>(origin.position)];
    // A defender that entered already wounded is measured from that health: starting at 800 and
    // ending at 300 counts 500. Health below zero counts as zero, and a unit that ends above its
    // start adds nothing.
    const double start = record.initHp ? *record.initHp : unit->getMaxHp();
    lost += std::max(0.0, start - std::max(0.0, unit->getHp()));
  }
  // The fraction is cut off only once, from the sum: 1234.7 is returned as 1234.
  return Decided{recorder.record(fight.toValue(), loop.fight(), outcome), outcome,
                 static_cast<int64_t>(lost)};
}

}  // namespace hm::realm
