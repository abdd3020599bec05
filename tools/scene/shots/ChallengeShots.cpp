// The screens of the ranked and challenge modes, each opened with what it would show in play:
// the signed-in veteran's standing from the realm, a rival's line-up from the tables.
#include <algorithm>
#include <memory>

#include "app/frame/AppBase.h"
#include "app/frame/Endpoint.h"
#include "app/models/Account.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/BossProxy.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/challenge/LadderProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/challenge/GladiatorArenaView.h"
#include "app/views/challenge/HeroTroopInfoView.h"
#include "app/views/challenge/MapArenaView.h"
#include "app/views/challenge/MapCastleListView.h"
#include "app/views/challenge/MapCastleView.h"
#include "app/views/challenge/SweepView.h"
#include "base/Lifetime.h"
#include "platform/Settings.h"
#include "scene/ShotRegistry.h"

namespace hm {

namespace {

// These screens ask the realm for what they show; the launcher may have left the link on the
// login server for the screen before.
void onRealm(AppBase& app) {
  if (const auto& realm = app.account().getRealm()) {
    app.setRemoteClientConfig(realm->ip, kRealmServerPrefix + realm->code);
  }
}

ViewBase* fromRealm(AppBase& app, const char* screen) {
  onRealm(app);
  return app.showModal(screen);
}

// Region 5, the first with an arena, reached and its first stages partly won.
void reachFirstArena(AppBase& app) {
  if (app.role().getMapByCatalog(5)) return;
  app.role().addMap(MapData(Value{{"catalog", 5},
                                  {"item_list", Value::list({Value{{"map_id", 9},
                                                                   {"catalog", 5},
                                                                   {"type", 7},
                                                                   {"star", "3 1 0 0 0 0 0 0 0 0"},
                                                                   {"open", 2},
                                                                   {"data", "1 3 0 0 0 0 0 0 0 0"},
                                                                   {"data2", ""}}})}}));
}

// Pictured as a player who has already been shown the screen's first-visit guide.
void guideSeen(AppBase& app, const std::string& screen) {
  app.settings().setBool(screen + "_" + std::to_string(app.role().getGUID()), true);
}

}  // namespace

HM_REGISTER_SHOT(ArenaView, [](AppBase& app) {
  guideSeen(app, "ArenaView");
  return fromRealm(app, "ArenaView");
});
HM_REGISTER_SHOT(HallView, [](AppBase& app) { return fromRealm(app, "HallView"); });
HM_REGISTER_SHOT(LadderView, [](AppBase& app) { return fromRealm(app, "LadderView"); });
HM_REGISTER_SHOT(TowerView, [](AppBase& app) {
  guideSeen(app, "TowerView");
  return fromRealm(app, "TowerView");
});

// The boss as the world map opens it, some days into its fight: the realm's answer for the
// world boss, worn down by the realm's strongest players (its power board) and the player.
Value bossWornDown(const Value& info, const Value& board, const Role& role) {
  Value data = info;
  data.set("map_catalog", 1);
  if (!data["list"].empty()) return data;
  Value ranking = Value::list();
  int64_t dealt = 0;
  int64_t damage = 186400;
  const int64_t mine = 4;
  for (size_t k = 0; k < board["list"].size() && ranking.size() < 8; ++k) {
    const Value& rival = board["list"][k];
    if (rival["char_name"].text() == role.getCharName()) continue;
    if (static_cast<int64_t>(ranking.size()) + 1 == mine) {
      ranking.push(Value{{"char_name", role.getCharName()},
                         {"level", role.getLevel()},
                         {"head", role.record()["head"]},
                         {"frame", role.record()["frame"]},
                         {"damage", damage}});
      dealt += damage;
      damage = damage * 83 / 100;
    }
    ranking.push(Value{{"char_name", rival["char_name"]},
                       {"level", rival["level"]},
                       {"head", rival["head"]},
                       {"frame", rival["frame"]},
                       {"damage", damage}});
    dealt += damage;
    damage = damage * 83 / 100;
  }
  data.set("list", ranking);
  const int64_t myDamage = ranking[static_cast<size_t>(mine - 1)]["damage"].integer();
  data.set("my_info", Value{{"ladder", mine}, {"damage", myDamage}, {"nextStamp", 0}});
  Value boss = data["boss"];
  boss.set("hp", std::max<int64_t>(0, boss["maxHp"].integer() - dealt));
  data.set("boss", boss);
  return data;
}

HM_REGISTER_SHOT(BossView, [](AppBase& app) -> ViewBase* {
  onRealm(app);
  auto boss = app.createProxy<BossProxy>();
  static Lifetime listening;
  boss->events().on<BossGetInfoSuccess>(listening, [&app](const BossGetInfoSuccess& info) {
    // The board service is shared and outlives this shot: its listener answers once.
    LadderProxy& ladder = app.sharedProxy<LadderProxy>();
    auto waiting = std::make_shared<bool>(true);
    ladder.events().on<GetListByNameSuccess>(
        listening, [&app, info = info.retval, waiting](const GetListByNameSuccess& board) {
          if (!*waiting || board.board != "power") return;
          *waiting = false;
          app.showModal("BossView", bossWornDown(info, board.retval, app.role()));
        });
    ladder.getLadder("power");
  });
  boss->getInfo(1);
  return app.showModal("LoadingLongView", Value{{"autoClose", 0.1}});
});

HM_REGISTER_SHOT(HeroTroopInfoView, [](AppBase& app) -> ViewBase* {
  HeroTroopInfoView::Params rival{
      .heroInfo =
          Value{
              {"char_name", "银月游侠"}, {"power", 4820}, {"level", 27}, {"head", 4}, {"frame", 2}},
      .list = {{1, 5, 3, 30}, {2, 4, 7, 28}, {3, 3, 10, 26}, {5, 2, 1, 24}}};
  return app.showModal<HeroTroopInfoView>(std::move(rival));
});

HM_REGISTER_SHOT(TimeDoorLevelSelectView, [](AppBase& app) -> ViewBase* {
  onRealm(app);
  return app.showModal("TimeDoorLevelSelectView", Value{{"type", 1}});
});

// Two passes of a challenge stage's sweep, as the realm pays them; the first brings an
// enchanted, refined piece.
HM_REGISTER_SHOT(SweepView, [](AppBase& app) -> ViewBase* {
  const Value pass{
      {"add_exp", 140}, {"inc_gold", 1680}, {"inc_item", "5022 1"}, {"inc_item_extra", "2001 2"}};
  Value first = pass;
  first.set("inc_equip", "0 7|33 5*2");
  return app.showModal<SweepView>({.data = Value{{"loot_list", Value::list({first, pass})}}},
                                  {.opacity = {204, 1}});
});

// The first challenge map, reached: its stages from the realm.
HM_REGISTER_SHOT(GladiatorArenaView, [](AppBase& app) -> ViewBase* {
  onRealm(app);
  reachFirstArena(app);
  // The stages as the realm lists them for this region.
  Value list = Value::list();
  const char* names[] = {"试炼一", "试炼二", "试炼三", "试炼四"};
  for (int sort = 1; sort <= 4; ++sort) {
    list.push(Value{{"catalog", 1},
                    {"sort", sort},
                    {"sort_name", names[sort - 1]},
                    {"level", 14 + 2 * sort},
                    {"head", 10 + sort},
                    {"frame", 1},
                    {"show_loots", "1 5021,3 1"},
                    {"action_point", 6}});
  }
  list.push(Value{{"catalog", 2},
                  {"sort", 5},
                  {"sort_name", "迷雾沼泽角斗场"},
                  {"level", 24},
                  {"level_max", 34},
                  {"head", 4},
                  {"frame", 2},
                  {"playerguid", 5},
                  {"player_name", "银月游侠"},
                  {"show_loots", "1 2001,3 2"},
                  {"action_point", 6}});
  guideSeen(app, "GladiatorArenaView");
  return app.showModal<GladiatorArenaView>(
      {.data = Value{{"catalog", 5}, {"mapid", 9}, {"list", list}},
       .proxy = app.createProxy<ChallengeProxy>()});
});

HM_REGISTER_SHOT(MapCastleListView, [](AppBase& app) -> ViewBase* {
  onRealm(app);
  auto map = app.createProxy<MapProxy>();
  static Lifetime listening;
  std::weak_ptr<MapProxy> weak = map;
  map->events().on<CastleListSuccess>(listening, [&app, weak](const CastleListSuccess& list) {
    // The first two castles stand in regions the player has reached.
    for (size_t k = 0; k < 2 && k < list.retval["list"].size(); ++k) {
      const int catalog = list.retval["list"][k]["catalog"].toInt();
      if (!app.role().getMapByCatalog(catalog)) {
        app.role().addMap(MapData(Value{{"catalog", catalog}, {"item_list", Value::list()}}));
      }
    }
    if (auto held = weak.lock())
      app.showModal<MapCastleListView>({.data = list.retval, .proxy = held});
  });
  map->getCastleList();
  return app.showModal("LoadingLongView", Value{{"autoClose", 0.1}});
});

// Every region's arena as the world overview opens it: the realm's list, region 5's reached.
HM_REGISTER_SHOT(MapArenaView, [](AppBase& app) -> ViewBase* {
  onRealm(app);
  reachFirstArena(app);
  auto challenge = app.createProxy<ChallengeProxy>();
  static Lifetime listening;
  std::weak_ptr<ChallengeProxy> weak = challenge;
  challenge->events().on<ChallengeGetListSuccess>(
      listening, [&app, weak](const ChallengeGetListSuccess& list) {
        if (auto held = weak.lock())
          app.showModal<MapArenaView>({.data = list.retval, .proxy = held});
      });
  challenge->getList();
  return app.showModal("LoadingLongView", Value{{"autoClose", 0.1}});
});

// The first castle as the region map opens it when the player steps on it.
HM_REGISTER_SHOT(MapCastleView, [](AppBase& app) -> ViewBase* {
  onRealm(app);
  auto map = app.createProxy<MapProxy>();
  static Lifetime listening;
  std::weak_ptr<MapProxy> weak = map;
  map->events().on<MapCastleInfo>(listening, [&app, weak](const MapCastleInfo& info) {
    if (auto held = weak.lock()) {
      app.showModal<MapCastleView>(
          {.obj = info.retval, .proxy = held, .catalog = info.retval["info"]["catalog"].integer()});
    }
  });
  map->getCastleInfo(1);
  return app.showModal("LoadingLongView", Value{{"autoClose", 0.1}});
});

}  // namespace hm
