/*
 * Turns a loosely typed Value into the battle structs and back again. Reading goes from record to
 * line to unit, and the first fault ends it: each level puts its own place in front of the message
 * it got from below, so the caller receives one text with the full path. Required shapes fail,
 * while most optional fields fall back to a default or stay unset. Writing leaves out many
 * optional fields that hold nothing.
 */
#include "battle/BattleRecord.h"

#include <algorithm>
#include <cmath>

#include "base/Strings.h"

namespace hm {
namespace {

// The flags `attacked` and `canAttack`: anything present other than true turns them off.
bool onUnlessOff(const Value& flag) {
  return !flag.present() || (flag.isBool() && flag.boolean());
}

// A whole number from outside, kept within what the engine counts in.
int whole(const Value& v, int64_t fallback = 0) {
  // The clamp runs on the 64-bit value before the cast, since a billion fits an int but a larger
  // input might not: 5000000000 becomes 1000000000.
  return static_cast<int>(std::clamp<int64_t>(v.integer(fallback), -1000000000, 1000000000));
}

// A number from outside; beyond a billion either way it is held at the bound, so that no
// later product of two of them leaves the doubles.
std::optional<double> optionalNumber(const Value& v) {
  if (!v.present() || !v.isNumeric()) return std::nullopt;
  const double n = v.number();
  // A NaN compares false with both bounds and would slip through the clamp, so it has to be turned
  // away first.
  if (!std::isfinite(n)) return std::nullopt;
  return std::clamp(n, -1e9, 1e9);
}

// Reads the front units, then the backups. The front list must be a list, though it may be empty,
// and a bad unit in either group fails the whole line. Units are counted from 1 in the messages.
Result<BattleLineRecord> lineFromValue(const Value& value) {
  BattleLineRecord line;
  if (!value.isRecord()) return fail("expected a line record, got " + describe(value));
  if (!value["list"].isList()) return fail("list: expected the line's units");
  for (size_t i = 0; i < value["list"].size(); ++i) {
    auto unit = BattleUnitRecord::fromValue(value["list"][i]);
    if (!unit) return fail("unit " + std::to_string(i + 1) + ": " + unit.error());
    line.list.push_back(std::move(unit).value());
  }
  const Value& backup = value["backup"];
  // A backup that is absent or not a list gives no backups and no error.
  for (size_t i = 0; backup.isList() && i < backup.size(); ++i) {
    if (!backup[i].present()) break;  // backups stop at the first missing entry
    auto unit = BattleUnitRecord::fromValue(backup[i]);
    if (!unit) return fail("backup " + std::to_string(i + 1) + ": " + unit.error());
    line.backup.push_back(std::move(unit).value());
  }
  line.id = value["id"];
  line.info = value["info"];
  return line;
}

// Shared by both sides; `name` is the side's name for the messages. One bad line fails the side,
// so a caller never gets a partly read one.
Result<std::vector<BattleLineRecord>> linesFromValue(const Value& list, const char* name) {
  std::vector<BattleLineRecord> lines;
  if (!list.isList()) return fail(std::string(name) + ": expected a list of lines");
  for (size_t i = 0; i < list.size(); ++i) {
    auto line = lineFromValue(list[i]);
    if (!line) {
      return fail(std::string(name) + ", line " + std::to_string(i + 1) + ": " + line.error());
    }
    lines.push_back(std::move(line).value());
  }
  return lines;
}

}  // namespace

Result<BattleUnitRecord> BattleUnitRecord::fromValue(const Value& value) {
  BattleUnitRecord unit;
  if (!value.isRecord()) return fail("expected a unit record, got " + describe(value));
  if (!value["id"].isNumeric()) return fail("id: expected the unit's hero id");
  unit.id = whole(value["id"]);
  unit.index = whole(value["index"]);
  const Value& attributes = value["attribute_list"];
  // Sized before the list is looked at, so a unit without attribute_list still has every position,
  // all 0, and hasAttributes tells the two cases apart.
  unit.attributes.assign(kAttributeCount, 0);
  if (attributes.present()) {
    if (!attributes.isList()) return fail("attribute_list: expected a list of numbers");
    unit.hasAttributes = true;
    // The extra place is for the unused entry 0. A list of 42 numbers just fills the 43 places,
    // one of 50 grows the vector to 51, and a shorter list leaves zeros at the end.
    if (attributes.size() + 1 > unit.attributes.size())
      unit.attributes.resize(attributes.size() + 1);
    for (size_t i = 0; i < attributes.size(); ++i) {
      const auto n = optionalNumber(attributes[i]);
      // A missing entry counts as 0, but one that is present and not a finite number fails the
      // unit.
      if (attributes[i].present() && !n) {
        return fail("attribute_list, entry " + std::to_string(i + 1) + ": expected a number");
      }
      unit.attributes[i + 1] = n.value_or(0);
    }
  }
  if (const Value& skills = value["skills"]; skills.present()) {
    // The count must be exact because initSkills uses fixed places: 0 for the main skill, 1 to 4
    // for the numbered skills and 5 for the plain attack. A level of 0 or less leaves that skill
    // out.
    if (!skills.isList() || skills.size() != 6) {
      return fail("skills: expected six skill levels, got " + describe(skills));
    }
    std::array<int, 6> levels{};
    for (size_t i = 0; i < 6; ++i) levels[i] = whole(skills[i]);
    unit.skills = levels;
  }
  // x and initHp stay unset when absent, because 0 is a real value for both. The unit's
  // constructor then uses the x of its slot and the full hit points instead.
  unit.x = optionalNumber(value["x"]);
  unit.initHp = optionalNumber(value["initHp"]);
  unit.heroSkin = whole(value["hero_skin"]);
  unit.scale = optionalNumber(value["scale"]).value_or(0.9);
  unit.attacked = onUnlessOff(value["attacked"]);
  unit.canAttack = onUnlessOff(value["canAttack"]);
  unit.duration = whole(value["duration"]);
  unit.opacity = whole(value["opacity"]);
  unit.skin = value["skin"].text();
  unit.star = whole(value["star"]);
  unit.stage = whole(value["stage"]);
  unit.level = whole(value["level"]);
  unit.extra = value["extra"];
  if (const Value& routes = value["routes"]; routes.present()) {
    // Routes without data become an empty route, which still differs from no route: the unit's
    // constructor sets routes_ for the first and leaves it alone for the second.
    auto route = parseRoute(routes["data"].present() ? routes["data"] : Value::list());
    if (!route) return fail("routes: " + route.error());
    unit.routes = std::move(route).value();
  }
  unit.enterDialogue = value["dialgue"]["enterBattle"];
  return unit;
}

Value BattleUnitRecord::toValue() const {
  Value out = Value::record();
  out.set("id", id);
  out.set("index", index);
  ValueList attrs;
  // Starts at 1 to drop the unused entry, so attribute n goes back to position n - 1 of the list,
  // where fromValue found it.
  for (size_t i = 1; i < attributes.size(); ++i) attrs.push_back(attributes[i]);
  out.set("attribute_list", Value::list(std::move(attrs)));
  if (skills) {
    ValueList levels;
    for (int level : *skills) levels.push_back(level);
    out.set("skills", Value::list(std::move(levels)));
  }
  // Optional fields are tested for being set, not for their value, so an initHp of 0 is written.
  // The plain whole numbers below are written when they differ from 0.
  if (x) out.set("x", *x);
  if (initHp) out.set("initHp", *initHp);
  if (heroSkin) out.set("hero_skin", heroSkin);
  out.set("attacked", attacked);
  out.set("canAttack", canAttack);
  if (duration) out.set("duration", duration);
  if (opacity) out.set("opacity", opacity);
  if (!skin.empty()) out.set("skin", skin);
  if (extra.present()) out.set("extra", extra);
  if (routes) out.set("routes", Value{{"data", routeToValue(*routes)}});
  return out;
}

Result<BattleRecord> BattleRecord::fromValue(const Value& value) {
  BattleRecord record;
  if (!value.isRecord()) return fail("expected a battle record, got " + describe(value));
  auto attacks = linesFromValue(value["attacks"]["list"], "attacks");
  // Passed on without a prefix, since linesFromValue has already named the side.
  if (!attacks) return Error{attacks.error()};
  record.attacks = std::move(attacks).value();
  const Value& defences = value["defences"];
  // The presence of `npc` alone decides that the defenders come in waves; `list` is then not read.
  // The flag is kept so that toValue writes the lines back under the same key.
  record.waves = defences["npc"].present();
  auto lines = linesFromValue(record.waves ? defences["npc"] : defences["list"], "defences");
  if (!lines) return Error{lines.error()};
  record.defences = std::move(lines).value();
  record.loots = value["loots"].text();
  for (const Value& entry : value["dialogue"]["waves"].items()) {
    record.waveDialogues.push_back(WaveDialogue{whole(entry["wave"]), entry["list"]});
  }
  record.endBattle = value["dialogue"]["endBattle"];
  record.config = value["config"];
  return record;
}

Value BattleLineRecord::toValue() const {
  Value out = Value::record();
  ValueList front;
  for (const BattleUnitRecord& unit : list) front.push_back(unit.toValue());
  out.set("list", Value::list(std::move(front)));
  if (!backup.empty()) {
    ValueList back;
    for (const BattleUnitRecord& unit : backup) back.push_back(unit.toValue());
    out.set("backup", Value::list(std::move(back)));
  }
  if (id.present()) out.set("id", id);
  if (info.present()) out.set("info", info);
  return out;
}

Value BattleRecord::toValue() const {
  auto lines = [](const std::vector<BattleLineRecord>& side) {
    ValueList out;
    for (const BattleLineRecord& line : side) out.push_back(line.toValue());
    return Value::list(std::move(out));
  };
  Value out = Value::record();
  out.set("attacks", Value{{"type", 1}, {"list", lines(attacks)}});
  out.set("defences", Value{{"type", 2}, {waves ? "npc" : "list", lines(defences)}});
  if (!loots.empty()) out.set("loots", loots);
  // The dialogue record is made only when it has something in it, and each of its two keys is set
  // only when filled.
  if (!waveDialogues.empty() || endBattle.present()) {
    ValueList dialogues;
    for (const WaveDialogue& d : waveDialogues) {
      dialogues.push_back(Value{{"wave", d.wave}, {"list", d.list}});
    }
    Value dialogue = Value::record();
    if (!dialogues.empty()) dialogue.set("waves", Value::list(std::move(dialogues)));
    if (endBattle.present()) dialogue.set("endBattle", endBattle);
    out.set("dialogue", std::move(dialogue));
  }
  if (config.present()) out.set("config", config);
  return out;
}

// Entries are separated by commas. One with the words 3, 1 and 250 adds 250; one with 3, 2 and 50
// adds nothing, as its id is not 1. Entries of fewer than three words are skipped, and an empty
// loot gives 0.
double BattleRecord::lootGold() const {
  double gold = 0;
  for (const auto& entry : split(loots, ',')) {
    const auto words = splitWords(entry);
    if (words.size() >= 3 && toInteger(words[0], 0) == 3 && toInteger(words[1], 0) == 1) {
      gold += static_cast<double>(toInteger(words[2], 0));
    }
  }
  return gold;
}

}  // namespace hm
