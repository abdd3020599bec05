/*
 * Drives the pause window: two buttons end the pause, two flip sound settings. setBattle must
 * follow onCreate, as it touches a widget of the layout. The battle is held weakly, so resume and
 * exit check that it still exists. The switches keep no state here: each toggle writes the setting
 * and refresh reads it back.
 */
#include "app/views/battle/BattlePauseView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/views/battle/battleView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"

namespace hm {

HM_REGISTER_SCREEN(BattlePauseView);

namespace {

constexpr const char* kBattleMusic = "music/bgm/battle.wav";

void showSwitch(Button& button, Text& label, bool on, const std::string& text) {
  button.setPictures(
      on ? "images/ui/btn_small_green.png" : "images/ui/btn_small_red.png",
      on ? "images/ui/btn_small_green_pressed.png" : "images/ui/btn_small_red_pressed.png");
  label.setText(text);
}

}  // namespace

void BattlePauseView::onCreate() {
  createUILayer("battle/battlePauseView");
  onTap("btnResume", [this] { resume(); });
  onTap("btnExit", [this] { exit(); });
  onTap("btnBGM", [this] { toggleMusic(); });
  onTap("btnEffect", [this] { toggleEffects(); });
  refresh();
}

void BattlePauseView::setBattle(battleView& battle) {
  battle_ = &battle;
  // The opening fight has no scene to go back to before a role exists.
  widget("btnExit")->setVisible(battle.type() != BattleType::Nav);
}

void BattlePauseView::refresh() {
  // Exactly "on" counts as on; any other stored text shows the switch as off.
  const bool music = app().settings().getString("bgm") == "on";
  showSwitch(*widget<Button>("btnBGM"), *widget<Text>("lblBGM"), music,
             texts().msg(music ? "BGM_OPENED" : "BGM_CLOSED"));
  const bool effects = app().settings().getString("effect") == "on";
  showSwitch(*widget<Button>("btnEffect"), *widget<Text>("lblEffect"), effects,
             texts().msg(effects ? "EFFECT_OPENED" : "EFFECT_CLOSED"));
}

void BattlePauseView::resume() {
  close();
  // The cast holds because setBattle is the only place that sets battle_, and it accepts nothing
  // but a battleView.
  if (auto* battle = static_cast<battleView*>(battle_.get())) battle->doResume();
}

void BattlePauseView::exit() {
  auto* battle = static_cast<battleView*>(battle_.get());
  // The return comes before close, so in a Nav fight the pause stays open even if exit is reached
  // with its button hidden.
  if (battle && battle->type() == BattleType::Nav) return;
  close();
  if (!battle) return;
  // The flag goes into the start data before onClose, so it is already there when the battle
  // leaves.
  battle->startData().setGoon(true);
  battle->onClose();
}

void BattlePauseView::toggleMusic() {
  // on is the state before the tap. Below, true therefore means the music is being switched off
  // and has to stop.
  const bool on = app().settings().getString("bgm") == "on";
  app().setSystemValue(SoundKind::Music, !on);
  // Without an audio engine the setting is still changed and stored; there is just nothing to
  // start or stop.
  if (AudioEngine::exists()) {
    if (on) {
      AudioEngine::instance().stopMusic();
    } else {
      AudioEngine::instance().playMusic(kBattleMusic, true);
    }
  }
  (void)app().settings().flush();
  refresh();
}

void BattlePauseView::toggleEffects() {
  const bool on = app().settings().getString("effect") == "on";
  app().setSystemValue(SoundKind::Effects, !on);
  (void)app().settings().flush();
  refresh();
}

}  // namespace hm
