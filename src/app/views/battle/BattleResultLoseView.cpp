/*
 * Shows a lost battle and offers ways to go on. onCreate wires the buttons, drops the banner in
 * and plays the jingle, all before the result is known; fill then adds what depends on the
 * parameters. Both answer buttons send the same reply, while the two other buttons open screens
 * over this one and leave the battle unanswered.
 */
#include "app/views/battle/BattleResultLoseView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(BattleResultLoseView);

namespace {

constexpr const char* kLoseJingle = "music/effects/lose.mp3";
constexpr float kLeaveAloneX = 480;
constexpr float kLeaveBesideX = 552;

}  // namespace

// For a screen 960 high and a banner of 200 the drop is 300; each further 100 of screen height
// adds 50.
float BattleResultLoseView::dropHeight(float screenHeight, float bannerHeight) {
  return (screenHeight - 960) / 2 + bannerHeight + 100;
}

void BattleResultLoseView::onCreate() {
  createUILayer("battle/battleLoseView");
  onTap("btnClose", [this] { answer(); });
  onTap("btnGoOn", [this] { answer(); });
  onTap(*widget("btnJCPY")->find<Widget>("Button"), [this] {
    openOver("HerosView", Value{{"type", 1}});
  });
  onTap(*widget("btnKSTS")->find<Widget>("Button"),
        [this] { openOver("StoneShopView", Value::record()); });
  Widget* banner = widget("imgBg");
  const float screen = Director::exists() ? Director::instance().visibleSize().height : 640;
  const float d = dropHeight(screen, banner->contentSize().height);
  const Vec2 place = banner->position();
  // The banner is lifted by d first and then moved down by the same d within a second, so it ends
  // exactly where the layout put it.
  banner->setPosition({place.x, place.y + d});
  banner->runAction(bounceOut(moveBy(1, {0, -d})));
  if (AudioEngine::exists() && app().soundOn(SoundKind::Music)) {
    AudioEngine::instance().playMusic(kLoseJingle, false);
  }
}

void BattleResultLoseView::fill(BattleResultParams params) {
  params_ = std::move(params);
  const bool goon = params_.showGoonBtn;
  widget("btnGoOn")->setVisible(goon);
  Widget* leave = widget("btnClose");
  // Only x changes: the leave button moves aside when the other button shows and takes the place
  // for a single button when it doesn't.
  leave->setPosition({goon ? kLeaveBesideX : kLeaveAloneX, leave->position().y});
  showDamage(params_.data);
  // A boss run is for its damage: one the boss outlasts is over, not lost.
  if (params_.data["damage"].present()) {
    widget<Text>("lblTitle")->setText(texts().tip("BOSS_FIGHT_OVER"));
  }
}

void BattleResultLoseView::answer() {
  if (params_.callback) params_.callback(Value{{"goon", true}});
}

void BattleResultLoseView::openOver(const std::string& screen, Value data) {
  if (!ScreenRegistry::find(screen)) return;  // that feature is not part of this build yet
  app().showModal(screen, std::move(data), {.parent = this, .deferred = true});
}

}  // namespace hm
