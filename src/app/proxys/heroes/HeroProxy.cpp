/*
 * Sends the hero and equipment commands and writes the outcome into the role's heroes and pieces,
 * so the state lives in the role and not in this service. Handlers that write a change follow one
 * order: look up the hero or piece the reply names, write the server's values, then dispatch the
 * event, so that listeners read the new state. A hero or piece the role does not have is skipped,
 * and the event still goes out. Commands that change skills or stage redraw the hero badge last.
 */
#include "app/proxys/heroes/HeroProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/proxys/hub/ShowTips.h"
#include "base/Strings.h"
#include "tables/HeroCatalog.h"

namespace hm {

HM_REGISTER_SERVICE(HeroProxy);

namespace {

// Maps a skill number to its record field: 2 gives "skill2_level", 0 or less gives "mskill_level",
// and a number above `Hero::kSkills` gives the last skill's field. `Hero::kSkills` must not exceed
// 4, the last index of the table.
const char* skillField(int skill) {
  static const char* const kFields[] = {"mskill_level", "skill1_level", "skill2_level",
                                        "skill3_level", "skill4_level"};
  return kFields[skill < 1 ? 0 : std::min(skill, Hero::kSkills)];
}

}  // namespace

// Every role owns heroes from its creation on, so a list without one, or with a row that
// names no hero, is a spoilt answer rather than an empty roster.
bool HeroProxy::isHeroList(const Value& list) const {
  if (!list.isList() || list.empty()) return false;
  const auto& heroes = role().data().heroes;
  for (const Value& record : list.items()) {
    const int id = record["hero_id"].toInt();
    // Without a loaded hero table only the shape of the row and a positive id are checked.
    if (!record.isRecord() || id <= 0 || (heroes && !heroes->hero(id))) return false;
  }
  return true;
}

void HeroProxy::init() {
  call("hero.getList", {{"guid", role().getGUID()}},
       [this](const Reply& reply) {
         // Checked in full before the roster is cleared, so a spoilt answer leaves the present
         // heroes as they are and announces no list.
         if (!isHeroList(reply.retval())) return reportUnusableReply();
         // The list is a full replacement; without the clearing, a second `init` would add to the
         // heroes of the first.
         role().clearHero();
         for (const Value& record : reply.retval().items()) {
           role().addHero(std::make_shared<Hero>(role(), record));
         }
         role().sortHeros();
         dispatch(HeroGetListSuccess{});
       },
       {.loading = false});
}

// Works on a fresh instance as well, because the roster belongs to the role.
void HeroProxy::clearData() {
  role().clearHero();
}

// A failed refinement still writes the stage the server returns and counts for the day.
void HeroProxy::equip_stage_up(int pieceId, Node* sender) {
  call("equip.stage_up", {{"id", pieceId}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // The piece is found by the id in the reply, not by the one that was sent.
         if (auto piece = role().getEquipById(retval["id"].toInt())) {
           piece->setStage(retval["equip_stage"].toInt());
         }
         app().createProxy<QuestProxy>()->updateDaily(DailyQuest::EquipStageUp, 1);
         dispatch(EquipStageUpSuccess{retval});
       },
       {.sender = sender});
}

void HeroProxy::equip_change(int heroId, int pieceId, Node* sender) {
  call("hero.equip", {{"hero_id", heroId}, {"id", pieceId}},
       [this](const Reply& reply) { onEquipChanged(reply.retval()); }, {.sender = sender});
}

// Takes off what the hero wears in `slot`; the reply has the same form as that of `equip_change`,
// and one handler serves both.
void HeroProxy::equip_unload(int heroId, int slot, Node* sender) {
  call("hero.equip_unload", {{"hero_id", heroId}, {"idx", slot}},
       [this](const Reply& reply) { onEquipChanged(reply.retval()); }, {.sender = sender});
}

// The hero's attribute baseline is taken just before the change, so that the screen's own
// comparison after the event shows exactly this command's effect.
void HeroProxy::onEquipChanged(const Value& retval) {
  const int heroId = retval["hero_id"].toInt();
  const int worn = retval["equip_id"].toInt();
  const int replaced = retval["change_equip_id"].toInt();
  Hero* hero = role().getHeroByHeroId(heroId);
  // Each part of the reply counts only if its field is there: without `equip_type` the hero's own
  // record stays as it is, while the wearers of the named pieces are still updated.
  if (retval.has("equip_type") && hero) {
    hero->attributeDiffer();
    hero->changeEquip(worn, replaced, retval["equip_type"].toInt());
  }
  // The replaced piece is released before the new wearer is written, so a piece named in both
  // fields would end up worn by the hero.
  if (retval.has("change_equip_id")) {
    if (auto piece = role().getEquipById(replaced)) piece->setWearer(0);
  }
  if (retval.has("equip_id")) {
    if (auto piece = role().getEquipById(worn)) piece->setWearer(heroId);
  }
  dispatch(EquipChangeSuccess{retval});
}

// Raises one of the hero's fates, asking for `times` steps in one request; the level written is
// the one the server returns, not one counted here.
void HeroProxy::fate_up(int heroId, int fate, int times, Node* sender) {
  call("hero.fate_up", {{"hero_id", heroId}, {"idx", fate}, {"times", times}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         const int idx = retval["idx"].toInt();
         Hero* hero = role().getHeroByHeroId(retval["hero_id"].toInt());
         // The number becomes part of a field name, so 2 writes "fate2_level"; one outside 1 to
         // `Hero::kFates` would create a field that belongs to no fate, and is left out.
         if (hero && idx >= 1 && idx <= Hero::kFates) {
           hero->mutableRecord().set("fate" + std::to_string(idx) + "_level",
                                     retval["level"].integer());
         }
         dispatch(HeroFateUpSuccess{retval});
       },
       {.sender = sender});
}

void HeroProxy::add_skill(int heroId, int skill, Node* sender) {
  call("hero.add_skill", {{"hero_id", heroId}, {"idx", skill}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (Hero* hero = role().getHeroByHeroId(retval["hero_id"].toInt())) {
           hero->mutableRecord().set(skillField(retval["idx"].toInt()), retval["level"].integer());
           // The points left come from the server together with the level, so the two stay in step
           // without counting here.
           hero->mutableRecord().set("skill_points", retval["skill_points"].integer());
         }
         dispatch(AddSkillSuccess{retval});
         // Comes after the record is written, since the badge is worked out anew at this point.
         raiseHeroBadge();
       },
       {.sender = sender});
}

void HeroProxy::reset_skill(int heroId, Node* sender) {
  call("hero.reset_skill", {{"hero_id", heroId}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (Hero* hero = role().getHeroByHeroId(retval["hero_id"].toInt())) {
           // The first field goes back to level 1 and the numbered skills to 0; the reply supplies
           // only the points given back.
           hero->mutableRecord().set(skillField(0), 1);
           for (int skill = 1; skill <= Hero::kSkills; ++skill) {
             hero->mutableRecord().set(skillField(skill), 0);
           }
           hero->mutableRecord().set("skill_points", retval["skill_points"].integer());
         }
         dispatch(ResetSkillSuccess{retval});
         raiseHeroBadge();
       },
       {.sender = sender});
}

void HeroProxy::stage_up(int heroId, Node* sender) {
  call("hero.stage_up", {{"hero_id", heroId}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (Hero* hero = role().getHeroByHeroId(retval["hero_id"].toInt())) {
           // The baseline must be taken while the old stage is still in the record; after the
           // write there would be no difference left to show.
           hero->attributeDiffer();
           hero->mutableRecord().set("stage", retval["stage"].integer());
         }
         dispatch(StageUpSuccess{retval});
         raiseHeroBadge();
       },
       {.sender = sender});
}

// Amounts go out as one text in the order given: {3, 0, 5} becomes "3,0,5". Zeros are kept, so
// that each amount holds its position.
void HeroProxy::add_exp_by_item(int heroId, const std::vector<int64_t>& itemAmounts, Node* sender) {
  std::vector<std::string> counts;
  counts.reserve(itemAmounts.size());
  for (int64_t amount : itemAmounts) counts.push_back(std::to_string(amount));
  call("hero.add_exp_by_item", {{"hero_id", heroId}, {"item_amount", join(counts, ",")}},
       [this](const Reply& reply) { dispatch(AddExpByItemSuccess{reply.retval()}); },
       {.sender = sender});
}

void HeroProxy::up_star(int heroId, Node* sender) {
  call("hero.up_star", {{"hero_id", heroId}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (Hero* hero = role().getHeroByHeroId(retval["hero_id"].toInt())) {
           // As with a new stage, the comparison needs the attributes from before the new star.
           hero->attributeDiffer();
           hero->mutableRecord().set("star", retval["star"].integer());
         }
         dispatch(HeroStarUpSuccess{retval});
       },
       {.sender = sender});
}

// Asks for a hero in exchange for its chips. The handler does not add the hero to the roster; it
// only announces the reply.
void HeroProxy::chip_get_hero(int heroId, Node* sender) {
  call("hero.chip_get_hero", {{"hero_id", heroId}},
       [this](const Reply& reply) { dispatch(GetHeroSuccess{reply.retval()}); },
       {.sender = sender});
}

void HeroProxy::updateHeroSkin(int heroId, int sort) {
  call("hero.updateHeroSkin", {{"hero_id", heroId}, {"sort", sort}}, [this](const Reply& reply) {
    const Value& retval = reply.retval();
    if (Hero* hero = role().getHeroByHeroId(retval["hero_id"].toInt())) {
      // The skin worn is the one the reply names; the `sort` that was asked for is not written.
      hero->setSkin(retval["skin"].toInt());
    }
    dispatch(UpdateSkinSuccess{retval});
  });
}

// Shared by the skill and stage handlers: the badge's state is computed afresh and raised with
// that result, so it can also go out when nothing is left to do.
void HeroProxy::raiseHeroBadge() {
  ShowTips tips(app());
  tips.raise(Badge::Hero, tips.Hero());
}

}  // namespace hm
