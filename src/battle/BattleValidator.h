#pragma once
// Checks a battle record against the tables and scripts before a battle is built from it:
// every unit id has a row, every learnt skill has the level the record names, every script,
// condition and controller a unit can use exists, and every straight shot has a fly speed.
// Summons nested in recorded casts are checked the same way.
#include "base/Result.h"
#include "battle/BattleRecord.h"

namespace hm {

class HeroCatalog;
class HeroRow;
class ScriptRegistry;

class BattleValidator {
 public:
  BattleValidator(const HeroCatalog& catalog, const ScriptRegistry& scripts)
      : catalog_(catalog), scripts_(scripts) {}

  Status check(const BattleRecord& record) const;
  Status checkUnit(const BattleUnitRecord& unit, const std::string& where) const;
  // The scripts, conditions and controllers one hero row's skills name, at every level.
  Status checkRow(const HeroRow& row, const std::string& where) const;

 private:
  const HeroCatalog& catalog_;
  const ScriptRegistry& scripts_;
};

}  // namespace hm
