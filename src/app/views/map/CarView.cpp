/*
 * Shows the car's level, bonuses and upgrade costs, and sends upgrade requests through the car
 * proxy. The role record is the source of truth: show reads the level from it, picks the matching
 * table row and fills either the level or the stage panel. Button taps only send requests; the
 * screen changes when the proxy reports success and show runs again. shownLevel_ and shownIcon_
 * remember what is on display, so unchanged parts are not rebuilt or announced again.
 */
#include "app/views/map/CarView.h"

#include <algorithm>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Item.h"
#include "app/models/Role.h"
#include "app/proxys/map/CarProxy.h"
#include "app/views/map/MapCarFigure.h"
#include "base/Strings.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(CarView);

namespace {

constexpr int kLevelStep = 1;
constexpr int kPercentType = 2;
constexpr int64_t kDay = 86400;
constexpr Color kShort{229, 73, 60, 255};
constexpr Color kEnough{255, 197, 37, 255};
constexpr Color kBonusName{255, 197, 38, 255};
constexpr Color kFlyGreen{110, 230, 90, 255};
constexpr float kBonusWidth = 180;
constexpr float kBonusSpacing = 12;
constexpr float kBonusSize = 18;
constexpr float kCarScale = 3;
constexpr const char* kUpSmall = "map/player/levelUp/up_small";
constexpr const char* kUpBig = "map/player/levelUp/up_big";

std::vector<std::string> valuesOf(const CarRow& row) {
  return splitWords(row.effect);
}

}  // namespace

// Hours are not padded and may pass 24, while minutes and seconds take two digits: 3725 seconds
// give "1:02:05". A negative time counts as zero.
std::string CarView::countdown(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  const int64_t rest = seconds % 60;
  const auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(hours) + ":" + two(minutes) + ":" + two(rest);
}

// Whole percent, rounded down and held within 0 to 100: 45 of 200 gives 22. A meter of zero or
// less gives 0 and so avoids a division by zero.
int CarView::blessingPercent(int64_t blessing, int64_t meter) {
  if (meter <= 0) return 0;
  return static_cast<int>(std::clamp<int64_t>(blessing * 100 / meter, 0, 100));
}

void CarView::onCreate() {
  createUILayer("map/carView");
  initTopPanel();
  widget<ProgressBar>("pbBack")->setPercent(100);
  onTap("btnClose", [this] { close(); });
  onTap("btnUpgrade", [this] {
    // The proxy arrives with update, so a tap before that does nothing.
    if (proxy_ && !upgradeBlocked()) proxy_->up_level(widget("btnUpgrade"));
  });
  onTap("btnRecreate", [this] {
    const CarRow* row = role().data().content->maps().carLevel(role().record()["car"].toInt());
    if (!proxy_ || row == nullptr) return;
    // The same comparison as in showStageStep, so the payment sent matches the price and icon on
    // the panel: material when there is enough of it, diamonds otherwise.
    const bool short_ = owned(CarProxy::kStageMaterial) < row->items2;
    proxy_->up_stage(widget("btnRecreate"),
                     short_ ? CarProxy::Payment::Diamonds : CarProxy::Payment::Material);
  });
  every(1, [this] { refreshCountdown(); });
}

void CarView::update(const Params& params) {
  // Only the first proxy is taken and listened to. Later updates skip this block, which keeps one
  // success event from refreshing and animating twice.
  if (params.proxy && !proxy_) {
    proxy_ = params.proxy;
    hold(proxy_);
    listen(proxy_, [this](const CarUpLevelSuccess&) {
      show(true);
      playLevelUp(false);
    });
    listen(proxy_, [this](const CarUpStageSuccess& done) {
      // show has to come before the animation: a new icon makes showCar empty the panel, and a
      // glow added earlier would be removed with the old car.
      show(true);
      // The event alone does not mean the stage went up. The panel is refreshed in either case,
      // for instance for the new blessing, but the big animation plays only when bOk is 1.
      if (done.retval["bOk"].toInt() == 1) playLevelUp(true);
    });
  }
  show(false);
}

