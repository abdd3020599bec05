// The castles as a player meets them: from the world's castle list, an empty castle taken with
// a line-up the picker admits (its fee paid, its holding counting down), the cap on castles
// held, the payouts the holding earns, and the castle left for diamonds; then a castle of the
// region, attacked from its dialog, whose fight the realm decides and the replay ends as the
// realm recorded.
#include <gtest/gtest.h>

#include "ChallengeJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/battleView.h"
#include "app/views/challenge/MapCastleListView.h"
#include "app/views/challenge/MapCastleView.h"
#include "app/views/heroes/CastleTroopView.h"
#include "base/Lifetime.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

class CastleJourney : public RankedJourney {
 protected:
  void SetUp() override {
    RankedJourney::SetUp();
    map_ = app().createProxy<MapProxy>();
    map_->events().on<CastleListSuccess>(listening_, [this](const CastleListSuccess& list) {
      if (wantList_) app().showModal<MapCastleListView>({.data = list.retval, .proxy = map_});
    });
    map_->events().on<MapCastleInfo>(listening_, [this](const MapCastleInfo& info) {
      app().showModal<MapCastleView>(
          {.obj = info.retval, .proxy = map_, .catalog = info.retval["info"]["catalog"].integer()});
    });
    // The realm sets up its castles when first asked.
    map_->getCastleList();
    settle();
    wantList_ = true;
  }
  void sql(const std::string& statement) {
    realm().transact(
        [&](realm::CommandContext& context) { context.store.prepare(statement).run(); });
  }
  int64_t castle(int id, std::string_view column) {
    return stored("SELECT " + std::string(column) +
                  " FROM castles WHERE id = " + std::to_string(id) + " AND ? > 0");
  }
  // The player has walked into the castle's region.
  void reach(int id) {
    const int catalog = static_cast<int>(castle(id, "catalog"));
    if (!role().getMapByCatalog(catalog))
      role().addMap(MapData(Value{{"catalog", catalog}, {"item_list", Value::list()}}));
  }
  MapCastleListView* openList() {
    map_->getCastleList();
    settle();
    return static_cast<MapCastleListView*>(screen("MapCastleListView"));
  }
  Widget* row(size_t index, std::string_view name) {
    auto* list = screen("MapCastleListView")->widget<TableView>("svList");
    TableCell* cell = list->cellAt(index);
    return cell ? cell->findOptional<Widget>(name) : nullptr;
  }
  std::string rowText(size_t index, std::string_view name) {
    Widget* w = row(index, name);
    if (auto* text = dynamic_cast<Text*>(w)) return text->text();
    if (auto* button = dynamic_cast<Button*>(w)) return button->title();
    return {};
  }
  // Picks the first `count` heroes the picker lists and sends the attack.
  void attackWith(size_t count) {
    stepUntil([this] { return screen("CastleTroopView") != nullptr; }, 60, "the castle picker");
    auto* picker = static_cast<CastleTroopView*>(screen("CastleTroopView"));
    ASSERT_FALSE(picker->list().empty());
    auto& heroes = *picker->widget<TableView>("tvHeroes");
    for (size_t i = 0; i < count && !picker->list().empty(); ++i) {
      TableCell* cell = heroes.cellAt(0);
      ASSERT_NE(cell, nullptr);
      auto& director = Director::instance();
      const Vec2 pixels = director.worldToWindow(cell->worldBounds().center());
      director.injectTouch(TouchPhase::Began, pixels);
      step();
      director.injectTouch(TouchPhase::Ended, pixels);
      step(2);
    }
    EXPECT_FALSE(picker->current().empty());
    tap("btnGo");
    settle();
  }

  std::shared_ptr<MapProxy> map_;
  Lifetime listening_;
  bool wantList_ = false;
};

