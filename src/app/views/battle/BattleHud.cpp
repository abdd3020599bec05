/*
 * Drives the widgets of the battle scene's layout, which it looks up once and does not own. Bars
 * and buttons are moved by their layout insets: they are first laid out off screen, then slid in
 * at the start, and all but the top bar are slid out at the end. Each slide moves the widget and
 * afterwards stores the matching insets, so the next slide starts from those. The remaining
 * methods write texts or switch parts on and off, and some of these switches affect each other.
 */
#include "app/views/battle/BattleHud.h"

#include <cmath>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/common/Portraits.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr double kSlideSeconds = 0.3;
constexpr float kSlideRate = 2;
constexpr float kTopBarHeight = 100;
constexpr float kButtonGap = 20;
constexpr float kOutlineWidth = 2;

// Moves a widget by `delta` and then makes the place it reached its laid-out place, so that a
// resized window keeps it there.
void slide(Widget& widget, Vec2 delta, LayoutParams after) {
  // The new insets are stored only after the move; applied earlier, they would put the widget at
  // its goal at once. The final layout pass also corrects any difference between the distance
  // moved and the laid-out place.
  widget.runAction(
      sequence(easeInOut(moveBy(kSlideSeconds, delta), kSlideRate), call([&widget, after] {
                 widget.setLayoutParams(after);
                 widget.applyLayout();
               })));
}

}  // namespace

BattleHud::BattleHud(ViewBase& scene) : scene_(&scene) {
  top_ = scene.widget("topPanel");
  timePanel_ = scene.widget("timePanel");
  lootPanel_ = scene.widget("lootsPanel");
  // The owners' panels have a label of this name too, so the clock is looked up inside its own
  // panel.
  clock_ = timePanel_->find<Text>("lblName");
  waves_ = scene.widget<Text>("lblWaves");
  loot_ = lootPanel_->find<Text>("lblAmount");
  mapName_ = scene.widget<Text>("lblMapName");
  Widget* boss = scene.widget("pb_boss_hp");
  bossBar_ = boss->find<ProgressBar>("pb_hp");
  bossLabel_ = boss->find<Text>("lbl_hp");
  pause_ = scene.widget("btnPause");
  autoPanel_ = scene.widget("autoPanel");
  auto_ = scene.widget<CheckBox>("btnAuto");
  lock_ = scene.widget("imgLock");
  strip_ = scene.widget("switchHeroPanel");
  for (Text* label : {clock_, waves_, loot_}) label->setOutline(Color::black(), kOutlineWidth);
}

// Has to run before playStartAnimation, which works out the button places from the insets set
// here.
void BattleHud::layOutForStart() {
  LayoutParams top = top_->layoutParams();
  top.top = -kTopBarHeight;
  top_->setLayoutParams(top);
  LayoutParams pause = pause_->layoutParams();
  pause.left = -80;
  pause.bottom = 20;
  pause_->setLayoutParams(pause);
  LayoutParams automatic = autoPanel_->layoutParams();
  automatic.right = -80;
  automatic.bottom = 20;
  autoPanel_->setLayoutParams(automatic);
  LayoutParams strip = strip_->layoutParams();
  strip.bottom = -strip_->contentSize().height;
  strip_->setLayoutParams(strip);
  for (Widget* w : {top_, pause_, autoPanel_, strip_}) w->applyLayout();
}

// Each distance matches its change of inset. A pause button 80 wide moves by 80 + 20 = 100, from a
// left inset of -80 to 20.
void BattleHud::playStartAnimation() {
  LayoutParams top = top_->layoutParams();
  top.top = 0;
  slide(*top_, {0, -top_->contentSize().height}, top);
  LayoutParams strip = strip_->layoutParams();
  strip.bottom = 0;
  slide(*strip_, {0, strip_->contentSize().height}, strip);
  const float pauseStep = pause_->contentSize().width + kButtonGap;
  LayoutParams pause = pause_->layoutParams();
  pause.left = pause.left.value_or(0) + pauseStep;
  slide(*pause_, {pauseStep, 0}, pause);
  const float autoStep = autoPanel_->contentSize().width + kButtonGap;
  LayoutParams automatic = autoPanel_->layoutParams();
  automatic.right = automatic.right.value_or(0) + autoStep;
  // The auto button hangs on the right edge, so a larger inset means a move to the left, hence the
  // minus sign.
  slide(*autoPanel_, {-autoStep, 0}, automatic);
}

