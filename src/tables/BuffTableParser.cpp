/*
 * Turns one positional buff row into a BuffRow, with buff() calling level() for each entry of the
 * level list and skin() for the optional skin record. A bad field records a fault in the shared
 * reader state and reading goes on with fallback values. Callers must therefore check the reader
 * for failure before they use the result.
 */
#include "tables/BuffTableParser.h"

#include "tables/HeroTableParser.h"

namespace hm {
namespace {

// Entry must be an aggregate of three ints and a double in this order. A field of [[1, 1, 2, 0.3]]
// read as hurt effects gives one entry with kind 2 and value 0.3.
template <class Entry>
std::vector<Entry> quads(const FieldReader& field) {
  std::vector<Entry> out;
  if (!field.expectList()) return out;
  for (size_t i = 1; i <= field.size(); ++i) {
    const FieldReader entry = field.at(i, "");
    if (!entry.expectList()) break;
    // Braces evaluate their items from left to right, so the leftmost bad field is the one
    // reported.
    out.push_back(Entry{entry.at(1, "present").toInt(), entry.at(2, "event").toInt(),
                        entry.at(3, "").toInt(), entry.at(4, "value").toNumber()});
  }
  return out;
}

}  // namespace

BuffSkinSpec BuffTableParser::skin(const FieldReader& field) {
  BuffSkinSpec spec;
  if (!field.expectRecord()) return spec;
  spec.over = field.key("over").optText();
  spec.back = field.key("back").optText();
  // Three states are kept apart: a missing key leaves the optional empty, false stays false, and a
  // value such as 1 becomes true.
  if (const FieldReader loop = field.key("loop"); !loop.missing()) {
    spec.loop = loop.value().isBool() ? loop.toBool() : true;  // any value counts as present
  }
  spec.loopName = field.key("loopName").optText();
  spec.valign = HeroTableParser::align(field.key("valign"));
  spec.replace = field.key("replace").optText();
  spec.set = field.key("set").optText();
  // Presence alone sets this; the value is not looked at.
  spec.add = !field.key("add").missing();
  spec.delay = field.key("delay").optBool(false);
  spec.remove = field.key("remove").optText();
  // The same record is the hit picture of the buff's hurt; without a skin it shows nothing.
  spec.hit.skin = field.key("skin").optText();
  // Copied from the field read above, so it must come after that line.
  spec.hit.valign = spec.valign;
  spec.hit.onRoad = field.key("super").optText() == "road";
  spec.hit.land = field.key("land").optText();
  spec.hit.single = field.key("single").optBool(false);
  spec.hit.upthrow = field.key("upthrow").optNumber(0);
  return spec;
}

BuffLevelRow BuffTableParser::level(const FieldReader& row) {
  BuffLevelRow level;
  if (!row.expectList()) return level;
  level.level_ = row.at(1, "level").toInt();
  level.rate_ = row.at(2, "effect rate").toInt();
  level.duration_ = row.at(3, "duration").toInt();
  level.interval_ = row.at(4, "interval").toInt();
  level.times_ = row.at(5, "times").toInt();
  level.attributes_ = quads<BuffAttributeEffect>(row.at(6, "attribute effects"));
  level.hurts_ = quads<BuffHurtEffect>(row.at(7, "hurt effects"));
  level.status_ = row.at(8, "status").optInt(0);
  return level;
}

BuffRow BuffTableParser::buff(const FieldReader& row) {
  BuffRow buff;
  if (!row.expectList()) return buff;
  buff.id_ = row.at(1, "id").toInt();
  buff.name_ = row.at(2, "name").toText();
  buff.debuff_ = row.at(3, "debuff").toBool();
  buff.target_ = row.at(4, "target").toInt();
  // A missing skin leaves the optional empty, while a present one of the wrong shape is a fault.
  if (const FieldReader s = row.at(5, "skin"); !s.missing()) buff.skin_ = skin(s);
  buff.effectType_ = row.at(6, "effect type").toInt();
  buff.script_ = row.at(7, "script").optText();
  buff.present_ = row.at(8, "present mask").toInt();
  buff.trigger_ = row.at(9, "trigger mask").toInt();
  buff.overlay_ = row.at(10, "stacks").toInt();
  const FieldReader levels = row.at(11, "levels");
  if (levels.expectList()) {
    for (size_t i = 1; i <= levels.size(); ++i) {
      buff.levels_.push_back(level(levels.at(i, "level")));
      // getLevelBasicData() indexes by position, so the third entry has to carry level 3.
      if (buff.levels_.back().getLevel() != static_cast<int>(i)) {
        levels.at(i, "level").at(1, "level").fail("level number differs from its position");
      }
    }
    if (buff.levels_.empty()) levels.fail("a buff needs at least one level");
  }
  buff.condition_ = row.at(12, "condition").optText();
  buff.recovery_ = row.at(13, "recovery").optInt(0);
  return buff;
}

}  // namespace hm
