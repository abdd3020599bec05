/*
 * Plays the victory sequence and then answers the battle. onCreate starts the banner and jingle;
 * fill stores the parameters and chooses between stars first or loot at once. Either form of the
 * stars leads to showLoot when it ends, so the loot comes last. Flags make sure that the loot is
 * built once and the callback is called once, however often those steps are reached.
 */
#include "app/views/battle/BattleResultWinView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/GainedItemEntry.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleFx.h"
#include "app/views/battle/BattleLootIcons.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(BattleResultWinView);

namespace {

constexpr const char* kWinJingle = "music/effects/win.mp3";
constexpr float kLeaveAloneX = 480;
constexpr float kLeaveBesideX = 552;
// Seconds between the starts of two neighbouring stars.
constexpr double kStarStep = 0.25;

}  // namespace

void BattleResultWinView::onCreate() {
  createUILayer("battle/battleWinView");
  // The item serves as the template for the loot icons; showLoot puts visible copies beside it.
  widget("item")->setVisible(false);
  if (AudioEngine::exists() && app().soundOn(SoundKind::Music)) {
    AudioEngine::instance().playMusic(kWinJingle, false);
  }
  playBanner();
  onTap("btnClose", [this] { answer(false); });
  onTap("btnGoOn", [this] { answer(true); });
}

void BattleResultWinView::playBanner() {
  Widget* holder = widget("pnlWin");
  if (auto rig = BattleArt::effect("effects/win", 1.6f)) {
    rig->play("animation", false);
    holder->addChild(std::move(rig));
  } else {
    // Rays of light behind a golden word that bounces in.
    auto* rays = holder->add<GlowNode>(Color{255, 214, 120, 170}, 230, 0.2f);
    rays->setScale(0.2f, 0.1f);
    // The endless pulse is started from a call at the end of the growth, so it begins only once
    // the rays have their full size.
    rays->runAction(sequence(easeOut(scaleTo(0.35, 1.2f, 0.55f), 2), call([rays] {
                               rays->runAction(
                                   repeatForever(sequence(fadeTo(1.2, 120), fadeTo(1.2, 200))));
                             })));
  }
  auto word = std::make_unique<Label>(texts().tip("BATTLE_VICTORY"), 72, "Title");
  word->setTextColor({255, 220, 110, 255});
  word->setOutline({90, 44, 14, 255}, 4);
  word->setShadow({0, 0, 0, 140}, {0, -4});
  word->setAnchor({0.5f, 0.5f});
  word->setScale(2.2f);
  word->setOpacity(0);
  word->setPosition({0, -128});
  // The word is added whether the rig or the rays were used, at depth 2 so that it lies in front
  // of them.
  Label* placed = holder->addChild(std::move(word), 2);
  // Fading in and shrinking from 2.2 to 1 run side by side, so the word is fully opaque after 0.15
  // seconds while it is still bouncing.
  placed->runAction(spawn(fadeIn(0.15), bounceOut(scaleTo(0.45, 1))));
}

void BattleResultWinView::fill(BattleResultParams params) {
  params_ = std::move(params);
  const bool goon = params_.showGoonBtn;
  widget("btnGoOn")->setVisible(goon);
  Widget* leave = widget("btnClose");
  // Same rule as on the defeat window: x depends on whether a second button stands beside this
  // one.
  leave->setPosition({goon ? kLeaveBesideX : kLeaveAloneX, leave->position().y});
  const Value& data = params_.data;
  showDamage(data);
  // A stage's stars come with its last stage; before, the point holds none to show.
  if (data["ceng"].present() && data["star"].present() && data["star"].toInt() > 0) {
    playStars(data["star"].toInt());
  } else {
    showLoot();
  }
}

