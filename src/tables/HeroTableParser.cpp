/*
 * Turns one positional row into a nested HeroRow from the outside in: hero fills the six slots
 * through skill, skill reads its levels through level, and level reads a summoned unit through
 * battleUnit. The row functions start from a default-built object and hand it back unchanged when
 * the row is not a list. Optional fields that are missing leave defaults in place. Buff and halo
 * references stay as id pairs, so resolve must run on a level before getBuffs and getHalos return
 * anything.
 */
#include "tables/HeroTableParser.h"

#include <cmath>

namespace hm {
namespace {

// Every entry of a list field, each itself a list read by `read`; reading stops at the first
// entry that is no list.
template <class T, class Read>
std::vector<T> entries(const FieldReader& field, Read read) {
  std::vector<T> out;
  // Missing is tested before the shape, so an absent optional list gives an empty vector without
  // being checked as a list.
  if (field.missing() || !field.expectList()) return out;
  // Positions count from 1 in every reader call here, while the vectors and arrays being filled
  // count from 0.
  for (size_t i = 1; i <= field.size(); ++i) {
    const FieldReader entry = field.at(i, "");
    if (!entry.expectList()) break;
    out.push_back(read(entry));
  }
  return out;
}

// A list of whole-number pairs such as buff references {id, level}.
std::vector<std::pair<int, int>> pairs(const FieldReader& field) {
  // Braces evaluate their parts left to right, so the id is read before the level and a row with
  // both malformed names the id first.
  return entries<std::pair<int, int>>(field, [](const FieldReader& entry) {
    return std::pair{entry.at(1, "id").toInt(), entry.at(2, "level").toInt()};
  });
}

// A list of number triples, the shape of attribute changes and side effects.
template <class T>
std::vector<T> triples(const FieldReader& field) {
  return entries<T>(field, [](const FieldReader& entry) {
    // T must be an aggregate of two ints and a double in that order; reordering the members of
    // AttributeChange or SideEffect would silently change what each position means.
    return T{entry.at(1, "").toInt(), entry.at(2, "").toInt(), entry.at(3, "").toNumber()};
  });
}

Offset offsetOf(const FieldReader& field) {
  if (field.missing() || !field.expectList()) return {};
  return Offset{field.at(1, "x").toNumber(), field.at(2, "y").toNumber()};
}

// A missing name means a straight bullet. An unlisted one is not reported here but becomes
// Unknown, and the caller keeps the raw text in typeName.
BulletType bulletType(const std::string& name) {
  if (name.empty()) return BulletType::Straight;
  if (name == "pass") return BulletType::Pass;
  if (name == "single") return BulletType::Single;
  if (name == "lock") return BulletType::Lock;
  if (name == "boom") return BulletType::Boom;
  return BulletType::Unknown;
}

}  // namespace

// Missing text gives None quietly, while any other unlisted word, such as "middle", is reported
// against the field.
HitAlign HeroTableParser::align(const FieldReader& field) {
  const std::string text = field.optText();
  if (text == "center") return HitAlign::Center;
  if (text == "bottom") return HitAlign::Bottom;
  if (text == "top") return HitAlign::Top;
  if (!text.empty()) field.fail("expected \"top\", \"center\" or \"bottom\"");
  return HitAlign::None;
}

// Accepts either one number or a list of them. The list flag records which form the table used, so
// a list of one entry stays distinguishable from a plain number. The plain form always stores
// exactly one value, 0 when the field is absent, whereas an empty list leaves values empty.
PerAttack HeroTableParser::perAttack(const FieldReader& field) {
  PerAttack out;
  if (field.isList() && field.value().type() == Value::Type::List) {
    out.list = true;
    for (size_t i = 1; i <= field.size(); ++i) out.values.push_back(field.at(i, "").toNumber());
  } else {
    out.values.push_back(field.optNumber(0));
  }
  return out;
}

// Two spellings are accepted: a bare skin name, or a record with named keys. They differ in
// alignment, since a record without valign ends up with None rather than Center.
HitSpec HeroTableParser::hitSpec(const FieldReader& field) {
  HitSpec spec;
  if (field.isText()) {
    spec.skin = field.toText();
    spec.valign = HitAlign::Center;  // a bare name shows at half the target's height
    return spec;
  }
  if (!field.expectRecord()) return spec;
  spec.skin = field.key("skin").optText();
  spec.valign = align(field.key("valign"));
  const std::string super = field.key("super").optText();
  // Only the exact word "road" sets the flag; other text leaves it false without a report. The
  // zorder key works the same way with "top".
  spec.onRoad = super == "road";
  spec.land = field.key("land").optText();
  spec.single = field.key("single").optBool(false);
  spec.upthrow = field.key("upthrow").optNumber(0);
  spec.zorderTop = field.key("zorder").optText() == "top";
  spec.effect = field.key("effect").optText();
  return spec;
}

BulletSpec HeroTableParser::bulletSpec(const FieldReader& field) {
  BulletSpec spec;
  if (!field.expectRecord()) return spec;
  spec.typeName = field.key("type").optText();
  spec.type = bulletType(spec.typeName);
  spec.skin = field.key("skin").optText();
  spec.png = field.key("png").optBool(false);
  // Prefix, height and hit are assigned only when their key is present, which keeps the defaults
  // declared in BulletSpec instead of overwriting them with an empty text or zero.
  if (!field.key("prefix").missing()) spec.prefix = field.key("prefix").toText();
  spec.animation = field.key("animation").optText();
  spec.opacity = field.key("opacity").optInt(0);
  spec.controller = field.key("controller").optText();
  spec.offset = offsetOf(field.key("offset"));
  spec.random = field.key("random").optNumber(0);
  if (!field.key("height").missing()) spec.height = field.key("height").toNumber();
  spec.frame = field.key("frame").optInt(0);
  if (!field.key("hit").missing()) spec.hit = hitSpec(field.key("hit"));
  spec.explode = field.key("explode").optText();
  // Here the presence of the key is what counts and its value is not read, unlike the land key of
  // a hit record, which is text.
  spec.land = !field.key("land").missing();
  return spec;
}

SkillMotion HeroTableParser::motion(const FieldReader& field) {
  SkillMotion out;
  if (!field.expectRecord()) return out;
  // Zoom and shake are set only when present, so a motion record may carry either, both or
  // neither.
  if (const FieldReader zoom = field.key("zoom"); !zoom.missing() && zoom.expectList()) {
    out.zoom =
        ZoomSpec{zoom.at(1, "in").toInt(), zoom.at(2, "hold").toInt(), zoom.at(3, "out").toInt()};
  }
  if (const FieldReader shake = field.key("shake"); !shake.missing() && shake.expectList()) {
    out.shake = ShakeSpec{shake.at(1, "frame").toInt(), shake.at(2, "strength").toInt()};
  }
  out.dark = field.key("dark").optBool(false);
  out.bb = field.key("bb").optInt(0);
  return out;
}

SkillAudioSpec HeroTableParser::audio(const FieldReader& field) {
  SkillAudioSpec out;
  if (field.missing() || !field.expectList()) return out;
  const FieldReader first = field.at(1, "attack sound");
  // The first entry has two shapes. A list {frame, file} fills the cue pair, and a bare text fills
  // everyAttack; whichever is not used keeps its default.
  if (first.isList()) {
    out.cueFrame = first.at(1, "frame").toInt();
    out.cueFile = first.at(2, "file").toText();
  } else {
    out.everyAttack = first.optText();
  }
  out.atAttackFrame = field.at(2, "attack frame sound").optText();
  out.onHit = field.at(3, "hit sound").optText();
  return out;
}

EntryExitSpec HeroTableParser::entryExit(const FieldReader& field) {
  EntryExitSpec out;
  // An empty list is accepted and means the default entry and exit kinds.
  if (!field.expectList() || field.size() == 0) return out;
  // Each half is itself a list whose second position holds the kind, so the path is entry 1,
  // position 2 for entry and entry 2, position 2 for exit.
  const std::string entry = field.at(1, "entry").at(2, "kind").toText();
  const std::string exit = field.at(2, "exit").at(2, "kind").toText();
  if (entry == "run")
    out.entry = EntryKind::Run;
  else if (entry == "flash")
    out.entry = EntryKind::Flash;
  else if (entry == "jump")
    out.entry = EntryKind::Jump;
  else if (entry == "drop")
    out.entry = EntryKind::Drop;
  else
    field.at(1, "entry").fail("unknown entry kind \"" + entry + "\"");
  // Exit knows fewer kinds than entry: "jump" and "drop" are valid for entering but are reported
  // as unknown here.
  if (exit == "run")
    out.exit = ExitKind::Run;
  else if (exit == "flash")
    out.exit = ExitKind::Flash;
  else
    field.at(2, "exit").fail("unknown exit kind \"" + exit + "\"");
  return out;
}

BattleUnitRow HeroTableParser::battleUnit(const FieldReader& row) {
  BattleUnitRow unit;
  if (!row.expectList()) return unit;
  unit.unitId_ = row.at(1, "unit id").toInt();
  unit.className_ = row.at(2, "class").toText();
  // The class name stays a string in the row, so this check is what limits it to the two known
  // values.
  if (unit.className_ != "Soldier" && unit.className_ != "Ball") {
    row.at(2, "class").fail("expected \"Soldier\" or \"Ball\"");
  }
  unit.hp_ = row.at(3, "hp").toInt();
  unit.skin_ = row.at(4, "skin").optText();
  const FieldReader skills = row.at(5, "skills");
  if (skills.expectList()) {
    if (skills.size() != 6) skills.fail("expected six skill levels");
    // The loop bound is the array size rather than the list size, so a list of seven entries
    // cannot write past skills_. List position i + 1 goes to index i.
    for (size_t i = 0; i < 6; ++i) unit.skills_[i] = skills.at(i + 1, "").optInt(0);
  }
  unit.opacity_ = row.at(6, "opacity").toInt();
  unit.duration_ = row.at(7, "duration").toInt();
  unit.attacked_ = row.at(8, "attacked").toBool();
  unit.keep_ = row.at(9, "keep").toInt();
  unit.canAttack_ = row.at(10, "can attack").toBool();
  unit.attack_ = row.at(11, "attack percent").toNumber();
  return unit;
}

SkillLevelRow HeroTableParser::level(const FieldReader& row) {
  SkillLevelRow level;
  if (!row.expectList()) return level;
  level.level_ = row.at(1, "level").toInt();
  level.chance_ = row.at(2, "chance").toInt();
  level.skillPoint_ = row.at(3, "skill points").toInt();
  // Only the id and level pairs are stored now, because the buff rows they point to are not at
  // hand here; buffs_ and halos_ stay empty until resolve fills them.
  level.buffIds_ = pairs(row.at(4, "buffs"));
  level.hurt_ = perAttack(row.at(5, "hurt"));
  level.interval_ = perAttack(row.at(6, "interval"));
  // The optional stays unset for a level that summons nothing, which is how readers of
  // getBattleUnit tell the two cases apart.
  if (const FieldReader unit = row.at(7, "summon"); !unit.missing()) {
    level.battleUnit_ = battleUnit(unit);
  }
  level.haloIds_ = pairs(row.at(8, "halos"));
  level.cure_ = perAttack(row.at(9, "cure"));
  level.beatBack_ = perAttack(row.at(10, "beat back"));
  // An absent list leaves additional_ empty. Each entry supplies an attribute id and a value, kept
  // in table order with duplicates intact.
  if (const FieldReader extra = row.at(11, "additional"); !extra.missing() && extra.expectList()) {
    for (size_t i = 1; i <= extra.size(); ++i) {
      const FieldReader entry = extra.at(i, "");
      level.additional_.push_back(
          Additional{entry.at(1, "attribute").toInt(), entry.at(2, "value").toNumber()});
    }
  }
  // An absent bonus leaves the optional unset, which differs from a bonus whose numbers are all
  // zero.
  if (const FieldReader bonus = row.at(12, "bonus"); !bonus.missing() && bonus.expectList()) {
    level.bonus_ = HurtBonus{bonus.at(1, "who").toInt(), bonus.at(2, "measure").toInt(),
                             bonus.at(3, "mode").toInt(), bonus.at(4, "scale").toNumber(),
                             bonus.at(5, "factor").toNumber()};
  }
  // The four description values sit in positions 13 to 16, so i = 3 reads position 16 into
  // desc_[3], which getDesc(4) returns.
  for (size_t i = 0; i < 4; ++i) level.desc_[i] = row.at(13 + i, "description value").optText();
  level.attribute_ = triples<AttributeChange>(row.at(17, "attribute changes"));
  level.effects_ = triples<SideEffect>(row.at(18, "side effects"));
  level.round_ = row.at(19, "release interval").optInt(0);
  return level;
}

// The catalog comes from the caller, because it follows from the slot the skill occupies and is
// not written in the skill row itself.
SkillRow HeroTableParser::skill(const FieldReader& row, SkillCatalog catalog) {
  SkillRow skill;
  if (!row.expectList()) return skill;
  skill.catalog_ = catalog;
  skill.id_ = row.at(1, "id").toInt();
  skill.totalFrames_ = row.at(2, "total frames").toInt();
  skill.attackFrame_ = row.at(3, "attack frame").toInt();
  skill.hitFrame_ = row.at(4, "hit frame").toInt();
  skill.animation_ = row.at(5, "animation").optText();
  skill.basicCatalog_ = row.at(6, "basic catalog").toInt();
  skill.script_ = row.at(7, "script").optText();
  skill.audio_ = audio(row.at(8, "audio"));
  if (const FieldReader hit = row.at(9, "hit"); !hit.missing()) skill.hitScript_ = hitSpec(hit);
  skill.targetType_ = row.at(10, "target type").toInt();
  // Position 11 is passed over, so the numbering goes from 10 straight to 12.
  skill.pauseFrame_ = row.at(12, "pause frame").optInt(0);
  skill.effect_ = row.at(13, "effect bits").toInt();
  skill.flySpeed_ = row.at(14, "fly speed").toInt();
  skill.name_ = row.at(15, "name").toText();
  if (const FieldReader range = row.at(16, "range"); range.expectList()) {
    skill.range_ = SkillRangeSpec{range.at(1, "offset").toNumber(), range.at(2, "width").toNumber(),
                                  range.at(3, "direction").toInt()};
  }
  const FieldReader levels = row.at(17, "levels");
  if (levels.expectList()) {
    for (size_t i = 1; i <= levels.size(); ++i) {
      skill.levels_.push_back(level(levels.at(i, "level")));
      // Levels must be numbered 1, 2, 3 and so on without gaps, so level n is found at index n -
      // 1. A list numbered 1, 3 is reported at its second entry.
      if (skill.levels_.back().getLevel() != static_cast<int>(i)) {
        levels.at(i, "level").at(1, "level").fail("level number differs from its position");
      }
    }
    // This applies to a list that is present but has no entries.
    if (skill.levels_.empty()) levels.fail("a skill needs at least one level");
  }
  skill.trigger_ = row.at(18, "triggers").toInt();
  if (const FieldReader bullet = row.at(19, "bullet"); !bullet.missing()) {
    skill.bullet_ = bulletSpec(bullet);
  }
  skill.cd_ = row.at(20, "cooldown").optInt(0);
  skill.desc_ = row.at(21, "description").optText();
  skill.frameRecovery_ = row.at(22, "frame recovery").optInt(0);
  if (const FieldReader m = row.at(23, "motion"); !m.missing()) skill.motion_ = motion(m);
  return skill;
}

HeroRow HeroTableParser::hero(const FieldReader& row) {
  HeroRow hero;
  if (!row.expectList()) return hero;
  hero.id_ = row.at(1, "id").toInt();
  hero.name_ = row.at(2, "name").toText();
  hero.gender_ = row.at(3, "gender").toInt();
  hero.agiUp_ = row.at(4, "agility growth").toNumber();
  hero.desc_ = row.at(5, "description").optText();
  hero.skin_ = row.at(6, "skin").toText();
  hero.basicStar_ = row.at(7, "basic star").toInt();
  hero.chipId_ = row.at(8, "chip id").toInt();
  hero.catalog_ = row.at(9, "formation row").toInt();
  // The range is checked right after reading, so the report points at position 9 of this row.
  if (hero.catalog_ < 1 || hero.catalog_ > 3) row.at(9, "formation row").fail("expected 1 to 3");
  hero.strUp_ = row.at(10, "strength growth").toNumber();
  hero.int_ = row.at(11, "intelligence").toInt();
  hero.intUp_ = row.at(12, "intelligence growth").toNumber();
  hero.agi_ = row.at(13, "agility").toInt();
  hero.hurtType_ = row.at(14, "hurt type").toInt();
  hero.str_ = row.at(15, "strength").toInt();
  static constexpr const char* kSlotNames[6] = {"main skill", "skill 1", "skill 2",
                                                "skill 3",    "skill 4", "normal attack"};
  // Slots occupy positions 16 to 21: i = 0 reads 16 as the main skill and i = 5 reads 21 as the
  // normal attack. A missing slot is skipped and its optional stays empty, which HeroRow::slot
  // turns into a null pointer.
  for (size_t i = 0; i < 6; ++i) {
    const FieldReader slot = row.at(16 + i, kSlotNames[i]);
    if (slot.missing()) continue;
    const SkillCatalog catalog = i == 0   ? SkillCatalog::Main
                                 : i == 5 ? SkillCatalog::Attack
                                          : SkillCatalog::Skill;
    hero.skills_[i] = skill(slot, catalog);
  }
  // Slots 0 to 4 may be empty, but the attack slot may not, so this runs after the loop has had
  // its chance to fill it.
  if (!hero.skills_[5]) row.at(21, "normal attack").fail("every unit needs a normal attack");
  hero.vit_ = row.at(22, "vitality").toInt();
  hero.vitUp_ = row.at(23, "vitality growth").toNumber();
  // Relations take positions 24 to 27, and getRelation(1) returns the one from position 24.
  for (size_t i = 0; i < 4; ++i) hero.relations_[i] = row.at(24 + i, "relation").toInt();
  hero.upType_ = row.at(28, "stage-up group").toInt();
  hero.atkRange_ = row.at(29, "attack range").toNumber();
  hero.inOut_ = entryExit(row.at(30, "entry and exit"));
  if (const FieldReader size = row.at(31, "size"); size.expectList()) {
    hero.size_ = FigureSize{size.at(1, "width").toNumber(), size.at(2, "height").toNumber()};
  }
  // Fates take positions 32 to 37, so the roster flag follows at 38. Changing either array's
  // length would shift its reads into neighbouring fields.
  for (size_t i = 0; i < 6; ++i) hero.fates_[i] = row.at(32 + i, "fate").toInt();
  hero.list_ = row.at(38, "roster flag").toInt();
  hero.inFrame_ = row.at(39, "entry frames").toInt();
  hero.type_ = row.at(40, "main attribute").toInt();
  return hero;
}

}  // namespace hm