int64_t CarView::owned(int item) const {
  const Item* stack = role().getItemById(item);
  return stack ? stack->getAmount() : 0;
}

void CarView::show(bool effects) {
  const MapTables& maps = role().data().content->maps();
  const int level = role().record()["car"].toInt();
  const CarRow* row = maps.carLevel(level);
  if (row == nullptr) return;
  // A shownLevel_ of 0 means nothing has been shown yet, so opening the screen announces no gains.
  // The old level is needed to look up the earlier row and is therefore overwritten last.
  if (level != shownLevel_) {
    showCar(*row);
    const CarRow* before = maps.carLevel(shownLevel_);
    if (shownLevel_ != 0 && effects && before != nullptr) flyChanges(*row, *before);
    shownLevel_ = level;
  }
  widget("infoItem1")
      ->find<Text>("lblAmount")
      ->setText(std::to_string(owned(CarProxy::kLevelMaterial)));
  widget("infoItem2")
      ->find<Text>("lblAmount")
      ->setText(std::to_string(owned(CarProxy::kStageMaterial)));
  if (row->type == kLevelStep) {
    showLevelStep(*row);
  } else {
    showStageStep(*row);
  }
  widget<Text>("lblLevel")->setText(texts().formatTip("CAR_LEVEL", {level}));
  for (const char* name : {"lblNow", "lblNew"}) {
    Node* label = widget(name);
    // The bonus text is a named child of its label and is built anew on each call. Without this
    // removal the new text would lie over the old one.
    if (Node* old = label->child("bonus")) old->removeFromParent();
  }
  const auto place = [this](const char* name, std::unique_ptr<RichText> text) {
    Node* label = widget(name);
    text->setName("bonus");
    text->setAnchor({0, 1});
    text->setPosition({0, -10});
    label->addChild(std::move(text));
  };
  place("lblNow", bonusText(*row));
  // When the table has no row for the next level, lblNew is left without a bonus text.
  if (const CarRow* next = maps.carLevel(level + 1)) place("lblNew", bonusText(*next));
}

void CarView::showCar(const CarRow& row) {
  // Levels that share an icon keep the figure already standing in the panel.
  if (row.icon == shownIcon_) return;
  shownIcon_ = row.icon;
  Node* place = widget("pnlImage");
  place->removeAllChildren();
  auto* car = place->addChild(MapCarFigure::make(row.icon, kCarScale));
  car->setName("car");
  car->setPosition({place->contentSize().width / 2, place->contentSize().height / 4});
}

// Values are matched by position with each other and with the attribute texts. If the old row
// reads 10 and 20 and the new one 12 and 20, only the first attribute flies up, with a gain of 2.
// A value the old row lacks counts as 0, so its full amount is shown.
void CarView::flyChanges(const CarRow& now, const CarRow& before) {
  const std::vector<std::string> after = valuesOf(now);
  const std::vector<std::string> was = valuesOf(before);
  const Value& attributes = texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  std::vector<FlyText> lines;
  for (size_t i = 0; i < after.size(); ++i) {
    const int64_t gain = toInteger(after[i], 0) - (i < was.size() ? toInteger(was[i], 0) : 0);
    if (gain == 0) continue;
    const Value& attribute = attributes[i];
    std::string line = attribute["str"].text() + ":" + std::to_string(gain);
    if (attribute["type"].toInt() == kPercentType) line += "%";
    lines.push_back({std::move(line), kFlyGreen});
  }
  if (lines.empty()) return;
  Node* place = widget("pnlImage");
  app().showFlyText(
      lines, place->toWorld({place->contentSize().width / 2, place->contentSize().height / 2}));
}

