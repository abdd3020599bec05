/*
 * Builds one panel per stage from the map answer, keeps the stages in a vector, and redraws single
 * panels as sweeps and purchases succeed. Control enters through either `update`: the one taking a
 * `Value` unpacks the data or first asks the proxy for the map, and both ways end in the `Params`
 * one, which rebuilds every stage. Taps then work by index into `stages_`, with `selected_`
 * deciding which stage is fought or swept. Requests go out through the proxy, and their results
 * come back as events, which change the counters or open the battle. Until the first full `update`
 * there is no proxy and no stage, so the button handlers check the index first.
 */
#include "app/views/challenge/GladiatorArenaView.h"

#include "app/frame/AppBase.h"
#include "app/frame/BreathingAction.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/views/challenge/ChallengeScreens.h"
#include "app/views/challenge/SweepView.h"
#include "app/views/common/ItemIcon.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(GladiatorArenaView);

namespace {

constexpr const char* kTenZeros = "0 0 0 0 0 0 0 0 0 0";
constexpr int kLootSlots = 2;
constexpr double kScrollSeconds = 0.3;

}  // namespace

// Repairs the record in place so that later reads find number strings. A "data" of "0" is left
// alone, while "star" and "data2" treat it as blank. With `numberAt` both forms read as 0 at every
// position.
void GladiatorArenaView::fillPoint(Value& point) {
  const auto blank = [&point](const char* field, bool zeroToo) {
    const Value& v = point[field];
    if (!v.present() || v.text().empty() || (zeroToo && v.text() == "0")) {
      point.set(field, kTenZeros);
    }
  };
  blank("data", false);
  blank("star", true);
  blank("data2", true);
}

// Positions count from 1, as the callers pass entry index plus one. For "3 1 0", position 2 gives
// 1; position 0 or position 4 gives 0, so a string shorter than the stage list is no error.
int64_t GladiatorArenaView::numberAt(const std::string& text, size_t position) {
  const std::vector<std::string> words = splitWords(text);
  return position >= 1 && position <= words.size() ? toInteger(words[position - 1], 0) : 0;
}

void GladiatorArenaView::onCreate() {
  createUILayer("challenge/gladiatorArenaView");
  initTopPanel();
  // The template stays hidden for good; `update` clones it and makes each clone visible.
  widget("pnlStage")->setVisible(false);
  onTap("btnChallenge", [this] { fight(); });
  onTap("btnSweep", [this] {
    // This bound also covers `proxy_`: stages are added only after the proxy is set, so an index
    // that passes means there is a proxy to call.
    if (selected_ < stages_.size()) {
      proxy_->sweep(params_.data["catalog"].integer(), params_.data["mapid"].integer(),
                    stages_[selected_].entry["sort"].integer(), widget("btnSweep"));
    }
  });
  onTap("btnTroop", [this] { app().showModal("TroopView", Value{{"troop_idx", 2}}); });
  challenge::firstVisit(*this, "GladiatorArenaView");
  auto* list = widget<ScrollView>("svList");
  BreathingAction::make(widget("btnPrev"), ArrowSide::Left);
  BreathingAction::make(widget("btnNext"), ArrowSide::Right);
  // Dragged or paged, the arrows follow where the list stands.
  list->onScroll([this](ScrollView&) { showArrows(); });
  // Offsets are 0 at the left end and grow negative to the right, so the next page subtracts a
  // step: from 0 to -288.
  onTap("btnNext", [this, list] {
    list->setOffset({list->offset().x - kStep, list->offset().y}, kScrollSeconds);
    showArrows();
  });
  onTap("btnPrev", [this, list] {
    // Capped at 0 so that paging back can't pass the left end: from -100 a full step would give
    // 188, and the cap makes it 0.
    list->setOffset({std::min(0.0f, list->offset().x + kStep), list->offset().y}, kScrollSeconds);
    showArrows();
  });
}

// Looked up anew on each call from the current `params_`, so no pointer into the role's maps is
// stored. Gives null when the role lacks the region or the region lacks the point; callers must
// check.
MapItemData* GladiatorArenaView::point() const {
  MapData* region = role().getMapByCatalog(params_.data["catalog"].toInt());
  return region ? region->getItemById(params_.data["mapid"].toInt()) : nullptr;
}