// Reverses the start slide for the strip and both buttons; the top bar stays. Call it after the
// start slide has ended, because the insets are read now and until then still hold the off-screen
// values.
void BattleHud::playEndAnimation() {
  LayoutParams strip = strip_->layoutParams();
  strip.bottom = -strip_->contentSize().height;
  slide(*strip_, {0, -strip_->contentSize().height}, strip);
  const float pauseStep = pause_->contentSize().width + kButtonGap;
  LayoutParams pause = pause_->layoutParams();
  pause.left = pause.left.value_or(0) - pauseStep;
  slide(*pause_, {-pauseStep, 0}, pause);
  const float autoStep = autoPanel_->contentSize().width + kButtonGap;
  LayoutParams automatic = autoPanel_->layoutParams();
  automatic.right = automatic.right.value_or(0) - autoStep;
  slide(*autoPanel_, {autoStep, 0}, automatic);
}

// Uses the heights of the bars and not their current positions, so the answer is the same before,
// during and after the slide. A window 640 high with a band of 100 gives 540.
float BattleHud::fieldTop() const {
  const float height = Director::exists() ? Director::instance().visibleSize().height : 640;
  const Widget* boss = scene_->widget("pb_boss_hp");
  const float band =
      boss->visible() ? top_->contentSize().height : scene_->widget("topBar")->contentSize().height;
  return height - band;
}

std::string BattleHud::clockText(int maxFrame, int frames) {
  const int left = std::max(0, maxFrame - frames);
  // Thirty frames make a second, and a started second counts in full. With a limit of 2700 frames,
  // 0 or 1 frame played shows 1:30 and 30 frames show 1:29; the last frame left shows 0:01.
  // Playing past the limit stays at 0:00.
  const int seconds = (left + 29) / 30;
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void BattleHud::setClock(int maxFrame, int frames) {
  clock_->setText(clockText(maxFrame, frames));
}

void BattleHud::setWaves(int wave, int total) {
  waves_->setText(scene_->texts().formatTip("BATTLE_WAVES", {wave, total}));
}

void BattleHud::setGold(double total) {
  // Rounded to the nearest whole number, with halves going up: 12.5 shows as 13.
  loot_->setText(std::to_string(std::llround(total)));
}

void BattleHud::setMapName(const std::string& name) {
  mapName_->setText(name);
}

void BattleHud::showMapLine(bool shown) {
  mapName_->setVisible(shown);
  waves_->setVisible(shown);
}

void BattleHud::showLoot(bool shown) {
  lootPanel_->setVisible(shown);
  // Hiding the loot takes the wave label along, but showing it does not bring the label back;
  // showMapLine does that.
  if (!shown) waves_->setVisible(false);
}

void BattleHud::showBossBar(bool shown) {
  // This also changes fieldTop, which takes the whole top panel as its band while the boss bar is
  // visible.
  scene_->widget("pb_boss_hp")->setVisible(shown);
}

Vec2 BattleHud::lootPoint() const {
  const Size size = lootPanel_->contentSize();
  // Half the height serves for x as well, so the point keeps the same distance from the panel's
  // left edge however wide the panel is: (20, 20) for a panel 40 high.
  return lootPanel_->toWorld({size.height / 2, size.height / 2});
}

void BattleHud::fillOwner(Widget& panel, const Value& info) {
  panel.find<Text>("lblName")->setText(info["char_name"].text());
  panel.find<Text>("lblLevel")
      ->setText(scene_->texts().formatMsg("LEVEL_STRING", {info["level"].toInt()}));
  const auto& data = scene_->role().data();
  // Without content tables the frame and head cannot be looked up, so the name and level are set
  // but the pictures stay as they were.
  if (!data.content) return;
  const std::string frame = Portraits::frame(data, info["frame"].toInt());
  const std::string head = Portraits::head(data, info["head"].toInt());
  panel.find<ImageView>("imgFrame")->setPicture(frame);
  panel.find<ImageView>("imgIcon")->setPicture(head);
}

void BattleHud::showOwners(const Value& left, const Value& right) {
  Widget* leftPanel = scene_->widget("playerLeftPanel");
  Widget* rightPanel = scene_->widget("playerRightPanel");
  // One missing or empty record is enough to hide both panels.
  const bool both = left.isRecord() && !left.empty() && right.isRecord() && !right.empty();
  leftPanel->setVisible(both);
  rightPanel->setVisible(both);
  LayoutParams clock = timePanel_->layoutParams();
  if (both) {
    fillOwner(*leftPanel, left);
    fillOwner(*rightPanel, right);
    // The clock is placed either by its left inset or by its centre, so the rule not in use is
    // cleared in each branch.
    clock.left.reset();
    clock.centerX = 0;
    // The loot counter is hidden here but not shown again in the other branch; that is left to
    // showLoot.
    lootPanel_->setVisible(false);
  } else {
    clock.centerX.reset();
    clock.left = 14;
  }
  timePanel_->setLayoutParams(clock);
  timePanel_->applyLayout();
}

}  // namespace hm
