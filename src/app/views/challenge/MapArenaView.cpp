/*
 * Fills a horizontal list with one panel per player stage and sends the fight or the attempt
 * purchase for the stage picked. An update copies the reply's list into entries, ties them to map
 * points in match, sorts them by level cap and builds a panel for each, which fill and select then
 * draw. Entries and panels share one index, so a panel's tap handlers carry nothing but that
 * index. The service's replies come back through two listeners, which act on the entry selected
 * when the reply arrives, not on one named in it.
 */
#include "app/views/challenge/MapArenaView.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/BreathingAction.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/challenge/GladiatorArenaView.h"
#include "app/views/common/ItemIcon.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapArenaView);

namespace {
// The panel pattern has to carry lootItem1 up to this number, as fill looks each of them up and
// uses it.
constexpr int kLootSlots = 2;
constexpr double kScrollSeconds = 0.3;
constexpr int kChallengePoint = 7;
}  // namespace

void MapArenaView::onCreate() {
  createUILayer("challenge/mapArenaView");
  initTopPanel();
  // The list's panels are copies of this one; the list empties itself on each update, so the
  // pattern lives outside it.
  Widget* pattern = widget("pnlItem");
  // The pattern also supplies the panel width that update lays out by and scroll pages by.
  itemPattern_ = pattern->cloneWidget();
  pattern->removeFromParent();
  onTap("btnChallenge", [this] { fight(); });
  onTap("btnTroop", [this] { app().showModal("TroopView", Value{{"troop_idx", 2}}); });
  BreathingAction::make(widget("btnPrev"), ArrowSide::Left);
  BreathingAction::make(widget("btnNext"), ArrowSide::Right);
  // Dragged or paged, the arrows follow where the list stands.
  widget<ScrollView>("svList")->onScroll([this](ScrollView& list) { showArrows(list.offset().x); });
  onTap("btnNext", [this] { scroll(true); });
  onTap("btnPrev", [this] { scroll(false); });
}

void MapArenaView::update(const Value& data) {
  if (!data["data"].present()) return;
  // A service already held is passed on again; the other overload keeps the first one it was
  // given, along with the listeners on it.
  Params params{.data = data["data"],
                .proxy = proxy_ ? proxy_ : app().createProxy<ChallengeProxy>(),
                .window = data["window"].text()};
  if (data["window_list"].isList()) params.windowList = data["window_list"];
  update(params);
}

