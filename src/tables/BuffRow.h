#pragma once
// A row of the buff table basic_skills_buff and its level rows: what a buff or halo shows,
// how long and how often it acts, and what it changes at each level.
#include <optional>
#include <string>
#include <vector>

#include "tables/SkillSpecs.h"

namespace hm {

// {present, event, attributeId, value}: an attribute change of a buff level.
struct BuffAttributeEffect {
  int present = 1;
  int event = 1;
  int attributeId = 0;
  double value = 0;
};

// {present, event, kind, value}: kind 1 hurt percent, kind 2 shield percent of max hp.
struct BuffHurtEffect {
  int present = 1;
  int event = 1;
  int kind = 0;
  double value = 0;
};

class BuffLevelRow {
 public:
  int getLevel() const { return level_; }
  int getEffectRate() const { return rate_; }
  int getEffectDuration() const { return duration_; }
  int getEffectInterval() const { return interval_; }
  int getEffectTimes() const { return times_; }
  const std::vector<BuffAttributeEffect>& getEffectListAttr() const { return attributes_; }
  const std::vector<BuffHurtEffect>& getEffectHurt() const { return hurts_; }
  int getEffectStatus() const { return status_; }

 private:
  friend class BuffTableParser;
  int level_ = 0;
  int rate_ = 100;
  int duration_ = 0;
  int interval_ = 0;
  int times_ = 0;
  std::vector<BuffAttributeEffect> attributes_;
  std::vector<BuffHurtEffect> hurts_;
  int status_ = 0;
};

// The buff's animations and skin swap. Its hit keys make it the hit picture of the buff's hurt.
struct BuffSkinSpec {
  std::string over;
  std::string back;
  std::optional<bool> loop;  // present-ness matters without `over`
  std::string loopName;
  HitAlign valign = HitAlign::None;
  std::string replace;
  std::string set;
  bool add = false;
  bool delay = false;
  std::string remove;
  HitSpec hit;  // skin, super, land, single, upthrow of the same record
};

enum class BuffLifetime { Shield = 0, Duration = 1, Periodic = 2, None = 3 };

class BuffRow {
 public:
  int getId() const { return id_; }
  const std::string& getName() const { return name_; }
  bool isDebuff() const { return debuff_; }
  int getTarget() const { return target_; }
  const std::optional<BuffSkinSpec>& getSkin() const { return skin_; }
  int getEffectType() const { return effectType_; }
  BuffLifetime lifetime() const;
  const std::string& getEffectScript() const { return script_; }
  // True when every bit of the mask is in the row's present mask.
  bool isPresent(int mask) const { return (present_ & mask) == mask; }
  bool getTrigger(int code) const { return code >= 1 && ((trigger_ >> (code - 1)) & 1) != 0; }
  int getEffectOverlay() const { return overlay_; }
  const BuffLevelRow* getLevelBasicData(int level) const;
  int levelCount() const { return static_cast<int>(levels_.size()); }
  const std::string& getConditionName() const { return condition_; }
  int getRecovery() const { return recovery_; }

 private:
  friend class BuffTableParser;
  int id_ = 0;
  std::string name_;
  bool debuff_ = false;
  int target_ = 1;
  std::optional<BuffSkinSpec> skin_;
  int effectType_ = 1;
  std::string script_;
  int present_ = 1;
  int trigger_ = 1;
  int overlay_ = 1;
  std::vector<BuffLevelRow> levels_;
  std::string condition_;
  int recovery_ = 0;
};

}  // namespace hm