void BattleResultWinView::playStars(int stars) {
  Widget* holder = widget("pnlStars");
  // More than three stars count as three, which also keeps the clip name within star0 to star3.
  starsShown_ = std::clamp(stars, 0, 3);
  if (auto rig = BattleArt::effect("effects/star", 1)) {
    SkeletonNode* node = holder->addChild(std::move(rig));
    // The end handler is set before the clip starts. It puts the loot off to the next frame, so
    // the icons are not built from inside the animation's own notice.
    node->onEnd(node->lifetime(), [this](const ClipNotice&) { nextFrame([this] { showLoot(); }); });
    node->play("star" + std::to_string(starsShown_), false);
    return;
  }
  // Three stars drop into place one after another; those not earned stay dark.
  for (int i = 0; i < 3; ++i) {
    const bool earned = i < starsShown_;
    auto star = std::make_unique<Label>("★", i == 1 ? 88.f : 70.f, "Bold");
    star->setTextColor(earned ? Color{255, 214, 70, 255} : Color{90, 70, 60, 255});
    star->setOutline({80, 40, 10, 255}, 3);
    star->setAnchor({0.5f, 0.5f});
    // The stars stand at x -96, 0 and 96, the middle one larger and 14 higher.
    star->setPosition({(static_cast<float>(i) - 1) * 96, i == 1 ? 14.f : 0.f});
    star->setScale(3);
    star->setOpacity(0);
    Label* placed = holder->addChild(std::move(star), 1);
    // Star i waits i steps and lands 0.2 seconds later, at 0.2, 0.45 and 0.7. The ring is drawn on
    // landing, for earned stars only.
    placed->runAction(sequence(
        delay(kStarStep * i), spawn(fadeIn(0.1), easeIn(scaleTo(0.2, 1), 2)),
        call([holder, placed, earned] {
          if (earned) {
            fx::shockwave(*holder, placed->position(), Color{255, 230, 140, 255}, 70, 0.35);
          }
        })));
  }
  // Runs on the view itself: 3 steps of 0.25 plus 0.2 make 0.95 seconds, a quarter second after
  // the last star has landed.
  runAction(sequence(delay(kStarStep * 3 + 0.2), call([this] { showLoot(); })));
}

void BattleResultWinView::showLoot() {
  // Set on the first call and never cleared here, so a second call cannot add a second row of
  // icons.
  if (lootShown_) return;
  lootShown_ = true;
  const Value& data = params_.data;
  // A missing list and an empty one are treated alike: the whole panel goes, not just the icons.
  if (!data["item_list"].present() || data["item_list"].empty()) {
    widget("lootPanel")->setVisible(false);
    return;
  }
  std::vector<LootIcon> icons;
  for (const GainedItemEntry& entry : GainedItemEntry::listOf(data)) {
    icons.push_back({entry.url, entry.quality, std::to_string(entry.amount)});
  }
  Widget* templ = widget("item");
  Widget* panel = widget("lootPanel");
  const float width = panel->contentSize().width;
  const float iconWidth = templ->contentSize().width;
  const size_t n = icons.size();
  BattleLootIcons::fill(
      *templ, icons,
      [width, iconWidth, n, templ](size_t i) {
        // entryX gives the left edge, and half a width is added to get the centre that the icon is
        // placed by.
        return Vec2{BattleLootIcons::entryX(i, n, width, iconWidth) + iconWidth / 2,
                    templ->position().y};
      },
      0.1);
}

void BattleResultWinView::answer(bool goon) {
  if (!params_.callback || answered_) return;
  // Set before the callback runs, so a second tap, or a call that comes back here from within the
  // callback, is dropped.
  answered_ = true;
  Value reply = Value::record();
  // bOne3 is passed on just as it came, and goon is added only when wanted; a plain leave has no
  // such field rather than a false one.
  if (params_.data["bOne3"].present()) reply.set("bOne3", params_.data["bOne3"]);
  if (goon) reply.set("goon", true);
  // The local copy keeps the function alive through its own call, even if params_ is replaced
  // meanwhile.
  auto callback = params_.callback;
  callback(reply);
  close();
}

}  // namespace hm
