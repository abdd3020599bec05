/*
 * Shows the world painting one page at a time, with flags drawn from the realm's conditions and
 * castle holders and world bosses laid over them. update picks the page and showPage builds a
 * fresh node tree for it, held in holder_. drawHolders fills that tree from the last castle reply,
 * and runs after either a page change or a new reply, since the two can come in any order.
 * keepLabelsClear alone decides which plates and countdowns are visible, while a one-second tick
 * rewrites the countdowns' words. onCreate must come before update, which needs the scroll view
 * made there.
 */
#include "app/views/map/MainMapView.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/BossProxy.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MapCarSprite.h"
#include "base/Format.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MainMapView);

namespace {

constexpr float kFlagArea = 60;
// Plate places are measured inside the flag's own 60-point box: 60 + 20 puts a plate at y 80,
// above the flag, and -20 puts it below the flag's lower edge.
constexpr float kPlateAbove = kFlagArea + 20;  // a holder's plate over its flag
constexpr float kPlateBelow = -20;             // or under it, where a control covers that place
constexpr int kFlagZ = 4;
constexpr double kSlideSeconds = 0.3;
constexpr const char* kSelectedTab = "images/ui/tab_selected.png";
constexpr const char* kTab = "images/ui/tab_normal.png";
constexpr Color kCountdownOutline{58, 38, 24, 255};  // the dark wood of the picture's edges
// What stands over the painting and must never hide a word of it.
constexpr const char* kControls[] = {"btnClose", "btnArena", "btnCastle",
                                     "btnLast",  "btnNext",  "downCenterPanel"};

const char* flagPicture(MainMapView::FlagState state) {
  switch (state) {
    case MainMapView::FlagState::Done:
      return "images/map/flag_done.png";
    case MainMapView::FlagState::Next:
      return "images/map/flag_next.png";
    default:
      return "images/map/flag_locked.png";
  }
}

}  // namespace

// Region numbers run on across the pages, 1 to 12 and then 13 to 24. The first entry of a page
// serves as its gate: the page tabs and the forward arrow turn to a page only when that region is
// open.
const std::array<MainMapView::Flag, MainMapView::kPerPage>& MainMapView::flags(int page) {
  static const std::array<Flag, kPerPage> kFirst = {{{1, 246, 184},
                                                     {2, 428, 288},
                                                     {3, 296, 437},
                                                     {4, 448, 480},
                                                     {5, 657, 419},
                                                     {6, 826, 367},
                                                     {7, 734, 176},
                                                     {8, 1003, 207},
                                                     {9, 1079, 404},
                                                     {10, 1331, 468},
                                                     {11, 1232, 289},
                                                     {12, 1365, 204}}};
  static const std::array<Flag, kPerPage> kSecond = {{{13, 360, 436},
                                                      {14, 530, 308},
                                                      {15, 595, 484},
                                                      {16, 703, 363},
                                                      {17, 871, 427},
                                                      {18, 912, 304},
                                                      {19, 789, 163},
                                                      {20, 1001, 251},
                                                      {21, 1096, 365},
                                                      {22, 1264, 435},
                                                      {23, 1293, 260},
                                                      {24, 1408, 201}}};
  return page == 2 ? kSecond : kFirst;
}

bool MainMapView::regionOpen(int region) const {
  // A region without a catalogue row counts as closed, so asking about a number past the table's
  // end gives false.
  const MapCatalogRow* row = role().data().content->maps().region(region);
  return row != nullptr && role().mapInCondition(row->condition).met;
}

std::array<MainMapView::FlagState, MainMapView::kPerPage> MainMapView::states(int page) const {
  std::array<FlagState, kPerPage> out{};
  // With regions 1 to 4 open and 5 closed, page 1 shows 1 to 3 as done, 4 as next and 5 to 12 as
  // locked, because a region is done only when the one after it is open.
  const int last = static_cast<int>(role().data().content->maps().regions().size());
  bool passed = false;  // the next point has been shown
  for (size_t i = 0; i < kPerPage; ++i) {
    const int region = flags(page)[i].region;
    // A region whose number reaches the catalogue's size has no successor to ask about, so it is
    // never done: with 24 rows, region 24 stays at next.
    const bool done = !passed && region < last && regionOpen(region + 1);
    if (passed) {
      out[i] = FlagState::Locked;
    } else if (done) {
      out[i] = FlagState::Done;
    } else {
      out[i] = FlagState::Next;
      passed = true;
    }
  }
  return out;
}