void MapArenaView::update(const Params& params) {
  // Tested before anything is stored, so a call without a service leaves the previous params and
  // entries as they were.
  if (!params.proxy) return;
  params_ = params;
  // The listeners go in once, with the first service. Later updates replace the data but add no
  // second set, which would book a purchase twice.
  if (!proxy_) {
    proxy_ = params.proxy;
    listen(proxy_, [this](const ChallengeFightSuccess& fight) {
      // The list may have been refilled shorter, or be empty, since the request went out.
      if (selected_ >= entries_.size()) return;
      const Entry& entry = entries_[selected_];
      challenge::enterBattle(
          *this, params_.window.empty() ? "mainView" : params_.window,
          BattleType::GladiatorChallengePlayer, fight.retval,
          Value{{"catalog", entry.mapCatalog},
                {"mapid", entry.mapId},
                {"sort", entry.stage["sort"]},
                {"window_list", Value::list({Value{{"window", "MainMapView"}}})}});
    });
    listen(proxy_, [this](const ChallengeAddTimesSuccess&) {
      if (selected_ >= entries_.size()) return;
      // The purchase is booked here without asking for the list again: one used attempt is handed
      // back and one more counts as bought. From 3 used and 0 bought it goes to 2 used and 1
      // bought, so fill shows 1/3 and hides the add button.
      entries_[selected_].times -= 1;
      entries_[selected_].useTimes += 1;
      fill(selected_);
      select(selected_);
    });
  }
  std::vector<Entry> entries;
  for (const Value& stage : params_.data["list"].items()) entries.push_back(Entry{.stage = stage});
  // Has to run before the sort, because the tables number the entries by their place in the reply.
  // An effect of 2 means the second entry received, wherever its level cap puts it afterwards.
  match(entries);
  // Stable, so stages with the same cap keep the order of the reply.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.stage["level_max"].integer() < b.stage["level_max"].integer();
  });
  entries_ = std::move(entries);

  auto* list = widget<ScrollView>("svList");
  // Entry::panel is a bare pointer into this list. The old entries were replaced just above, so
  // none is left pointing at a panel removed here.
  list->content().removeAllChildren();
  const float width = itemPattern_->contentSize().width;
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<Widget> copy = itemPattern_->cloneWidget();
    copy->clearLayoutParams();
    copy->setVisible(true);
    copy->setName("pnlItem" + std::to_string(i + 1));
    // With this anchor x is the panel's left edge: at a width of 200 the panels start at 0, 200
    // and 400.
    copy->setAnchor({0, 0});
    copy->setPosition(width * static_cast<float>(i), 0);
    copy->onTap([this, i] { select(i); });
    copy->find<Widget>("btnAdd")->onTap([this, i] { buy(i); });
    // Taken before the move below, which leaves `copy` empty; fill then draws through this
    // pointer.
    entries_[i].panel = copy.get();
    list->content().addChild(std::move(copy));
    fill(i);
  }
  list->setInnerSize({width * static_cast<float>(entries_.size()), list->contentSize().height});
  // Back to the first page. The offset is 0 at the left end and grows negative towards the right.
  list->setOffset({0, list->offset().y});
  // On an empty list this does no more than disable the fight button.
  select(0);
  showArrows(0);
}

// Each reached region's challenge point names, by its row's `effect`, the entry of the list
// (as received) that is its player stage.
void MapArenaView::match(std::vector<Entry>& entries) {
  // Two passes share the work: the first covers the regions of the tables and sets just the
  // entry's region, the second covers the regions the player has and adds the point's ids and
  // attempt counts. Only the second makes an entry matched.
  const MapTables& maps = role().data().content->maps();
  // Every region's arena point names its entry the same way, reached or not, so an entry out
  // of reach can name the region that opens it.
  for (const MapCatalogRow& region : maps.regions()) {
    const std::vector<MapPointRow>* points = maps.pointsOf(region.catalog);
    if (!points) continue;
    for (const MapPointRow& point : *points) {
      if (point.type != MapObjectType::Arena) continue;
      // Effects count from 1, so 0, which is also the fallback, and numbers past the end name no
      // entry. With 5 entries, 5 is the last and 6 is dropped.
      const int64_t effect = toInteger(point.effect, 0);
      if (effect >= 1 && static_cast<size_t>(effect) <= entries.size())
        entries[static_cast<size_t>(effect - 1)].region = region.catalog;
      // Only the region's first arena point counts, even when its effect named no entry.
      break;
    }
  }
  for (MapData& region : role().getMapList()) {
    MapItemData* point = region.getItemByType(kChallengePoint);
    if (!point) continue;
    const MapPointRow* row = maps.point(point->getCatalog(), point->getId());
    if (!row) continue;
    const int64_t effect = toInteger(row->effect, 0);
    if (effect < 1 || static_cast<size_t>(effect) > entries.size()) continue;
    // A reference to the point's own record: fillPoint works on it first, and the two counts below
    // are read from it afterwards.
    Value& record = point->mutableRecord();
    GladiatorArenaView::fillPoint(record);
    Entry& entry = entries[static_cast<size_t>(effect - 1)];
    // Raised to 0 before the cast, since a negative number would turn into a huge unsigned index.
    const auto sort = static_cast<size_t>(std::max<int64_t>(0, entry.stage["sort"].integer()));
    entry.mapCatalog = point->getCatalog();
    entry.mapId = point->getId();
    // `data` holds the used attempts and `data2` the bought ones, each as a text with a number per
    // stage, picked by the stage's `sort`.
    entry.times = GladiatorArenaView::numberAt(record["data"].text(), sort);
    entry.useTimes = GladiatorArenaView::numberAt(record["data2"].text(), sort);
  }
}