// Too little material disables the button and turns its title and arrow to the warning look;
// exactly items1 is enough.
void CarView::showLevelStep(const CarRow& row) {
  widget("pnlCatalog1")->setVisible(true);
  widget("pnlCatalog2")->setVisible(false);
  widget("pnlCatalog1")->find<Text>("lblNeeds")->setText(std::to_string(row.items1));
  const bool enough = owned(CarProxy::kLevelMaterial) >= row.items1;
  auto* button = widget<Button>("btnUpgrade");
  button->setEnabled(enough);
  button->setTitleColor(enough ? kEnough : kShort);
  widget<ImageView>("imgUp")->setPicture(enough ? "images/map/car_level_up_arrow_yellow.png"
                                                : "images/map/car_level_up_arrow_red.png");
}

void CarView::showStageStep(const CarRow& row) {
  widget("pnlCatalog1")->setVisible(false);
  Node* stage = widget("pnlCatalog2");
  stage->setVisible(true);
  // When the material falls short, the panel shows the whole price in diamonds from row.stone, not
  // the price of the missing pieces.
  const bool short_ = owned(CarProxy::kStageMaterial) < row.items2;
  stage->find<Text>("lblNeeds")->setText(std::to_string(short_ ? row.stone : row.items2));
  stage->find<ImageView>("imgItem")->setPicture(short_ ? "images/ui/icon_diamond.png"
                                                       : "images/map/icon_car_2.png");
  const int64_t blessing = role().record()["blessing"].integer();
  stage->find<Text>("lblExp")->setText(std::to_string(blessing) + "/" +
                                       std::to_string(row.max_blessing));
  stage->find<ProgressBar>("pbExp")->setPercent(
      static_cast<float>(blessingPercent(blessing, row.max_blessing)));
  refreshCountdown();
}

// Builds one line per value in the row's effect list, with the name taken from the attribute text
// at the same index. The order of that list therefore decides which name a number gets.
std::unique_ptr<RichText> CarView::bonusText(const CarRow& row) const {
  auto text = std::make_unique<RichText>();
  text->setFixedWidth(kBonusWidth);
  text->setLineSpacing(kBonusSpacing);
  const Value& attributes = texts().entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ");
  const std::string add = texts().tip("ADD");
  const std::vector<std::string> values = valuesOf(row);
  for (size_t i = 0; i < values.size(); ++i) {
    text->addText(
        {.text = attributes[i]["str"].text() + add + " ", .color = kBonusName, .size = kBonusSize});
    text->addText({.text = values[i], .color = Color::white(), .size = kBonusSize});
    text->addBreak();
  }
  return text;
}

void CarView::refreshCountdown() {
  const ServerClock& clock = config().clock();
  // Counts down to the end of the server's day, not the device's. An hour after dayStart, 82800
  // seconds remain and the label reads "23:00:00".
  widget("pnlCatalog2")
      ->find<Text>("lblRemainTime")
      ->setText(countdown(clock.dayStart() + kDay - clock.now()));
}

// Level-up animations queue up; each end removes the oldest, and a refit's big one keeps the
// upgrade button blocked until it ends.
void CarView::playLevelUp(bool big) {
  // Without a car figure there is nothing to place the glow on, and the call ends before the
  // counter is touched.
  Node* car = widget("pnlImage")->child("car");
  if (car == nullptr) return;
  constexpr int kGlowZ = 5;
  constexpr float kGlowUp = 60;
  auto* glow =
      car->parent()->addChild(std::make_unique<SkeletonNode>(big ? kUpBig : kUpSmall), kGlowZ);
  glow->setPosition({car->position().x, car->position().y + kGlowUp});
  // A counter rather than a flag, since a second big animation may start before the first has
  // ended.
  if (big) ++bigAnimations_;
  glow->onEnd(glow->lifetime(), [this, glow, big](const ClipNotice&) {
    // The node is removed a frame later, so it is not destroyed inside its own end callback. Each
    // callback holds its own glow and takes back only the count that glow added.
    nextFrame([this, glow, big] {
      glow->removeFromParent();
      if (big) --bigAnimations_;
    });
  });
  glow->play("animation", false);
}

}  // namespace hm
