#pragma once
// The pictures a fight will show, loaded while it loads: each unit's hit animations,
// projectiles, explosions, ground marks and buff auras as its skills name them, and the
// damage digits. Decoding a sheet costs a few milliseconds, which mid-fight would be a
// stutter on the first blow of every skill; here it is spread over the loading frames, one
// unit a frame. The stage keeps them, and the rigs they belong to, for the length of the fight.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace hm {

class BattleUnitBase;
class SkeletonData;
struct BulletSpec;
struct HitSpec;

class BattlePictures {
 public:
  // Everything the unit's skills (and the buffs they give) can show.
  void warmUnit(const BattleUnitBase& unit);
  // The digit strips of damage and healing, the critical burst and the status overlays.
  void warmNumbers();

  size_t files() const { return kept_.size(); }

 private:
  void warmHit(const HitSpec& hit, int skinId);
  void warmBullet(const BulletSpec& bullet, int skinId);
  // The rig as figures built `scale` times its size draw it.
  void warmRig(const std::string& rig, float scale = 1);
  void warmPicture(const std::string& file);

  std::set<std::string, std::less<>> asked_;
  std::vector<SpriteFrame> kept_;
  std::vector<std::shared_ptr<const SkeletonData>> rigs_;
};

}  // namespace hm
