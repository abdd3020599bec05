/*
 * Walks a battle record from sides to lines to units and stops at the first failure, returning a
 * message that carries the path to the bad spot. check passes fielded and backup units alike to
 * checkUnit, which compares the recorded skill levels with the hero row, has checkRow examine that
 * row, and then calls itself for summons inside route entries. checkRow reads tables and
 * registered scripts instead of the record, so it covers levels the unit has not learnt. Nothing
 * is remembered between units, so a row shared by two of them is examined twice.
 */
#include "battle/BattleValidator.h"

#include "base/Strings.h"
#include "battle/ScriptRegistry.h"
#include "tables/HeroCatalog.h"

namespace hm {

Status BattleValidator::check(const BattleRecord& record) const {
  auto lines = [&](const std::vector<BattleLineRecord>& side, const std::string& name) -> Status {
    for (size_t l = 0; l < side.size(); ++l) {
      const std::string line = name + ", line " + std::to_string(l + 1);
      for (size_t i = 0; i < side[l].list.size(); ++i) {
        if (Status s = checkUnit(side[l].list[i], line + ", unit " + std::to_string(i + 1)); !s) {
          return s;
        }
      }
      for (size_t i = 0; i < side[l].backup.size(); ++i) {
        if (Status s = checkUnit(side[l].backup[i], line + ", backup " + std::to_string(i + 1));
            !s) {
          return s;
        }
      }
    }
    return {};
  };
  if (Status s = lines(record.attacks, "attacks"); !s) return s;
  return lines(record.defences, "defences");
}

Status BattleValidator::checkUnit(const BattleUnitRecord& unit, const std::string& where) const {
  const HeroRow* row = catalog_.hero(unit.id);
  if (!row) return fail(where + ": unit id " + std::to_string(unit.id) + " has no hero row");
  // A record without skills passes over the level comparison only; its row is still checked below.
  if (unit.skills) {
    for (int s = 0; s < 6; ++s) {
      const int level = (*unit.skills)[static_cast<size_t>(s)];
      const SkillRow* skill = row->slot(s);
      // A level of zero or less asks for nothing, and an empty slot is accepted whatever level the
      // record gives it.
      if (level <= 0 || !skill) continue;
      if (!skill->getLevelBasicData(level)) {
        return fail(where + ": skill " + std::to_string(skill->getId()) + " has no level " +
                    std::to_string(level));
      }
    }
  }
  if (Status s = checkRow(*row, where); !s) return s;
  if (unit.routes) {
    for (size_t e = 0; e < unit.routes->size(); ++e) {
      const RouteEntry& entry = (*unit.routes)[e];
      for (size_t k = 0; k < entry.summons.size(); ++k) {
        const std::string inner =
            where + ", route entry " + std::to_string(e + 1) + ", summon " + std::to_string(k + 1);
        if (Status s = checkUnit(entry.summons[k], inner); !s) return s;
      }
    }
  }
  return {};
}

Status BattleValidator::checkRow(const HeroRow& row, const std::string& where) const {
  const std::string& folder = row.getSkin();
  for (int s = 0; s < 6; ++s) {
    const SkillRow* skill = row.slot(s);
    if (!skill) continue;
    const std::string name = where + ": skill " + std::to_string(skill->getId());
    // The script lookup covers slots 0 to 4. Slot 5 skips it, but its bullet and levels are still
    // examined below.
    if (s < 5 && !skill->getScript().empty() && !scripts_.skill(folder, skill->getScript())) {
      return fail(concat({name, " names the script actions.", folder, ".", skill->getScript(),
                          ", which does not exist"}));
    }
    if (const auto& bullet = skill->getBullet()) {
      const bool flies = bullet->type == BulletType::Straight || bullet->type == BulletType::Pass;
      if (!bullet->controller.empty() && !scripts_.controller(bullet->controller)) {
        return fail(name + " names the controller actions.controller." + bullet->controller +
                    ", which does not exist");
      }
      // A named controller lifts the speed requirement, as does any bullet type other than
      // Straight or Pass.
      if (flies && bullet->controller.empty() && skill->getFlySpeed() <= 0) {
        return fail(name + ": fly speed can't be zero!");
      }
    }
    // Levels are numbered from 1, and each one up to levelCount() must have data, since the result
    // is dereferenced at once.
    for (int l = 1; l <= skill->levelCount(); ++l) {
      const SkillLevelRow& level = *skill->getLevelBasicData(l);
      // Halos are held as BuffRef like buffs, so one loop applies the same script and condition
      // lookups to both.
      for (const auto* refs : {&level.getBuffs(), &level.getHalos()}) {
        for (const BuffRef& ref : *refs) {
          const BuffRow& buff = *ref.basic;
          if (!buff.getEffectScript().empty() && !scripts_.buff(folder, buff.getEffectScript())) {
            return fail(
                concat({name, ": buff ", std::to_string(buff.getId()), " names the script actions.",
                        folder, ".", buff.getEffectScript(), ", which does not exist"}));
          }
          if (!buff.getConditionName().empty() && !scripts_.condition(buff.getConditionName())) {
            return fail(concat({name, ": buff ", std::to_string(buff.getId()),
                                " names the condition actions.conditions.", buff.getConditionName(),
                                ", which does not exist"}));
          }
        }
      }
      if (const auto& unit = level.getBattleUnit()) {
        const HeroRow* summon = catalog_.hero(unit->getUnitId());
        if (!summon) {
          return fail(name + " summons unit " + std::to_string(unit->getUnitId()) +
                      ", which has no hero row");
        }
        // The levels a summon fights with come from the summoning skill, not from the record, so
        // checkUnit cannot see them. Asking for level 3 of a skill that has only two fails here.
        for (int slot = 0; slot < 6; ++slot) {
          const int lv = unit->getSkills()[static_cast<size_t>(slot)];
          const SkillRow* own = summon->slot(slot);
          if (lv > 0 && own && !own->getLevelBasicData(lv)) {
            return fail(name + " summons unit " + std::to_string(unit->getUnitId()) +
                        " with level " + std::to_string(lv) + " of skill " +
                        std::to_string(own->getId()) + ", which it lacks");
          }
        }
        // A row that summons its own kind is already being examined; entering it again would never
        // end.
        if (summon != &row) {
          if (Status st = checkRow(*summon, where + ", its summon"); !st) return st;
        }
      }
    }
  }
  return {};
}

}  // namespace hm