// Redraws one panel in place, so a purchase needs no rebuild of the list. The entry's panel must
// be set already.
void MapArenaView::fill(size_t index) {
  Entry& entry = entries_[index];
  Widget& panel = *entry.panel;
  // Kept within the 11 title pictures: id 0 takes picture 1 and id 14 takes picture 11.
  const int64_t title = std::clamp<int64_t>(entry.stage["id"].integer(), 1, kTitles);
  panel.find<ImageView>("imgTitle")
      ->setPicture("images/challenge/arena_title_" + std::to_string(title) + ".png");
  auto* add = panel.find<Widget>("btnAdd");
  // Hidden first, since only a matched entry with no attempts left brings it back further down.
  add->setVisible(false);
  auto* times = panel.find<Text>("lblTimes");
  panel.find<Widget>("lblTimesTitle")->setVisible(entry.matched());
  times->setVisible(entry.matched());
  auto* notReached = panel.find<Text>("lblNotReached");
  notReached->setVisible(!entry.matched());
  if (const MapCatalogRow* region = role().data().content->maps().region(entry.region))
    notReached->setText(texts().formatMsg("ARENA_REACH_REGION", {region->name}));
  if (entry.matched()) {
    // 1 attempt used shows 2/3; 3 or more show 0/3 and bring up the add button. The label stops at
    // 0 even when `left` is negative.
    const int64_t left = kAttempts - entry.times;
    times->setText(std::to_string(std::max<int64_t>(0, left)) + "/" + std::to_string(kAttempts));
    add->setVisible(left <= 0);
  }
  std::vector<RewardEntry> loot = config().itemStrToList(entry.stage["show_loots"].text());
  // Slot names count from 1 and the loot from 0. A slot without loot is hidden, and loot past the
  // last slot is not shown.
  for (int i = 1; i <= kLootSlots; ++i) {
    auto* slot = panel.find<ImageView>("lootItem" + std::to_string(i));
    const auto at = static_cast<size_t>(i - 1);
    slot->setVisible(at < loot.size());
    if (at < loot.size()) ItemIcon::bind(*this, *slot, loot[at]);
  }
  challenge::showHead(*this, panel.find<ImageView>("imgIcon"), entry.stage["head"].integer());
  challenge::showFrame(*this, panel.find<ImageView>("imgFrame"), entry.stage["frame"].integer());
  panel.find<Text>("lblName")->setText(entry.stage["sort_name"].text());
  panel.find<Text>("lblLevel")
      ->setText(texts().formatMsg("LEVEL_STRING", {entry.stage["level"].toInt()}));
  panel.find<Text>("lblPlayer")->setText(entry.stage["player_name"].text());
  const int64_t levelMax = entry.stage["level_max"].integer();
  panel.find<Text>("lblLevelMax")->setText(texts().tip("LEVEL_LIMIT") + std::to_string(levelMax));
  // Locked strictly above the cap: with a cap of 30, level 30 sees no lock and level 31 does.
  panel.find<Widget>("pnlLock")->setVisible(role().getLevel() > levelMax);
  panel.find<Text>("lblLock")->setText(texts().formatMsg("CHALLENGE_CONDITION_1", {levelMax}));
}