// The world overview opens the list by name, with the reply alone.
TEST_F(CastleJourney, OpenedByNameTheListShowsEveryCastle) {
  wantList_ = false;
  Value list;
  map_->events().on<CastleListSuccess>(
      listening_, [&list](const CastleListSuccess& got) { list = got.retval; });
  map_->getCastleList();
  settle();
  ASSERT_FALSE(list["list"].empty());
  app().showModal("MapCastleListView", Value{{"data", list}});
  settle();
  auto* view = static_cast<MapCastleListView*>(screen("MapCastleListView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->rows().size(), list["list"].size());
  EXPECT_FALSE(rowText(0, "lblTitle").empty()) << "the castle's region";
}

TEST_F(CastleJourney, TakeHoldBePaidAndLeave) {
  const int64_t guid = role().getGUID();
  sql("UPDATE castles SET holder = 0 WHERE id = 1");
  reach(1);
  reach(2);
  const VipDataRow* vip =
      role().data().content->shops().vipLevel(static_cast<int>(role().getVip()));
  ASSERT_NE(vip, nullptr);
  // The player holds as many castles as its VIP level allows but one.
  for (int id = 3; id < 3 + vip->castle_battle - 1; ++id) {
    sql("UPDATE castles SET holder = " + std::to_string(guid) +
        " WHERE id = " + std::to_string(id));
  }
  auto* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->held(), vip->castle_battle - 1);
  EXPECT_EQ(rowText(0, "lblTime"), "00:00:00") << "nobody holds it";
  EXPECT_EQ(rowText(0, "btnAction"), "攻占");

  // Taken without a fight: the fee is paid and the holding counts down from a day.
  const int64_t gold = role().getGold();
  const int64_t fee = list->rows()[0]["fee"].integer();
  tap(row(0, "btnAction"));
  attackWith(2);
  EXPECT_EQ(screen("battleView"), nullptr) << "nobody to fight";
  EXPECT_EQ(castle(1, "holder"), guid);
  EXPECT_EQ(role().getGold(), gold - fee);
  EXPECT_EQ(list->held(), vip->castle_battle);
  EXPECT_EQ(rowText(0, "btnAction"), "撤离");
  EXPECT_EQ(rowText(0, "lblTime"), "24:00:00");

  // At the cap, another castle is refused here with the cap message.
  tap(row(1, "btnAction"));
  settle();
  EXPECT_EQ(screen("CastleTroopView"), nullptr);
  ASSERT_NE(screen("AlertView"), nullptr);
  EXPECT_EQ(textOf("lblText"), "已经无法再占领领主塔，VIP等级不足，是否充值？");
  screen("AlertView")->close();
  step(2);

  // Three hours on, the holding has earned its second payout; the realm pays both when the
  // holder looks at its castles.
  list->close();
  step(2);
  sql("UPDATE castles SET start_time = start_time - 10800 WHERE id = 1");
  const int64_t before = role().getGold();
  list = openList();
  ASSERT_NE(list, nullptr);
  const int64_t reward =
      app().config().itemStrToList(list->rows()[0]["time_reward"].text()).front().amount;
  EXPECT_EQ(castle(1, "amount"), 2);
  EXPECT_EQ(role().getGold(), before + 2 * reward);
  EXPECT_EQ(rowText(0, "lblTime"), "21:00:00");
  EXPECT_EQ(rowText(0, "lblReward"), "x0") << "both paid";

  // Left for diamonds: nobody holds it, nothing counts down.
  const int64_t stone = role().getStone();
  tap(row(0, "btnAction"));
  settle();
  ASSERT_NE(screen("AlertView"), nullptr);
  tap("btnOk");
  settle();
  EXPECT_EQ(castle(1, "holder"), 0);
  EXPECT_EQ(role().getStone(), stone - app().config().data()["castle_leave_stone"].integer());
  EXPECT_EQ(rowText(0, "btnAction"), "攻占");
  EXPECT_EQ(rowText(0, "lblTime"), "00:00:00");
  EXPECT_EQ(list->held(), vip->castle_battle - 1);
}

// A greyed "攻占" still takes a tap and says why: the castle's region is not reached yet, or
// the team stands above the castle's level cap. Neither opens the picker.
TEST_F(CastleJourney, AGreyAttackButtonSaysWhyWhenTapped) {
  sql("UPDATE castles SET holder = 0 WHERE id = 1");
  const int catalog = static_cast<int>(castle(1, "catalog"));
  ASSERT_EQ(role().getMapByCatalog(catalog), nullptr) << "the first castle's region is ahead";
  const MapCatalogRow* region = role().data().content->maps().region(catalog);
  ASSERT_NE(region, nullptr);
  auto* list = openList();
  ASSERT_NE(list, nullptr);
  const int64_t cap = list->rows()[0]["max_level"].integer();
  const auto tapAndRead = [&] {
    auto* button = dynamic_cast<Button*>(row(0, "btnAction"));
    EXPECT_NE(button, nullptr);
    if (!button) return std::string();
    EXPECT_TRUE(button->dimmed()) << "greyed";
    tap(button);
    settle();
    EXPECT_EQ(screen("CastleTroopView"), nullptr);
    if (!screen("AlertView")) return std::string();
    std::string text = textOf("lblText");
    screen("AlertView")->close();
    step(2);
    return text;
  };
  EXPECT_EQ(tapAndRead(), "抵达【" + region->name + "】后才能攻占这座领主塔");

  list->close();
  step(2);
  reach(1);
  setLordLevel(static_cast<int>(cap) + 1);
  list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(tapAndRead(), "战队等级高于" + std::to_string(cap) + "级，不能攻占这座领主塔");
}

TEST_F(CastleJourney, AFightFromTheRegionsDialogEndsAsTheRealmDecided) {
  const int64_t guid = role().getGUID();
  const int64_t holder = castle(2, "holder");
  ASSERT_NE(holder, guid);
  ASSERT_GT(holder, 0);
  map_->getCastleInfo(2);
  settle();
  auto* dialog = static_cast<MapCastleView*>(screen("MapCastleView"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(showing("btnChallenge"));
  EXPECT_FALSE(showing("btnLeave"));
  tap("btnChallenge");
  attackWith(3);
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 120, "the replay");
  EXPECT_EQ(battle()->startData().value()["castle_id"].integer(), 2);
  EXPECT_EQ(battle()->returnScene(), "MapView");
  const int won = replayToTheEnd();
  EXPECT_EQ(castle(2, "holder") == guid, won == 1) << "the replay ends as the realm decided";
  EXPECT_EQ(castle(2, "win"), won ? 0 : 1);
}

}  // namespace
}  // namespace hm::test
