/*
 * Fills the popup from the role's current level, not from the value it is opened with. `update`
 * writes the labels, asks `nextUnlock` for the feature to announce and then starts the animations.
 * Creating the popup sends an account upload; `RoleLevelUpOk` is dispatched when it closes, not
 * when it opens.
 */
#include "app/views/common/LevelUpView.h"

#include <algorithm>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/login/RoleProxy.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(LevelUpView);

namespace {
constexpr int64_t kBasePoints = 15;
constexpr int64_t kPointsPerStep = 5;
constexpr int64_t kLevelsPerStep = 4;
constexpr const char* kActionPointPicture = "images/ui/icon_energy.png";
constexpr float kAmountOutline = 1;
constexpr const char* kLevelUpRig = "effects/levelup";
constexpr const char* kLevelUpClip = "animation";
}  // namespace

int64_t LevelUpView::actionPointsFor(int64_t level) {
  // Adding 3 before the integer division rounds up: level 4 gives 7 / 4 = 1 step and 20 points,
  // level 5 gives 8 / 4 = 2 steps and 25.
  const int64_t steps = (level + kLevelsPerStep - 1) / kLevelsPerStep;  // ceil(L / 4)
  return kBasePoints + kPointsPerStep * steps;
}

std::optional<LevelUpView::Unlock> LevelUpView::nextUnlock(const TextTables& texts, int64_t level) {
  std::vector<Unlock> unlocks;
  for (const auto& [key, entry] : texts.entry(TextTable::Tips, "UNLOCK_LIST").fields()) {
    unlocks.push_back({key, entry["level"].integer(), entry["name"].text()});
  }
  // Sorted because the search below takes the first match; the stable sort keeps the table's order
  // among features of one level.
  std::stable_sort(unlocks.begin(), unlocks.end(),
                   [](const Unlock& a, const Unlock& b) { return a.level < b.level; });
  for (const Unlock& unlock : unlocks) {
    // Strictly above: a feature opening at `level` itself counts as open. With features at 5, 10
    // and 12, level 5 yields the one at 10.
    if (unlock.level > level) return unlock;
  }
  return std::nullopt;
}

void LevelUpView::onCreate() {
  createUILayer("popup/levelUpView");
  app().createProxy<RoleProxy>()->uploadAccountInfo("levelUp");
  onTap("levelUpPanel", [this] { close(); });
}

void LevelUpView::onModalClose() {
  role().events().dispatch(RoleLevelUpOk{});
}

void LevelUpView::update(const Value& /*data*/) {
  const int64_t level = role().getLevel();
  // The cap grows by one with each level, so the old value is `cap - 1`: a configured 100 at level
  // 12 shows 111 and 112.
  const int64_t cap = config().maxActionPoint() + level;
  widget<Text>("lbl_level")->setText(std::to_string(level));
  widget<Text>("lbl_text")->setText(texts().formatMsg("TEAM_LEVEL_UP_TEXT", {level}));
  auto* gained = widget<Text>("lbl_add_ap");
  gained->setOutline(Color::black(), kAmountOutline);
  gained->setText("+" + std::to_string(actionPointsFor(level)));
  widget<Text>("lbl_ap_max_old")->setText(std::to_string(cap - 1));
  widget<Text>("lbl_ap_max")->setText(std::to_string(cap));
  widget<Text>("lbl_hero_level_old")->setText(std::to_string(level - 1));
  widget<Text>("lbl_hero_level")->setText(std::to_string(level));
  widget<ImageView>("imgItem")->setPicture(kActionPointPicture);
  showNextUnlock(level);
  celebrate();
}

void LevelUpView::showNextUnlock(int64_t level) {
  const auto unlock = nextUnlock(texts(), level);
  // The three widgets are hidden together when no feature is left to announce.
  for (const char* name : {"lbl_req_level", "lbl_open_name", "imgOpen"}) {
    widget(name)->setVisible(unlock.has_value());
  }
  if (!unlock) return;
  widget<Text>("lbl_req_level")->setText(texts().formatTip("OPEN_FUNCTION_DESC", {unlock->level}));
  widget<Text>("lbl_open_name")->setText(unlock->name);
  widget<ImageView>("imgOpen")->setPicture("images/unlock/unlock_" + unlock->key + ".png");
}

// Light turns behind the level while the number lands.
void LevelUpView::celebrate() {
  widget("imgBeams")->runAction(repeatForever(rotateBy(10, 360)));
  // The column of light rises through the medallion, wherever the screen's edges put it.
  auto* badge = widget("imgBadge");
  auto* light = badge->addChild(std::make_unique<SkeletonNode>(kLevelUpRig), 3);
  light->setPosition(badge->contentSize().width / 2, badge->contentSize().height / 2);
  // The light leaves the badge when its clip ends, while the beams keep turning.
  light->removeOnAnimationEnd(kLevelUpClip);
  auto* number = widget("lbl_level");
  // Starts at 2.2, shrinks past its size to 0.9 and settles at 1 after 0.35 seconds.
  number->setScale(2.2f);
  number->runAction(sequence(easeIn(scaleTo(0.25, 0.9f), 2), scaleTo(0.1, 1)));
}

}  // namespace hm