void GladiatorArenaView::update(const Value& data) {
  // A proxy already in use is taken again, since the event handlers of this screen are attached to
  // it.
  Params params{.data = data["data"],
                .proxy = proxy_ ? proxy_ : app().createProxy<ChallengeProxy>(),
                .window = data["window"].present() ? data["window"].text() : "mainView"};
  if (data["window_list"].isList()) params.windowList = data["window_list"];
  if (params.data.present()) {
    update(params);
    return;
  }
  const int64_t catalog = data["catalog"].integer();
  // The point's own record, passed as `item`, stands in when `mapid` is absent.
  const int64_t mapid =
      data["mapid"].present() ? data["mapid"].integer() : data["item"]["map_id"].integer();
  if (catalog <= 0 || mapid <= 0) return;
  // Asked here: the screen fills in when the map arrives.
  waiting_ = true;
  // Stored before the request so that the return window and the window list survive until the
  // answer, which replaces only `data`.
  params_ = params;
  listen(params.proxy, [this](const ChallengeGetInfoSuccess& info) {
    // Only an answer the screen is waiting for refills it. Clearing the flag first means that the
    // same answer, or a later one, can't trigger a second rebuild.
    if (!waiting_) return;
    waiting_ = false;
    Params asked = params_;
    asked.data = info.retval;
    update(asked);
  });
  params.proxy->getInfo(catalog, mapid);
}

void GladiatorArenaView::update(const Params& params) {
  if (!params.proxy) return;
  params_ = params;
  // The handlers are attached once, on the first call; attaching them on each `update` would count
  // one sweep or purchase several times. They read `params_` when the event arrives, so they use
  // the latest map and window.
  if (!proxy_) {
    proxy_ = params.proxy;
    listen(proxy_, [this](const ChallengeFightStartSuccess& start) {
      challenge::enterBattle(*this, params_.window, BattleType::GladiatorChallengeNPC, start.retval,
                             Value{{"catalog", params_.data["catalog"]},
                                   {"mapid", params_.data["mapid"]},
                                   {"sort", start.sort},
                                   {"window_list", params_.windowList}});
    });
    listen(proxy_, [this](const ChallengeFightSuccess& fight) {
      challenge::enterBattle(*this, params_.window, BattleType::GladiatorChallengePlayer,
                             fight.retval,
                             Value{{"catalog", params_.data["catalog"]},
                                   {"mapid", params_.data["mapid"]},
                                   {"window_list", params_.windowList}});
    });
    listen(proxy_, [this](const ChallengeSweepSuccess& swept) {
      app().showModal<SweepView>({.data = swept.retval}, {.opacity = {204, 1}});
      // The answer names its stage by `sort`, not by index, and may match none of those shown. A
      // sweep uses up one attempt: with `times` going from 2 to 3 the panel turns from "1/3" to
      // "0/3" and offers the purchase button.
      if (Stage* stage = stageOfSort(swept.retval["sort"].integer())) {
        stage->times += 1;
        // The pointer's distance from the start of the vector is the stage's index. `fill` redraws
        // the panel and `select` then refreshes the buttons below.
        fill(static_cast<size_t>(stage - stages_.data()));
        select(static_cast<size_t>(stage - stages_.data()));
      }
    });
    listen(proxy_, [this](const ChallengeAddTimesSuccess& bought) {
      if (Stage* stage = stageOfSort(bought.retval["sort"].integer())) {
        // A purchase is booked as one attempt fewer used, so `times` 3 becomes 2 and the panel
        // shows "1/3". `useTimes` goes up so that the next purchase looks up the next price row.
        stage->times -= 1;
        stage->useTimes += 1;
        fill(static_cast<size_t>(stage - stages_.data()));
        select(static_cast<size_t>(stage - stages_.data()));
      }
    });
  }
  MapItemData* at = point();
  MapData* region = role().getMapByCatalog(params_.data["catalog"].toInt());
  MapItemData* first = region ? region->getItemByType(7) : nullptr;
  widget<Text>("lblViewTitle")->setText(first ? first->getName(role().data()) : std::string());
  // Without a point the counters are read from an empty record, which `fillPoint` turns into
  // zeros. The filled record is written back so that the point holds the same strings the stages
  // were read from.
  Value record = at ? at->record() : Value::record();
  fillPoint(record);
  if (at) at->mutableRecord() = record;
  auto* list = widget<ScrollView>("svList");
  // The old panels are destroyed here, so the stages pointing at them must be cleared before
  // anything uses `stages_` again.
  list->content().removeAllChildren();
  stages_.clear();
  Widget* templ = widget("pnlStage");
  const float width = templ->contentSize().width;
  size_t npcs = 0;
  const ValueList& entries = params_.data["list"].items();
  for (size_t n = 0; n < entries.size(); ++n) {
    // The strings hold one number per entry of the list, counted from 1 and including the player
    // stage: entry 0 reads word 1 of each.
    Stage stage{entries[n], nullptr, numberAt(record["data"].text(), n + 1),
                numberAt(record["data2"].text(), n + 1), numberAt(record["star"].text(), n + 1)};
    if (stage.player()) {
      // The player stage uses a fixed panel outside the list and takes no place in the row. Only
      // NPC copies advance `npcs`, so three of them stand at 0, `width` and twice `width`, and the
      // inner size becomes three widths.
      stage.panel = widget("pnlPlayer");
    } else {
      std::unique_ptr<Widget> copy = templ->cloneWidget();
      copy->clearLayoutParams();
      copy->setVisible(true);
      copy->setName("pnlStage" + std::to_string(n + 1));
      copy->setAnchor({0, 0});
      copy->setPosition(width * static_cast<float>(npcs++), 0);
      // The raw pointer is taken before the copy moves into the list, which owns it from then on.
      stage.panel = copy.get();
      list->content().addChild(std::move(copy));
    }
    // Handlers capture the index and not the stage's address, because the vector may move its
    // elements while it grows.
    const size_t index = stages_.size();
    stage.panel->onTap([this, index] { select(index); });
    stage.panel->find<Widget>("btnAdd")->onTap([this, index] { buy(index); });
    stages_.push_back(std::move(stage));
    // Must follow the `push_back`, as `fill` reads `stages_[index]` and, for the lock text, the
    // stage before it.
    fill(index);
  }
  list->setInnerSize({width * static_cast<float>(npcs), list->contentSize().height});
  select(0);
  showArrows();
}