void MainMapView::onCreate() {
  createUILayer("map/mainMapView");
  const Size visible = Director::instance().visibleSize();
  // The painting fills the window's height and scrolls sideways: in a window 720 high the scale is
  // 720 / 640 = 1.125, and the page becomes 1800 wide.
  const float scale = visible.height / kPageHeight;
  Widget* background = widget("bgPanel");
  auto scroll = std::make_unique<ScrollView>();
  scroll->setContentSize(visible);
  scroll->setDirection(ScrollDirection::Horizontal);
  scroll->setBounce(false);
  scroll->setBarVisible(false);
  scroll->setInnerSize({kPageWidth * scale, kPageHeight * scale});
  scroll_ = background->addChild(std::move(scroll), 5);
  // Plates and countdowns move with the painting while the controls stand still, so every scroll
  // step has to check them again.
  scroll_->onScroll([this](ScrollView&) { keepLabelsClear(); });
  for (int page = 1; page <= kPages; ++page) {
    auto* button = widget<Button>("btnChangeMap" + std::to_string(page));
    button->setTitle(std::to_string(page));
    onTap(*button, [this, page] {
      if (regionOpen(flags(page)[0].region)) showPage(page);
    });
  }
  onTap("btnLast", [this] {
    if (page_ > 1) showPage(page_ - 1);
  });
  onTap("btnNext", [this] {
    if (page_ < kPages && regionOpen(flags(page_ + 1)[0].region)) showPage(page_ + 1);
  });
  onTap("btnClose", [this] { close(); });
  onTap("btnArena", [this] {
    // The services are made by the first update, so a tap before that does nothing.
    if (challenge_) challenge_->getList(widget("btnArena"));
  });
  onTap("btnCastle", [this] {
    if (map_) map_->getCastleList();
  });
  every(1, [this] { tickBosses(); });
}

