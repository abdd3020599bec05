/*
 * Plays the reveal of one hero as a chain of timed actions. `update` looks up the hero's facts,
 * fills the stars, name and attributes while their panel is still hidden, and starts the door; the
 * door's action later calls `explode`, which shows the panel, puts the figure on stage and brings
 * up the OK button. `skin_` carries the choice of figure and voice from `update` to that later
 * step. A hero without facts skips the chain and gets the button alone.
 */
#include "app/views/common/GetHeroView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(GetHeroView);

namespace {

constexpr double kDoorOpensAfter = 0.25;
constexpr double kDoorSeconds = 0.45;
// Counted from the moment the leaves start to move: the burst comes at 0.25 + 0.5 = 0.75 seconds,
// just after the leaves stop at 0.7 and while they fade until 0.9.
constexpr double kBurstAfter = 0.5;  // the moment the light bursts through the door
constexpr float kDoorTravel = 170;
constexpr const char* kWinClip = "win";
constexpr const char* kBeamsPicture = "images/popup/beams.png";
constexpr float kHeroGround = 80;

std::string rigOf(const std::string& skin) {
  return "heroes/" + skin;
}

bool resourceExists(const std::string& name) {
  return Director::instance().paths().exists(name);
}

}  // namespace

void GetHeroView::onCreate() {
  createUILayer("popup/getHeroView");
  onTap("btnOk", [this] {
    // The callback runs while this popup is still open.
    if (func_) func_(*this);
    close();
  });
}

void GetHeroView::onModalClose() {
  app().announceGuideEvent("GET_HERO_VIEW__CLOSE");
}

void GetHeroView::update(const Params& params) {
  heroId_ = params.id;
  func_ = params.func;
  auto* ok = widget<Button>("btnOk");
  ok->setVisible(false);
  const auto facts = heroFacts(role().data(), heroId_);
  if (!facts) {
    // Nothing to reveal: the player can still go on at once.
    widget("showPnl")->setVisible(false);
    ok->setVisible(true);
    return;
  }
  skin_ = facts->skin;
  widget("showPnl")->setVisible(false);
  showStars(facts->basicStar);
  widget<Text>("lblName")->setText(facts->name);
  showAttributes();
  openDoor();
}

void GetHeroView::showStars(int count) {
  auto* title = widget<ImageView>("imgTitle");
  auto* star = widget<ImageView>("img_hero_star");
  star->setVisible(false);
  // The stars divide `total` into `count + 1` equal gaps around the title's centre. Three stars
  // make a total of 150 and gaps of 37.5, so they stand at -37.5, 0 and +37.5 from the centre. A
  // count of 0 adds none.
  const float total = kStarWidth * static_cast<float>(count);
  const float x0 = title->contentSize().width / 2 - total / 2;
  for (int i = 1; i <= count; ++i) {
    auto clone = star->cloneWidget();
    clone->clearLayoutParams();
    clone->setVisible(true);
    clone->setPosition(x0 + total * static_cast<float>(i) / static_cast<float>(count + 1),
                       kStarsAt);
    title->addChild(std::move(clone), 4);
  }
}

// A fresh level-1 copy of the hero gives the four base values.
void GetHeroView::showAttributes() {
  const Hero hero(role(), {{"id", 0}, {"isNew", true}, {"level", 1}, {"hero_id", heroId_}});
  const Hero::Attributes values = hero.getAttribute();
  for (int id = 1; id <= 4; ++id) {
    // Values are read from index 1, and the cast drops the fraction: 12.9 shows as 12.
    widget<Text>("lblAttr" + std::to_string(id))
        ->setText(std::to_string(static_cast<int64_t>(values[static_cast<size_t>(id)])));
  }
}

// The two leaves swing apart; light bursts through the gap and the hero steps out.
void GetHeroView::openDoor() {
  auto* door = widget("pnl_doorSkeleton");
  auto* left = door->find<ImageView>("imgDoorLeft");
  auto* right = door->find<ImageView>("imgDoorRight");
  left->runAction(sequence(delay(kDoorOpensAfter),
                           easeOut(moveBy(kDoorSeconds, {-kDoorTravel, 0}), 2), fadeOut(0.2)));
  right->runAction(sequence(delay(kDoorOpensAfter),
                            easeOut(moveBy(kDoorSeconds, {kDoorTravel, 0}), 2), fadeOut(0.2)));
  door->runAction(sequence(delay(kDoorOpensAfter + kBurstAfter), call([this] { explode(); })));
}

void GetHeroView::explode() {
  widget("showPnl")->setVisible(true);
  showHero();
  app().announceGuideEvent("GET_HERO_VIEW_OPEN");
  widget<Button>("btnOk")->setVisible(true);
}

void GetHeroView::showHero() {
  auto* stage = widget("pnl_heroSkeleton");
  const Size size = stage->contentSize();
  auto* beams = stage->add<ImageView>(kBeamsPicture);
  beams->setPosition(size.width / 2, kHeroGround + 120);
  beams->setLocalZ(1);
  beams->runAction(repeatForever(rotateBy(8, 360)));

  std::unique_ptr<Node> figure;
  if (resourceExists("rigs/" + rigOf(skin_) + ".json")) {
    auto skeleton = std::make_unique<SkeletonNode>(rigOf(skin_));
    if (skeleton->hasClip(kWinClip)) skeleton->play(kWinClip, true);
    figure = std::move(skeleton);
  } else {
    auto portrait = std::make_unique<ImageView>("images/heros/" + skin_ + ".png");
    // The anchor puts the portrait's bottom edge on the ground line, so it grows from its feet.
    portrait->setAnchor({0.5f, 0});
    figure = std::move(portrait);
  }
  // This one skin starts at 0.8 of its size and at height -80, the others at 0.1 and +80; the same
  // action brings both to full size in half a second.
  const bool tall = skin_ == "Desperate";
  figure->setPosition(size.width / 2, tall ? -kHeroGround : kHeroGround);
  figure->setScale(tall ? 0.8f : 0.1f);
  figure->runAction(sequence(scaleTo(0.3, 1), scaleTo(0.1, 0.9f), scaleTo(0.1, 1)));
  stage->addChild(std::move(figure), 2);

  // The number is drawn even when effects are off or the file is missing; those cases only skip
  // the playing.
  const std::string voice =
      "music/voice/" + skin_ + "_" + std::to_string(app().random().between(1, 2)) + ".mp3";
  if (AudioEngine::exists() && app().soundOn(SoundKind::Effects) && resourceExists(voice)) {
    AudioEngine::instance().playEffect(voice);
  }
}

}  // namespace hm