// The first stage is open even with no point or no progress, and each step of "open" adds one.
// With "open" at 2, indexes 0 to 2 are open and index 3 is locked.
bool GladiatorArenaView::open(size_t index) const {
  const MapItemData* at = point();
  const int64_t opened = at ? at->record()["open"].integer() : 0;
  return static_cast<int64_t>(index + 1) <= opened + 1;
}

// Redraws the whole panel from the stage's counters and entry, so it can be called again after any
// change. Player and NPC stages share the panel's upper part and differ in the captions, star and
// lock.
void GladiatorArenaView::fill(size_t index) {
  Stage& stage = stages_[index];
  Widget& panel = *stage.panel;
  // May fall below zero when more than three attempts are counted; the label then shows 0, and the
  // purchase button appears for zero and below.
  const int64_t left = kAttempts - stage.times;
  panel.find<Text>("lblTimes")
      ->setText(std::to_string(std::max<int64_t>(0, left)) + "/" + std::to_string(kAttempts));
  panel.find<Widget>("btnAdd")->setVisible(left <= 0);
  std::vector<RewardEntry> loot = config().itemStrToList(stage.entry["show_loots"].text());
  for (int i = 1; i <= kLootSlots; ++i) {
    auto* slot = panel.find<ImageView>("lootItem" + std::to_string(i));
    // Widget names count from 1 and the loot list from 0. With one loot entry, `lootItem1` shows
    // it and `lootItem2` is hidden.
    const auto at = static_cast<size_t>(i - 1);
    slot->setVisible(at < loot.size());
    if (at >= loot.size()) continue;
    if (!loot[at].url.empty()) slot->setPicture(loot[at].url);
    slot->find<ImageView>("frame")->setPicture(ItemIcon::framePicture(loot[at].quality));
  }
  challenge::showHead(*this, panel.find<ImageView>("imgIcon"), stage.entry["head"].integer());
  challenge::showFrame(*this, panel.find<ImageView>("imgFrame"), stage.entry["frame"].integer());
  panel.find<Text>("lblName")->setText(stage.entry["sort_name"].text());
  panel.find<Text>("lblLevel")
      ->setText(texts().formatMsg("LEVEL_STRING", {stage.entry["level"].toInt()}));
  auto* lock = panel.find<Widget>("pnlLock");
  auto* lockText = lock->find<Text>("lblLock");
  auto* cap = panel.find<Text>("lblLevelMax");
  auto* star = panel.find<ImageView>("imgStar");
  if (stage.player()) {
    panel.find<Text>("lblPlayer")->setText(stage.entry["player_name"].text());
    star->setVisible(false);
    const int64_t levelMax = stage.entry["level_max"].integer();
    cap->setText(texts().tip("LEVEL_LIMIT") + std::to_string(levelMax));
    cap->setVisible(true);
    // The limit itself is still allowed: with a `level_max` of 30, level 30 sees no lock and level
    // 31 does.
    lock->setVisible(role().getLevel() > levelMax);
    lockText->setText(texts().formatMsg("CHALLENGE_CONDITION_1", {levelMax}));
    return;
  }
  panel.find<Text>("lblPlayer")->setText("");
  cap->setVisible(false);
  star->setVisible(true);
  star->setPicture("images/challenge/stars_" +
                   std::to_string(std::clamp<int64_t>(stage.star, 0, 3)) + ".png");
  lock->setVisible(!open(index));
  // The text names the stage before this one, so index 0, which has none and is always open, must
  // be kept out.
  if (index > 0) {
    lockText->setText(
        texts().formatMsg("CHALLENGE_CONDITION_2", {stages_[index - 1].entry["sort_name"].text()}));
  }
}