// Names from data are joined into file paths, so slashes, dots and spaces are refused: "hero_12"
// passes, "../x" does not, and neither does an empty name.
bool MainMapView::plainName(std::string_view skin) {
  if (skin.empty()) return false;
  return std::all_of(skin.begin(), skin.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

// A screen this game does not have opens nothing.
void MainMapView::openScreen(std::string_view name, Value data) {
  if (ScreenRegistry::find(name)) app().showModal(name, std::move(data));
}

void MainMapView::wireServices() {
  // update can run more than once; this test keeps the screen to one pair of services and one set
  // of listeners.
  if (challenge_) return;
  challenge_ = app().createProxy<ChallengeProxy>();
  map_ = app().createProxy<MapProxy>();
  listen(challenge_, [this](const ChallengeGetListSuccess& got) {
    const Value data = got.retval;
    nextFrame([this, data] { openScreen("MapArenaView", Value{{"data", data}}); });
  });
  listen(map_, [this](const CastleListSuccess& got) {
    openScreen("MapCastleListView", Value{{"data", got.retval}});
  });
  listen(map_, [this](const MapCastlePlayerListSuccess& got) {
    castles_ = got.retval;
    drawHolders();
  });
}

void MainMapView::drawHolders() {
  // The labels listed here belong to nodes that are about to be replaced, so the list is rebuilt
  // from nothing on each run.
  bosses_.clear();
  if (holder_ == nullptr || !castles_.present()) return;
  for (const Value& castle : castles_["list"].items()) {
    if (castle["playerguid"].integer() <= 0) continue;
    // Flags carry their region number as tag, so a castle of the other page finds no flag here and
    // is passed over. A flag that already wears a plate gets no second one when another reply
    // arrives.
    Node* flag = holder_->childByTag(castle["catalog"].toInt());
    if (flag == nullptr || flag->child("holder") != nullptr) continue;
    auto* plate = flag->add<ImageView>("images/map/name_plate.png");
    plate->setName("holder");
    plate->setPosition({kFlagArea / 2, kPlateAbove});
    auto* name = plate->add<Text>();
    name->setText(castle["name"].text());
    name->setTextColor(Color::white());
    name->setFontSize(16);
    MapCarSprite::fitPlate(*plate, *name);
  }
  for (const Value& boss : castles_["boss"].items()) {
    const std::string skin = boss["skin"].text();
    // A boss's catalog is compared with the page number, unlike a castle's, which is a region.
    if (boss["catalog"].toInt() != page_ || !plainName(skin)) continue;
    const std::string picture = "images/heros/" + skin + ".png";
    // Without its picture the boss is left out whole, countdown and tap included.
    if (!Director::instance().paths().exists(picture)) continue;
    // Drawn again on every list reply: the boss drawn before gives way, label and all.
    const std::string name = "boss" + boss["bossId"].text();
    if (Node* before = holder_->child(name)) before->removeFromParent();
    auto* area = holder_->addChild(std::make_unique<ImageView>(picture), kFlagZ);
    area->setName(name);
    area->setPosition(
        {static_cast<float>(boss["x"].number()), static_cast<float>(boss["y"].number())});
    auto* countdown = area->add<Text>();
    countdown->setFontSize(16);
    countdown->setTextColor(Color::white());
    countdown->setOutline(kCountdownOutline, 2);  // readable on the sand and on the grass
    countdown->setPosition({area->contentSize().width / 2, -20});
    // The list keeps a bare pointer to a label that the page's tree owns, together with the record
    // that holds its times.
    bosses_.emplace_back(countdown, boss);
    const int64_t id = boss["bossId"].integer();
    onTap(*area, [this, id] { openBoss(id); });
  }
  // The words are set before the clearance check, because a label's bounds depend on its text.
  tickBosses();
  keepLabelsClear();
}

// The painting scrolls under the screen's own controls and past the window's edges, but its
// words never do: a holder's plate moves under its flag where a control would cover it over
// the flag, and a plate or a boss's countdown with no clear and whole place hides until the
// painting moves on. While a page slides in, its words wait for it to stop.
void MainMapView::keepLabelsClear() {
  if (holder_ == nullptr) return;
  std::vector<Rect> controls;
  for (const char* name : kControls) {
    // Hidden controls do not count, so on page 1, where the back arrow is hidden, a label may
    // stand in its place.
    if (const Widget* control = widget(name); control->visibleInTree()) {
      controls.push_back(control->worldBounds());
    }
  }
  const Size window = Director::instance().visibleSize();
  const auto clear = [&controls, window](const Node& label) {
    // World bounds bring labels and controls into one space, whatever the page's scale and scroll
    // offset.
    const Rect drawn = label.worldBounds();
    const bool whole = drawn.left() >= 0 && drawn.bottom() >= 0 && drawn.right() <= window.width &&
                       drawn.top() <= window.height;
    return whole && std::none_of(controls.begin(), controls.end(), [&drawn](const Rect& control) {
             return control.intersects(drawn);
           });
  };
  for (const Flag& flag : flags(page_)) {
    const Node* area = holder_->child("flag" + std::to_string(flag.region));
    Node* plate = area ? area->child("holder") : nullptr;
    if (plate == nullptr) continue;
    // Each pass starts from the place above the flag, so a plate that was moved below goes back up
    // as soon as the upper place is clear.
    plate->setPosition({kFlagArea / 2, kPlateAbove});
    if (!clear(*plate)) plate->setPosition({kFlagArea / 2, kPlateBelow});
    plate->setVisible(!sliding_ && clear(*plate));
  }
  for (auto& [label, boss] : bosses_) label->setVisible(!sliding_ && clear(*label));
}

// Within its window a boss counts down to the window's end (even once it is slain), before
// it to its start; afterwards it says nothing.
std::string MainMapView::bossCountdown(const BossWords& words, int64_t now, int64_t start,
                                       int64_t end) {
  // With start 100 and end 160, a time of 90 gives the coming words and 10 seconds, 130 the ending
  // words and 30, 160 the ending words and 0, and 161 nothing. Testing the end first keeps both
  // differences from falling below 0.
  if (now > end) return "";
  if (now >= start) return words.ending + formatCountdown(end - now);
  return words.coming + formatCountdown(start - now);
}

void MainMapView::tickBosses() {
  const int64_t now = config().now();
  const BossWords words{texts().msg("BOSS_END_TIME"), texts().msg("BOSS_START_TIME")};
  for (auto& [label, boss] : bosses_) {
    label->setText(
        bossCountdown(words, now, boss["startStamp"].integer(), boss["endStamp"].integer()));
  }
}

void MainMapView::update(const Value& data) {
  int page = 1;
  if (data["map_catalog"].present()) {
    // A requested page is forced into 1 to 2: 0 opens page 1 and 7 opens page 2.
    page = std::clamp(data["map_catalog"].toInt(1), 1, kPages);
  } else {
    // The loop stops at the first page whose gate region is closed, so page ends as the furthest
    // one reached, or stays 1 when even region 1 is closed.
    for (int p = 1; p <= kPages && regionOpen(flags(p)[0].region); ++p) page = p;
  }
  showPage(page);
  // A region entered from here fetches fresh avatars of other players.
  role().attach("map_car_list", Value());
  // enterRegion saves this offset on the way out, so the painting comes back where the player left
  // it.
  if (const Value& offset = role().record()["map_point_offset"]; offset.present()) {
    scroll_->setOffset({static_cast<float>(offset.number()), 0});
  }
  // The listeners have to be in place before the castle request goes out, or its reply could pass
  // unheard.
  wireServices();
  map_->castle_player();
  if (data["window_list"].isList() && !data["window_list"].items().empty()) {
    const Value& list = data["window_list"];
    // The list is copied into the callback, since data is only borrowed for the length of this
    // call.
    nextFrame([this, list] { replay(list); });
  }
}

// A fresh world boss service asks for the boss, whose screen opens on the reply.
void MainMapView::openBoss(int64_t id) {
  auto boss = app().createProxy<BossProxy>();
  hold(boss);
  listen(boss, [this](const BossGetInfoSuccess& got) {
    Value data = got.retval;
    // The page is read when the reply arrives, not when the boss was tapped.
    data.set("map_catalog", page_);
    openScreen("BossView", std::move(data));
  });
  boss->getInfo(id);
}

// A boss's entry names only the boss: it is fetched afresh, and the entries after it go.
void MainMapView::replay(const Value& list) {
  for (const Value& entry : list.items()) {
    const std::string window = entry["window"].text();
    if (window.empty()) continue;
    if (window == "BossView") {
      const Value& data = entry["data"];
      // The entry's data is either a record with a bossId or the bare number itself.
      openBoss(data.isRecord() ? data["bossId"].integer() : data.integer());
      return;
    }
    app().showModal(window, entry["data"]);
  }
}

void MainMapView::showPage(int page) {
  // page_ starts at 0, so the first call gets past this test; a later call for the page already
  // shown builds nothing.
  if (page == page_) return;
  const int previous = page_;
  page_ = page;
  for (int p = 1; p <= kPages; ++p) {
    widget<Button>("btnChangeMap" + std::to_string(p))
        ->setPictures(p == page ? kSelectedTab : kTab);
  }
  widget<Text>("lblName")->setText(texts().formatMsg("MAP_CATALOG_DESC", {page}));
  widget("btnLast")->setVisible(page > 1);
  widget("btnNext")->setVisible(page < kPages && regionOpen(flags(page + 1)[0].region));

  const float scale = Director::instance().visibleSize().height / kPageHeight;
  auto holder = std::make_unique<Node>();
  holder->setScale(scale);
  auto* picture = holder->add<ImageView>("images/map/world/page_" + std::to_string(page) + ".png");
  // Flag coordinates count from the picture's lower left corner, so the picture is anchored there.
  picture->setAnchor({0, 0});
  const std::array<FlagState, kPerPage> shown = states(page);
  for (size_t i = 0; i < kPerPage; ++i) {
    const Flag& flag = flags(page)[i];
    auto* area = holder->addChild(std::make_unique<ImageView>(flagPicture(shown[i])), kFlagZ);
    // Two handles for two readers: keepLabelsClear looks a flag up by this name, drawHolders by
    // the tag.
    area->setName("flag" + std::to_string(flag.region));
    area->setTag(flag.region);
    area->setAnchor({0.5f, 0.5f});
    area->setContentSize({kFlagArea, kFlagArea});
    area->setPosition({flag.x, flag.y});
    // A locked flag is drawn but gets no tap handler, so its region cannot be entered from here.
    if (shown[i] == FlagState::Locked) continue;
    onTap(*area, [this, region = flag.region] { enterRegion(region); });
  }
  Widget& content = scroll_->content();
  Node* old = holder_;
  holder_ = content.addChild(std::move(holder));
  // The first page appears at once; later ones start one page width to the right and slide to 0.
  // sliding_ is set before drawHolders runs below, so that the new page's labels start out hidden.
  if (previous != 0 && old != nullptr) {
    holder_->setPosition({kPageWidth * scale, 0});
    sliding_ = true;
    holder_->runAction(sequence(easeOut(moveTo(kSlideSeconds, {0, 0}), 1.5f), call([this, old] {
                                  old->removeFromParent();
                                  // Cleared before the labels are checked, because keepLabelsClear
                                  // hides them all while it is set.
                                  sliding_ = false;
                                  keepLabelsClear();
                                })));
  } else if (old != nullptr) {
    old->removeFromParent();
  }
  // Comes last, since the plates hang on the flags just made and the bosses on the new holder.
  drawHolders();
}

void MainMapView::enterRegion(int region) {
  app().announceGuideEvent("MAP_VIEW_OPEN");
  // Saved before the scene changes, while this screen's scroll view can still be asked.
  role().mutableRecord().set("map_point_offset", scroll_->offset().x);
  app().enterScene("MapView", Value{{"catalog", region}, {"map_catalog", page_}});
}

}  // namespace hm
