#pragma once
// The hero service: loads the owned heroes at sign-in (after the equipment, whose worn pieces
// they take) and sends every hero and equipment development command: wearing, taking off and
// refining pieces, fates, skills and their reset, stages, stars, summoning from crystals,
// feeding and skins. It keeps nothing of its own: each reply's costs and gains arrive as its
// resource changes, and the service writes the rest into the heroes and pieces in place. The
// hero screen makes one instance and hands it to every dialog and panel it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/ProxyBase.h"

namespace hm {

class Hero;
class Node;

struct HeroGetListSuccess {
  static constexpr const char* kName = "HERO_GET_LIST_SUCCESS";
};

// Every other event carries the reply's result.
#define HM_HERO_EVENT(Type, Name)              \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_HERO_EVENT(EquipStageUpSuccess, "EQUIP_STAGE_UP_SUCCESS")
HM_HERO_EVENT(EquipChangeSuccess, "EQUIP_CHANGE_SUCCESS")
HM_HERO_EVENT(HeroFateUpSuccess, "HERO_FATE_UP_SUCCESS")
HM_HERO_EVENT(AddSkillSuccess, "ADD_SKILL_SUCCESS")
HM_HERO_EVENT(ResetSkillSuccess, "RESET_SKILL_SUCCESS")
HM_HERO_EVENT(StageUpSuccess, "STAGE_UP_SUCCESS")
HM_HERO_EVENT(AddExpByItemSuccess, "ADD_EXP_BYITEM_SUCCESS")
// A hero's star-up goes out under this name, which its listeners know it by.
HM_HERO_EVENT(HeroStarUpSuccess, "EQUIP_ENCHANT")
HM_HERO_EVENT(GetHeroSuccess, "GET_HERO_SUCCESS")
HM_HERO_EVENT(UpdateSkinSuccess, "UPDATE_SKIN_SUCCESS")
// Declared for listeners; the client sends no command that brings them.
HM_HERO_EVENT(EquipStarUpSuccess, "EQUIP_STAR_UP_SUCCESS")
HM_HERO_EVENT(EquipLevelUpSuccess, "EQUIP_LEVELUP_SUCCESS")
#undef HM_HERO_EVENT

class HeroProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "HeroProxy";

  void init() override;
  void clearData() override;
  void equip_stage_up(int pieceId, Node* sender = nullptr);
  void equip_change(int heroId, int pieceId, Node* sender = nullptr);
  // `slot` 1 to 6.
  void equip_unload(int heroId, int slot, Node* sender = nullptr);
  // `fate` 1 to 3, `times` 1 or 10.
  void fate_up(int heroId, int fate, int times, Node* sender = nullptr);
  // `skill` 0 for the main skill, 1 to 4 for the others.
  void add_skill(int heroId, int skill, Node* sender = nullptr);
  void reset_skill(int heroId, Node* sender = nullptr);
  void stage_up(int heroId, Node* sender = nullptr);
  // `itemAmounts`: the counts of the experience potions fed, in their order.
  void add_exp_by_item(int heroId, const std::vector<int64_t>& itemAmounts, Node* sender = nullptr);
  void up_star(int heroId, Node* sender = nullptr);
  void chip_get_hero(int heroId, Node* sender = nullptr);
  void updateHeroSkin(int heroId, int sort);

 private:
  bool isHeroList(const Value& list) const;
  void onEquipChanged(const Value& retval);
  void raiseHeroBadge();
};

}  // namespace hm