void GladiatorArenaView::select(size_t index) {
  if (index >= stages_.size()) return;
  // The old mark is removed before `selected_` changes. After a rebuild with fewer stages the old
  // index may lie past the end, and the bound skips it.
  if (selected_ < stages_.size())
    stages_[selected_].panel->find<Widget>("imgSelect")->setVisible(false);
  selected_ = index;
  Stage& stage = stages_[index];
  stage.panel->find<Widget>("imgSelect")->setVisible(true);
  widget<Text>("lblAmount")->setText(std::to_string(stage.entry["action_point"].integer()));
  auto* go = widget<Button>("btnChallenge");
  auto* sweep = widget<Button>("btnSweep");
  if (stage.player()) {
    go->setEnabled(true);
    sweep->setVisible(false);
    return;
  }
  sweep->setVisible(true);
  go->setEnabled(open(index));
  sweep->setEnabled(open(index));
}

void GladiatorArenaView::fight() {
  if (selected_ >= stages_.size()) return;
  const Stage& stage = stages_[selected_];
  const int64_t catalog = params_.data["catalog"].integer();
  const int64_t mapid = params_.data["mapid"].integer();
  const int64_t sort = stage.entry["sort"].integer();
  if (stage.player()) {
    proxy_->fight(catalog, mapid, sort, widget("btnChallenge"));
  } else {
    proxy_->fight_star(catalog, mapid, sort, widget("btnChallenge"));
  }
}

// Shows the price and the purchases left, then sends the request only if the player agrees. The
// counters don't change here but in the success handler.
void GladiatorArenaView::buy(size_t index) {
  if (index >= stages_.size()) return;
  const Stage& stage = stages_[index];
  const auto& shops = role().data().content->shops();
  const VipDataRow* vip = shops.vipLevel(static_cast<int>(role().getVip()));
  // Price rows go by the number of the purchase: after one purchase `useTimes` is 1, and row 2
  // prices the next. A missing price row shows a cost of 0, and a missing VIP row shows none left.
  const BuyPriceRow* price = shops.buyPrice(static_cast<int>(stage.useTimes + 1));
  const int64_t cost = price ? price->buy_challenge : 0;
  const int64_t left = vip ? std::max<int64_t>(0, vip->buy_challenge - stage.useTimes) : 0;
  const int64_t sort = stage.entry["sort"].integer();
  Widget* add = stage.panel->find<Widget>("btnAdd");
  app().showAlert({.text = texts().formatMsg("ARENA_ADD_TIMES", {cost, left}),
                   .callback = [this, sort, add](bool ok) {
                     if (ok) {
                       proxy_->addTimes(params_.data["catalog"].integer(),
                                        params_.data["mapid"].integer(), sort, add);
                     }
                   }});
}

// The pointer leads into `stages_` and holds only until the vector is next rebuilt. Null means no
// stage shown has this `sort`.
GladiatorArenaView::Stage* GladiatorArenaView::stageOfSort(int64_t sort) {
  for (Stage& stage : stages_) {
    if (stage.entry["sort"].integer() == sort) return &stage;
  }
  return nullptr;
}

void GladiatorArenaView::showArrows() {
  auto* list = widget<ScrollView>("svList");
  const float x = list->offset().x;
  // The lowest offset, where the row's right end meets the view's. A view of 800 over content of
  // 1440 gives -640: at 0 only the next arrow shows, at -640 only the previous one. Content that
  // fits shows neither.
  const float limit = list->contentSize().width - list->content().contentSize().width;
  widget("btnPrev")->setVisible(x < 0);
  widget("btnNext")->setVisible(x > limit);
}

}  // namespace hm
