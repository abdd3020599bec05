/*
 * Shows the outcome of a replayed fight from the player's side. onCreate wires the buttons; fill
 * then stores the parameters, works out the winner and sets banner, music, text and loot from that
 * one result. Leaving is reported through the callback, while watching again enters a new battle
 * scene directly.
 */
#include "app/views/battle/BattleResultLogView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleLootIcons.h"
#include "app/views/battle/BattleRewardIcons.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/battleView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(BattleResultLogView);

namespace {
constexpr float kLootStart = 20;
constexpr float kLootGap = 50;
}  // namespace

void BattleResultLogView::onCreate() {
  createUILayer("battle/battleResultLogView");
  widget("imgItem")->setVisible(false);
  onTap("btnClose", [this] { leave(); });
  onTap("btnGoOn", [this] { watchAgain(); });
}

// The record says whether the attackers won, so the result is turned round when the player is the
// first defender listed. With win 1 and that defender's id equal to guid the player lost; with win
// 0 the player won. A guid of 0 matches nobody and leaves the attackers' result as it is.
bool BattleResultLogView::playerWon(const Value& fight, int64_t guid) {
  const bool attackersWon = fight["result"]["win"].toInt() == 1;
  const bool defended = guid != 0 && fight["defences"]["list"][0]["id"].integer() == guid;
  return defended ? !attackersWon : attackersWon;
}

void BattleResultLogView::fill(BattleResultParams params) {
  params_ = std::move(params);
  // This refers to the stored copy, since params has been moved from by now.
  const Value& fight = params_.data;
  won_ = playerWon(fight, role().getGUID());
  Widget* banner = widget("imgWin");
  auto* word = widget<Text>("lblBattle");
  word->setText(texts().tip(won_ ? "BATTLE_VICTORY" : "BATTLE_DEFEAT"));
  if (won_) {
    // The crest animation replaces the banner only if its rig can be made; otherwise the banner
    // stays. It is added at depth -1 to lie behind the panel's other children.
    if (auto rig = BattleArt::effect("effects/win", 1.4f)) {
      rig->setPosition({banner->position().x, banner->position().y + 30});
      rig->play("animation", false);
      widget("logPanel")->addChild(std::move(rig), -1);
      banner->setVisible(false);
      // The word goes under the crest.
      word->setPosition({word->position().x, 318});
    }
  }
  if (AudioEngine::exists() && app().soundOn(SoundKind::Music)) {
    AudioEngine::instance().playMusic(won_ ? "music/effects/win.mp3" : "music/effects/lose.mp3",
                                      false);
  }
  auto* desc = widget<Text>("lblLootDesc");
  desc->setText(texts().msg(won_ ? "BATTLE_LOG_DESC1" : "BATTLE_LOG_DESC2"));
  Widget* loot = widget("pnlLoot");
  const std::string rewards = fight["log_reward"].text();
  if (rewards.empty()) {
    loot->setVisible(false);
    // Clears the line set just above, which would otherwise introduce an empty panel.
    desc->setText("");
    return;
  }
  loot->setVisible(true);
  Widget* templ = widget("imgItem");
  const float step = templ->contentSize().width + kLootGap;
  BattleLootIcons::fill(
      *templ, rewardIcons(role().data(), rewards, won_, kReplayLossColour),
      [templ, step](size_t i) {
        // Entries count from 1 and x is the icon's centre. For icons 80 wide the step is 130, so
        // the first two stand at 60 and 190.
        return Vec2{kLootStart + templ->contentSize().width / 2 + step * static_cast<float>(i - 1),
                    templ->position().y};
      },
      0);
}

void BattleResultLogView::leave() {
  // The window does not close itself here; that is left to whoever gave the callback.
  if (params_.callback) params_.callback(Value{{"goon", true}});
}

void BattleResultLogView::watchAgain() {
  if (!params_.callback) return;
  auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
  battle->start(params_.parent.empty() ? "mainView" : params_.parent,
                BattleStartData(params_.goon));
}

}  // namespace hm
