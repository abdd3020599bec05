#include "app/views/battle/BattlePictures.h"

#include "app/views/battle/BattleArt.h"
#include "battle/BattleUnitBase.h"
#include "battle/SkillBase.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tables/BuffRow.h"
#include "tables/SkillLevelRow.h"
#include "tables/SkillRow.h"

namespace hm {

namespace {

constexpr int kSkillSlots = 6;  // the main skill, four more and the plain attack
constexpr const char* kNumberPictures[] = {
    "images/battle/fonts/dec_hp.png", "images/battle/fonts/dec_hp_skill.png",
    "images/battle/fonts/dec_hp_crit.png", "images/battle/fonts/add_hp.png",
    "images/battle/crit.png"};
// What a unit under a stun, a silence or a bind wears.
constexpr const char* kStatusPictures[] = {"images/battle/bt_silent.png"};
constexpr const char* kStatusRigs[] = {"effects/blackout", "effects/tied"};

}  // namespace

void BattlePictures::warmNumbers() {
  for (const char* picture : kNumberPictures) warmPicture(picture);
  for (const char* picture : kStatusPictures) warmPicture(picture);
  for (const char* rig : kStatusRigs) warmRig(rig);
}

void BattlePictures::warmUnit(const BattleUnitBase& unit) {
  for (int i = 0; i < kSkillSlots; ++i) {
    const SkillBase* skill = unit.slot(i);
    if (!skill) continue;
    const SkillRow& row = skill->getBasicData();
    if (row.getHitScript()) warmHit(*row.getHitScript(), unit.getSkinId());
    if (row.getBullet()) warmBullet(*row.getBullet(), unit.getSkinId());
    const SkillLevelRow& level = skill->getLevelData();
    for (const auto* buffs : {&level.getBuffs(), &level.getHalos()}) {
      for (const BuffRef& buff : *buffs) {
        if (!buff.basic || !buff.basic->getSkin()) continue;
        const BuffSkinSpec& skin = *buff.basic->getSkin();
        if (!skin.over.empty()) warmRig("effects/buff/" + skin.over);
        if (!skin.back.empty()) warmRig("effects/buff/" + skin.back);
        // A figure taking another's look is built at the unit's own scale.
        if (!skin.replace.empty()) {
          warmRig(BattleArt::figureRig(skin.replace), static_cast<float>(unit.getData().scale));
        }
      }
    }
  }
}

// As the stage shows a hit: the maker's own variant first, the ground mark beneath, the
// effect of an in-place cast.
void BattlePictures::warmHit(const HitSpec& hit, int skinId) {
  if (!hit.skin.empty()) {
    if (skinId != 0) warmRig("effects/hits/" + hit.skin + "_" + std::to_string(skinId));
    warmRig("effects/hits/" + hit.skin);
  }
  if (!hit.land.empty()) warmPicture("images/effects/ground/" + hit.land + ".png");
  if (!hit.effect.empty()) {
    warmRig("effects/" + hit.effect);
    warmRig("effects/hits/" + hit.effect);
  }
}

// As the stage finds a projectile's picture: a rig under effects/ or effects/bullets/, or a
// still picture; then its own hit and its explosion.
void BattlePictures::warmBullet(const BulletSpec& bullet, int skinId) {
  if (!bullet.skin.empty()) {
    const std::string folder = bullet.prefix ? *bullet.prefix : std::string("effects/");
    for (const std::string& rig : {folder + bullet.skin, "effects/bullets/" + bullet.skin}) {
      if (skinId != 0) warmRig(rig + "_" + std::to_string(skinId));
      warmRig(rig);
    }
    if (bullet.png) warmPicture("images/effects/bullets/" + bullet.skin + ".png");
  }
  if (bullet.hit) warmHit(*bullet.hit, skinId);
  if (!bullet.explode.empty()) warmRig("effects/hits/" + bullet.explode);
}

void BattlePictures::warmRig(const std::string& rig, float scale) {
  if (!asked_.insert(rig).second || !BattleArt::hasRig(rig)) return;
  SkeletonNode::Preloaded preloaded = SkeletonNode::preload(rig, scale);
  if (preloaded.rig) rigs_.push_back(std::move(preloaded.rig));
  for (SpriteFrame& frame : preloaded.frames) kept_.push_back(std::move(frame));
}

void BattlePictures::warmPicture(const std::string& file) {
  if (!asked_.insert(file).second || !BattleArt::hasPicture(file)) return;
  if (SpriteFrame frame = Director::instance().textures().frame(file)) {
    kept_.push_back(std::move(frame));
  }
}

}  // namespace hm