void MapArenaView::select(size_t index) {
  // Happens with index 0 on an empty list. selected_ keeps its old value then, which is why its
  // other users compare it with the size of entries_ first.
  if (index >= entries_.size()) {
    widget<Button>("btnChallenge")->setEnabled(false);
    return;
  }
  // The old mark is cleared before the new one is set, so selecting the same index again ends with
  // the mark visible. The bounds test covers a former selection that lies past the end of a list
  // refilled shorter.
  if (selected_ < entries_.size())
    entries_[selected_].panel->find<Widget>("imgSelect")->setVisible(false);
  selected_ = index;
  const Entry& entry = entries_[index];
  entry.panel->find<Widget>("imgSelect")->setVisible(true);
  widget<Text>("lblAmount")->setText(std::to_string(entry.stage["action_point"].integer()));
  // An unmatched entry has no region and point id to send, so it can be looked at but not fought.
  widget<Button>("btnChallenge")->setEnabled(entry.matched());
}

void MapArenaView::fight() {
  if (selected_ >= entries_.size() || !entries_[selected_].matched()) return;
  const Entry& entry = entries_[selected_];
  // Only sends; the battle starts in the ChallengeFightSuccess listener set up in update.
  proxy_->fight(entry.mapCatalog, entry.mapId, entry.stage["sort"].integer(),
                widget("btnChallenge"));
}

void MapArenaView::buy(size_t index) {
  if (index >= entries_.size() || !entries_[index].matched()) return;
  // The listener books a purchase on the selected entry, so the entry being paid for has to be the
  // selected one before the request goes out.
  select(index);
  const Entry& entry = entries_[index];
  const auto& shops = role().data().content->shops();
  const VipDataRow* vip = shops.vipLevel(static_cast<int>(role().getVip()));
  // Looked up by the number of the purchase to come: with 2 already bought, the third row. Without
  // a row the cost is shown as 0.
  const BuyPriceRow* price = shops.buyPrice(static_cast<int>(entry.useTimes + 1));
  const int64_t cost = price ? price->buy_challenge : 0;
  // An allowance of 5 with 2 bought leaves 3; an allowance already exceeded, or a missing VIP row,
  // gives 0.
  const int64_t left = vip ? std::max<int64_t>(0, vip->buy_challenge - entry.useTimes) : 0;
  // The ids are copied out because the callback runs after this method has returned, while `entry`
  // refers into entries_, which an update replaces.
  const int catalog = entry.mapCatalog;
  const int mapId = entry.mapId;
  const int64_t sort = entry.stage["sort"].integer();
  Widget* add = entry.panel->find<Widget>("btnAdd");
  app().showAlert({.text = texts().formatMsg("ARENA_ADD_TIMES", {cost, left}),
                   .callback = [this, catalog, mapId, sort, add](bool ok) {
                     if (ok) proxy_->addTimes(catalog, mapId, sort, add);
                   }});
}

// The arrows move the list by a page of three; with no more than a page there is nothing to
// scroll and no arrow shows.
void MapArenaView::scroll(bool next) {
  auto* list = widget<ScrollView>("svList");
  const float page = itemPattern_->contentSize().width * kInView;
  // The offset runs from 0 down to the view's width minus the content's. With a view of 600 and
  // seven panels of 200 the limit is -800: paging on from 0 gives -600, then -800 instead of
  // -1200. The min keeps the limit from turning positive when the panels do not fill the view, as
  // std::clamp needs a lower bound no greater than the upper.
  const float limit =
      std::min(0.0f, list->contentSize().width - list->content().contentSize().width);
  const float x = std::clamp(list->offset().x + (next ? -page : page), limit, 0.0f);
  list->setOffset({x, list->offset().y}, kScrollSeconds);
  showArrows(x);
}

void MapArenaView::showArrows(float x) {
  auto* list = widget<ScrollView>("svList");
  const float limit = list->contentSize().width - list->content().contentSize().width;
  const bool scrolls = entries_.size() > static_cast<size_t>(kInView);
  // In an example with a limit of -800, offset 0 shows just the next arrow, -600 shows both and
  // -800 just the previous one.
  widget("btnPrev")->setVisible(scrolls && x < 0);
  widget("btnNext")->setVisible(scrolls && x > limit);
}

}  // namespace hm
