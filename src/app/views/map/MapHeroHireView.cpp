/*
 * Shows a recruit point's hero, the prestige gathered there and the items the next recruiting step
 * asks for, and sends the recruit command. The point's table row leads to a chain of steps, and
 * its stored prestige, measured against the profile's thresholds, picks the step. Nothing of this
 * is cached: each drawing method looks up chain and prestige again, so redrawing after a reply is
 * enough to show the new state. Past the last step the needs and the send button are hidden.
 */
#include "app/views/map/MapHeroHireView.h"

#include <algorithm>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Item.h"
#include "app/models/MapData.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/common/ItemIcon.h"
#include "base/Random.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapHeroHireView);

namespace {

constexpr float kFigureScale = 1.5f;

constexpr size_t kGreetings = 0;  // dialogue1 to dialogue3
constexpr size_t kThanks = 3;     // dialogue4 to dialogue6
constexpr float kNeedGap = 5;
constexpr int kFull = 100;
constexpr float kHeroScale = 2;

}  // namespace

// The level is the place, counted from 1, of the first threshold above the prestige. With 100,
// 300, 600 and a prestige of 100, the first is reached, so the level is 2 and `threshold` 300. A
// result of 0 means no such level, and `threshold` is then left unwritten.
int MapHeroHireView::prestigeLevel(const std::vector<int>& thresholds, int64_t prestige,
                                   int* threshold) {
  for (size_t i = 0; i < thresholds.size(); ++i) {
    // A threshold of 0 or less ends the list, even if more rows follow.
    if (thresholds[i] <= 0) return 0;
    if (thresholds[i] > prestige) {
      *threshold = thresholds[i];
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

int MapHeroHireView::percentOf(int64_t prestige, int threshold) {
  if (threshold <= 0) return kFull;
  // Rounds down and stays within 0 to 100: 299 of 300 gives 99, and 450 of 300 gives 100 instead
  // of 150.
  return static_cast<int>(std::clamp<int64_t>(prestige * kFull / threshold, 0, kFull));
}

void MapHeroHireView::onCreate() {
  createUILayer("map/mapHeroHire");
  widget("imgItem")->setVisible(false);
  widget<ProgressBar>("pbBack")->setPercent(100);
  onTap("btnClose", [this] { close(); });
  onTap("btnSend", [this] {
    // The button works from onCreate() on, but the service only comes with update(), so a tap
    // before that does nothing.
    if (proxy_) proxy_->recruit(catalog_, mapId_, widget("btnSend"));
  });
}

void MapHeroHireView::update(const Params& params) {
  // Later updates change the point but not the service, which also keeps the reply from being
  // subscribed to twice.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
    listen(proxy_, [this](const MapRecruit& event) {
      drawLevel();
      if (event.retval["loot"].present()) app().showModal("GetItemsListView", event.retval);
      say(kThanks);
    });
  }
  mapId_ = params.mapId;
  catalog_ = params.catalog;
  drawLevel();
  drawHero();
  say(kGreetings);
}

int64_t MapHeroHireView::prestige() const {
  const MapData* region = role().getMapByCatalog(catalog_);
  const MapItemData* point = region ? region->getItemById(mapId_) : nullptr;
  // The prestige is kept as text in the point's data; a missing region or point, text that is no
  // number and a negative value all count as 0.
  return point ? std::max<int64_t>(0, toInteger(point->getData().text(), 0)) : 0;
}

const std::vector<RecruitStepRow>* MapHeroHireView::chain() const {
  const MapTables& maps = role().data().content->maps();
  const MapPointRow* row = maps.point(catalog_, mapId_);
  if (row == nullptr) return nullptr;
  // The first entry of `effect` is the chain's number, counted from 1: "3,5" selects
  // recruits()[2]. Text that is no number becomes 0 and fails the range check below.
  const auto id = toInteger(split(row->effect, ',').front(), 0);
  if (id < 1 || id > static_cast<int64_t>(maps.recruits().size())) return nullptr;
  return &maps.recruits()[static_cast<size_t>(id - 1)];
}

void MapHeroHireView::drawLevel() {
  const auto* steps = chain();
  std::vector<int> thresholds;
  for (const ExpRow& row : role().data().content->profile().exps()) {
    thresholds.push_back(row.prestige);
  }
  const int64_t p = prestige();
  int threshold = 0;
  int level = prestigeLevel(thresholds, p, &threshold);
  // A step exists only for levels 1 to the chain's length. Since level is above 0 here,
  // prestigeLevel() has also written the threshold that the bar uses.
  const bool open = steps != nullptr && level > 0 && level <= static_cast<int>(steps->size());
  // With every step of a five-step chain done, the label shows level 6; without a chain it shows
  // level 1.
  if (!open) level = steps ? static_cast<int>(steps->size()) + 1 : 1;
  widget<Text>("lblLevel")
      ->setText(texts().tip("PRESTIGE_LEVEL") + ":" +
                texts().listItem(TextTable::Msg, "RENOWN_LEVEL", static_cast<size_t>(level)));
  const RecruitStepRow* step = open ? &(*steps)[static_cast<size_t>(level - 1)] : nullptr;
  // A step with no minimum prestige has nothing to count towards, so the bar is drawn full with
  // "100%".
  const bool bar = step != nullptr && step->prestige_min > 0;
  widget<ProgressBar>("pbExp")->setPercent(
      static_cast<float>(bar ? percentOf(p, threshold) : kFull));
  widget<Text>("lblExp")->setText(bar ? std::to_string(p) + "/" + std::to_string(threshold)
                                      : "100%");
  for (const char* name : {"lblReqText", "pnlNeeds", "btnSend"}) widget(name)->setVisible(open);
  if (step != nullptr) drawNeeds(*step);
}

void MapHeroHireView::drawNeeds(const RecruitStepRow& step) {
  Node* needs = widget("pnlNeeds");
  const Node* templ = needs->find("imgItem");
  for (const auto& child : needs->children()) {
    if (child.get() != templ) child->removeFromParent();
  }
  const Size size = templ->contentSize();
  float x = size.width;
  for (RewardEntry& entry : config().itemStrToList(step.req_items)) {
    auto* copy = static_cast<ImageView*>(needs->addChild(templ->clone()));
    // The template was hidden in onCreate(), so its copy has to be made visible.
    copy->setVisible(true);
    copy->setPosition({x, size.height});
    // Read before ItemIcon::bind gets the entry, so the label does not depend on what bind does
    // with it. The label is then set after bind, so that owned/asked is what stays.
    const int64_t asked = entry.amount;
    ItemIcon::bind(*this, *copy, entry);
    const Item* owned = role().getItemById(entry.itemId);
    copy->find<Text>("lblAmount")
        ->setText(std::to_string(owned ? owned->getAmount() : 0) + "/" + std::to_string(asked));
    x += size.width + kNeedGap;
  }
}

void MapHeroHireView::drawHero() {
  const auto* steps = chain();
  Node* place = widget("imgHero");
  // Cleared before the checks, so a point without a chain or a known hero does not keep the last
  // hero's figure.
  place->removeAllChildren();
  if (steps == nullptr || steps->empty()) return;
  const HeroRow* hero = role().data().heroes->hero(steps->front().hero);
  if (hero == nullptr) return;
  const std::string rig = "heroes/" + hero->getSkin();
  if (Director::instance().paths().exists("rigs/" + rig + ".json")) {
    // The hero stands on the panel's floor, breathing.
    auto* figure = place->addChild(std::make_unique<SkeletonNode>(rig, kFigureScale));
    figure->play("stand", true);
    figure->setPosition({place->contentSize().width / 2, 0});
  } else {
    // A plain picture has no floor to stand on, so it is centred in the panel.
    auto* figure = place->add<ImageView>("images/heros/" + hero->getSkin() + ".png");
    figure->setPosition({place->contentSize().width / 2, place->contentSize().height / 2});
    figure->setScale(kHeroScale);
  }
  widget<Text>("lblName")->setText(steps->front().desc);
}

void MapHeroHireView::say(size_t first) {
  const auto* steps = chain();
  if (steps == nullptr || steps->empty()) return;
  const auto pick = static_cast<size_t>(app().random().between(0, 2));
  // `first` must be 0 or 3, the start of a group of three lines: kThanks with a pick of 2 reads
  // dialogue[5], the last of its group.
  widget<Text>("lblText")->setText(steps->front().dialogue[first + pick]);
}

}  // namespace hm
