// Rules the hero tables must keep for the engine to do what their texts say.
#include <set>

#include "battle/BattleMath.h"
#include "battle/BattleTimings.h"
#include "battle/BattleValidator.h"
#include "battle/ScriptRegistry.h"
#include "battle/support/BattleFixture.h"

namespace hm {
namespace {

const HeroCatalog& tables() {
  return test::catalog();
}

// Calls fn for each filled slot of each row; an empty slot gives null and is skipped, so fn can
// take the skill by reference. A skill that sits in several rows or slots is visited each time.
template <class F>
void forEachSkill(F&& fn) {
  for (int id : tables().heroIds()) {
    const HeroRow& row = *tables().hero(id);
    for (int s = 0; s < 6; ++s) {
      if (const SkillRow* skill = row.slot(s)) fn(row, s, *skill);
    }
  }
}

// Entries of kind 1 are the ones that count as hurt over time. Levels run from 1 up to and
// including levelCount, and all are searched, so a buff that starts hurting at a later level is
// caught even where a skill refers to a lower one.
bool hurtsOverTime(const BuffRow& buff) {
  for (int l = 1; l <= buff.levelCount(); ++l) {
    for (const auto& entry : buff.getLevelBasicData(l)->getEffectHurt()) {
      if (entry.kind == 1) return true;
    }
  }
  return false;
}

TEST(ContentRules, EveryScriptConditionControllerAndSpeedExists) {
  // Rows are checked against the built-in script registry. A failing row is reported with its id
  // and the loop goes on, so one run lists all the broken rows.
  const BattleValidator validator(tables(), ScriptRegistry::builtIn());
  for (int id : tables().heroIds()) {
    const Status status = validator.checkRow(*tables().hero(id), "row " + std::to_string(id));
    EXPECT_TRUE(status.ok()) << status.error();
  }
}

// Ids 1 to 30 need both an entry and an exit. Any higher id must have neither, so giving such a
// unit just one of the two fails as well.
TEST(ContentRules, HeroesEnterAndLeaveAndOthersNever) {
  for (int id : tables().heroIds()) {
    const EntryExitSpec& spec = tables().hero(id)->getInOutAnimation();
    if (id <= 30) {
      EXPECT_NE(spec.entry, EntryKind::None) << id;
      EXPECT_NE(spec.exit, ExitKind::None) << id;
    } else {
      EXPECT_TRUE(spec.empty()) << id;
    }
  }
}

TEST(ContentRules, ProjectilesAndDyingCastsFitTheirKinds) {
  forEachSkill([](const HeroRow& row, int, const SkillRow& skill) {
    const auto& bullet = skill.getBullet();
    // Leaves the lambda and not the walk: a skill without a projectile has nothing to check here.
    if (!bullet) return;
    const std::string name =
        "unit " + std::to_string(row.getId()) + " skill " + std::to_string(skill.getId());
    EXPECT_NE(bullet->type, BulletType::Unknown) << name;
    if (bullet->type == BulletType::Boom) {
      EXPECT_FALSE(bullet->explode.empty()) << name;
    }
    // A dead caster launches no shot but a boom.
    if (skill.getTrigger(8)) {
      EXPECT_EQ(bullet->type, BulletType::Boom) << name;
    }
    // Buffs a shot places on arrival come without a hurt object: they could hurt nobody.
    if (bullet->type != BulletType::Boom && bullet->type != BulletType::Lock) {
      // Each level has its own buff list, so a hurting buff added at a single level must be found
      // too.
      for (int l = 1; l <= skill.levelCount(); ++l) {
        for (const BuffRef& ref : skill.getLevelBasicData(l)->getBuffs()) {
          EXPECT_FALSE(hurtsOverTime(*ref.basic)) << name << " places buff " << ref.basic->getId();
        }
      }
    }
  });
}

TEST(ContentRules, TriggeredBuffsHurtNobodyAndHalosKeepToTheirHolders) {
  forEachSkill([](const HeroRow& row, int, const SkillRow& skill) {
    const std::string name =
        "unit " + std::to_string(row.getId()) + " skill " + std::to_string(skill.getId());
    // Either trigger is enough to forbid hurting buffs at every level. The halo rules further down
    // hold for triggered and untriggered skills alike.
    const bool triggered = skill.getTrigger(4) || skill.getTrigger(5);
    const int target = skill.getTargetType();
    for (int l = 1; l <= skill.levelCount(); ++l) {
      const SkillLevelRow& level = *skill.getLevelBasicData(l);
      if (triggered) {
        for (const BuffRef& ref : level.getBuffs()) EXPECT_FALSE(hurtsOverTime(*ref.basic)) << name;
      }
      for (const BuffRef& ref : level.getHalos()) {
        // Conditions read a unit; hurt of the whole side reaches a side's lines.
        if (!ref.basic->getConditionName().empty()) {
          EXPECT_EQ(target, 101) << name;
        }
        // Two numberings meet here: getTarget belongs to the buff row, while target is the skill's
        // target type. A halo whose own target is 1 is exempt; any other that hurts over time
        // needs a skill aimed at 11 or 102.
        if (ref.basic->getTarget() != 1 && hurtsOverTime(*ref.basic)) {
          EXPECT_TRUE(target == 11 || target == 102) << name;
        }
      }
    }
  });
}

TEST(ContentRules, TheWolfsHitFrameFollowsItsEndEvent) {
  // A transforming unit refuses buff 21, so the form must come after the skeleton's "end".
  const SkillRow& form = *tables().hero(13)->getMainSkill();
  EXPECT_EQ(form.getScript(), "Wolf_Skill0");
  // Both bounds are strict and measured against default-constructed timings, so moving either
  // timing or either frame in the table can break the order.
  EXPECT_GT(form.getHitFrame(), BattleTimings{}.wolfEndFrame);
  EXPECT_LT(form.getAttackFrame(), BattleTimings{}.wolfPlusFrame);
}

// One pass gathers the codes in use, and the checks after it compare them with what is expected. A
// table change that drops the last user of a mechanism fails here.
TEST(ContentRules, TheRosterUsesEveryMechanism) {
  std::set<int> targets;
  std::set<int> bulletKinds;
  std::set<std::string> controllers;
  std::set<int> statuses;
  std::set<int> lifetimes;
  std::set<std::string> conditions;
  std::set<std::string> scripts;
  int bonuses = 0;
  int changes = 0;
  int effects = 0;
  int summons = 0;
  int balls = 0;
  forEachSkill([&](const HeroRow&, int, const SkillRow& skill) {
    targets.insert(skill.getTargetType());
    if (!skill.getScript().empty()) scripts.insert(skill.getScript());
    if (const auto& b = skill.getBullet()) {
      bulletKinds.insert(static_cast<int>(b->type));
      if (!b->controller.empty()) controllers.insert(b->controller);
    }
    for (int l = 1; l <= skill.levelCount(); ++l) {
      const SkillLevelRow& level = *skill.getLevelBasicData(l);
      bonuses += level.getBonus() ? 1 : 0;
      changes += level.getAttribute().empty() ? 0 : 1;
      effects += level.getEffects().empty() ? 0 : 1;
      // A summoned Ball is counted twice, as a summon and as a ball, so the two checks at the end
      // are separate demands.
      if (const auto& unit = level.getBattleUnit()) {
        ++summons;
        balls += unit->getClassName() == "Ball" ? 1 : 0;
      }
      // Pointers to the two lists let buffs and halos share one loop. This relies on both getters
      // returning references to the same list type.
      for (const auto* refs : {&level.getBuffs(), &level.getHalos()}) {
        for (const BuffRef& ref : *refs) {
          lifetimes.insert(ref.basic->getEffectType());
          if (!ref.basic->getConditionName().empty())
            conditions.insert(ref.basic->getConditionName());
          if (!ref.basic->getEffectScript().empty()) scripts.insert(ref.basic->getEffectScript());
          // Lifetime, condition and script belong to the buff row, but attributes vary by level,
          // so the level named by the reference is the one read.
          for (const auto& e : ref.basic->getLevelBasicData(ref.level)->getEffectListAttr()) {
            // For attribute 30 the value is a status code and not an amount. Buffs and a level's
            // additional entries can both carry it.
            if (e.attributeId == 30) statuses.insert(static_cast<int>(e.value));
          }
        }
      }
      for (const auto& extra : level.getAdditional()) {
        if (extra.id == 30) statuses.insert(static_cast<int>(extra.value));
      }
    }
  });
  // Each of these codes must be in use, but a further code would pass. The sets compared with
  // EXPECT_EQ below are stricter: a new status, lifetime, condition or script must be added to
  // them.
  for (int code :
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 101, 102, 104, 105, 106, 107, 108}) {
    EXPECT_TRUE(targets.count(code)) << "target type " << code;
  }
  // Unknown would count as a kind here, but the projectile rule above already refuses it.
  EXPECT_EQ(bulletKinds.size(), 5u);
  EXPECT_EQ(controllers.size(), 3u);
  EXPECT_EQ(statuses, (std::set<int>{1, 2, 3, 4, 5, 7, 8}));  // 6 comes from skill 171's throw
  EXPECT_EQ(lifetimes, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(conditions, (std::set<std::string>{"angry", "debuff", "hpDec"}));
  EXPECT_EQ(scripts, (std::set<std::string>{"Bear_Skill0", "Magic_Skill4", "Widow_Skill1",
                                            "Widow_Skill2", "Wolf_Skill0", "Wolf_Buff21"}));
  EXPECT_GT(bonuses, 0);
  EXPECT_GT(changes, 0);
  EXPECT_GT(effects, 0);
  EXPECT_GT(summons, 0);
  EXPECT_GT(balls, 0);
  EXPECT_NE(tables().hero(17)->getMainSkill(), nullptr);
  // The tables never name status 6, so the set above cannot cover it; tying skill 171 to hero 17
  // does so instead.
  EXPECT_EQ(tables().hero(17)->getMainSkill()->getId(), 171);
}

}  // namespace
}  // namespace hm
