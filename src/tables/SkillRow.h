#pragma once
// One skill of one kind of unit, nested in its hero row: the timeline of its cast, what it
// shows, whom it aims at, its effect bits and triggers, its projectile and its level rows.
#include <optional>
#include <string>
#include <vector>

#include "tables/SkillLevelRow.h"
#include "tables/SkillSpecs.h"

namespace hm {

// The slot a skill row sits in: 1 main skill, 2 skills 1 to 4, 3 normal attack.
enum class SkillCatalog { Main = 1, Skill = 2, Attack = 3 };

class SkillRow {
 public:
  int getId() const { return id_; }
  // The slot role, fixed by where the row sits in its hero row.
  SkillCatalog getCatalog() const { return catalog_; }
  int getTotalFrames() const { return totalFrames_; }
  int getAttackFrame() const { return attackFrame_; }
  int getHitFrame() const { return hitFrame_; }
  const std::string& getAnimation() const { return animation_; }
  int getBasicCatalog() const { return basicCatalog_; }
  const std::string& getScript() const { return script_; }
  const SkillAudioSpec& getAudio() const { return audio_; }
  const std::optional<HitSpec>& getHitScript() const { return hitScript_; }
  int getTargetType() const { return targetType_; }
  int getPauseFrame() const { return pauseFrame_; }
  bool getEffectType(int code) const { return code >= 1 && ((effect_ >> (code - 1)) & 1) != 0; }
  int getEffectTypeValue() const { return effect_; }
  int getFlySpeed() const { return flySpeed_; }
  const std::string& getSkillName() const { return name_; }
  const SkillRangeSpec& getSkillRange() const { return range_; }
  // The row of that level, counted from 1; nothing outside the list.
  const SkillLevelRow* getLevelBasicData(int level) const;
  int levelCount() const { return static_cast<int>(levels_.size()); }
  bool getTrigger(int code) const { return code >= 1 && ((trigger_ >> (code - 1)) & 1) != 0; }
  int getTriggerValue() const { return trigger_; }
  const std::optional<BulletSpec>& getBullet() const { return bullet_; }
  int getCD() const { return cd_; }
  const std::string& getDesc() const { return desc_; }
  int getFrameRecovery() const { return frameRecovery_; }
  const std::optional<SkillMotion>& getMotion() const { return motion_; }

  // The description with "{1}" to "{4}" filled from a level's description values.
  std::string describe(const SkillLevelRow& level) const;

 private:
  friend class HeroTableParser;
  int id_ = 0;
  SkillCatalog catalog_ = SkillCatalog::Attack;
  int totalFrames_ = 0;
  int attackFrame_ = 0;
  int hitFrame_ = 0;
  std::string animation_;
  int basicCatalog_ = 1;
  std::string script_;
  SkillAudioSpec audio_;
  std::optional<HitSpec> hitScript_;
  int targetType_ = 1;
  int pauseFrame_ = 0;
  int effect_ = 0;
  int flySpeed_ = 0;
  std::string name_;
  SkillRangeSpec range_;
  std::vector<SkillLevelRow> levels_;
  int trigger_ = 0;
  std::optional<BulletSpec> bullet_;
  int cd_ = 0;
  std::string desc_;
  int frameRecovery_ = 0;
  std::optional<SkillMotion> motion_;
};

}  // namespace hm
