/*
 * Sends the world map's and the castles' commands and folds the answers into the regions and
 * points held by the role. A handler typically finds the region or point the reply names, writes
 * the changed fields in place and dispatches the event that carries the result; commands that
 * change nothing locally go through one template instead. Whether the write or the event comes
 * first matters to listeners and differs between handlers. Regions must be on the role before
 * point results can land: init loads them and getInfo adds one that is not held yet.
 */
#include "app/proxys/map/MapProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/proxys/hub/ShowTips.h"

namespace hm {

HM_REGISTER_SERVICE(MapProxy);

namespace {

constexpr int kBoxType = 99;

// The point's key is "mapid" here. The recruit, mineral and treasure commands name it "map_id" and
// build their own records, so this helper does not fit them.
Value pointRequest(int64_t catalog, int64_t mapid) {
  return {{"catalog", catalog}, {"mapid", mapid}};
}

Value result(int64_t catalog, int64_t mapid, int win, int star) {
  return {{"catalog", catalog}, {"mapid", mapid}, {"win", win}, {"star", star}};
}

}  // namespace

// E must be buildable from the result alone, as the events with a single retval member are. The
// template is defined in this source file, so it can be instantiated only by the methods below.
template <class E>
void MapProxy::plain(const char* command, Value data, bool loading, Node* sender) {
  call(command, std::move(data), [this](const Reply& reply) { dispatch(E{reply.retval()}); },
       {.sender = sender, .loading = loading});
}

// Reads "map_id" from the result, whatever key the request used. Returns null when the role holds
// no such region or the region no such point, so callers test it before writing; the write then
// changes the role's own point.
MapItemData* MapProxy::point(const Value& result) {
  MapData* region = role().getMapByCatalog(result["catalog"].toInt());
  return region ? region->getItemById(result["map_id"].toInt()) : nullptr;
}

void MapProxy::takeRandomTimes(const Value& result) {
  // Replies without the count leave the stored one as it is.
  if (result.has("map_random_times")) {
    role().mutableRecord().set("map_random_times", result["map_random_times"].integer());
  }
}

// The amount is a number of runs: one for each answered dungeon submission, and one for each loot
// entry of a sweep.
void MapProxy::reportDungeons(int64_t amount) {
  app().createProxy<QuestProxy>()->updateDaily(DailyQuest::Dungeon, amount);
}

void MapProxy::init() {
  call("map.getList", Value::record(),
       [this](const Reply& reply) {
         // Entries are added with no check for a region already held, unlike in getInfo, so this
         // belongs on a list that is still empty; clearData is its counterpart.
         for (const Value& region : reply.retval()["list"].items()) role().addMap(MapData(region));
         dispatch(MapGetListSuccess{});
       },
       {.loading = false});
}

void MapProxy::clearData() {
  role().clearMap();
}

// A region first entered joins the list; one held keeps its points and takes only the
// hidden treasure's cell. The castle and arena holders come with every answer.
void MapProxy::getInfo(int64_t catalog, FailureHandler onFailure) {
  call("map.getInfo", {{"catalog", catalog}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         MapData* region = role().getMapByCatalog(retval["catalog"].toInt());
         if (!region) {
           role().addMap(MapData(retval["info"]));
           // Looked up again because the holders below must be written to the region the role
           // keeps, not to the temporary handed to addMap.
           region = role().getMapByCatalog(retval["catalog"].toInt());
         } else {
           region->mutableRecord().set("treasure_point",
                                       retval["info"]["treasure_point"].integer());
         }
         // The second lookup can still find nothing, for instance if the added info carries
         // another catalog than the reply. The holders are then skipped, but the event still goes
         // out.
         if (region) {
           region->castle = retval["castle"];
           region->arena = retval["arena"];
         }
         dispatch(MapGetInfo{retval});
       },
       std::move(onFailure), {.loading = false});
}

void MapProxy::update(int64_t catalog, int64_t wayPoint) {
  // The fog list is sent empty on each call; only the way point varies. No loading layer is shown
  // for it.
  plain<MapUpdate>("map.update",
                   {{"catalog", catalog}, {"fog_list", Value::list()}, {"way_point", wayPoint}},
                   false);
}

void MapProxy::open_box(int64_t catalog, int64_t mapid, Node* sender) {
  call("map.open_box", pointRequest(catalog, mapid),
       [this](const Reply& reply) {
         // Only a reply of this type opens the item list here. For other types the event is the
         // sole outcome, and its listeners get the whole result.
         if (reply.retval()["type"].toInt() == kBoxType) {
           app().showModal("GetItemsListView", reply.retval());
         }
         dispatch(MapOpenBox{reply.retval()});
       },
       {.sender = sender});
}

void MapProxy::dialogue_npc(int64_t catalog, int64_t mapid) {
  call("map.dialogue_npc", pointRequest(catalog, mapid), [this](const Reply& reply) {
    // Marked before the event, so a listener that reads the point finds it open. The value is set
    // here and not taken from the reply; a point the role does not hold is passed over.
    if (MapItemData* talked = point(reply.retval())) talked->mutableRecord().set("open", 1);
    dispatch(MapDialogueNpcSuccess{reply.retval()});
  });
}

void MapProxy::to_end(int64_t catalog, int64_t mapid) {
  plain<ToEnd>("map.to_end", pointRequest(catalog, mapid), true);
}

void MapProxy::npc_start(int64_t catalog, int64_t mapid, Node* sender) {
  call("map.npc_start", pointRequest(catalog, mapid),
       [this, catalog, mapid](const Reply& reply) {
         dispatch(MapNpcStart{reply.retval(), catalog, mapid});
       },
       {.sender = sender});
}

// The battle scene shows the level-up itself when it leaves.
void MapProxy::npc_submit(int64_t catalog, int64_t mapid, int win, int star) {
  call("map.npc", result(catalog, mapid, win, star), [this](const Reply& reply) {
    // Unlike dungeons_submit, nothing is written to the point and no daily quest is reported.
    dispatch(MapNpcSubmit{reply.retval()});
    return AfterReply::CallerShowsLevelUp;
  });
}

void MapProxy::dungeons_start(int64_t catalog, int64_t mapid, Node* sender) {
  call("map.dungeons_start", pointRequest(catalog, mapid),
       [this, catalog, mapid](const Reply& reply) {
         dispatch(MapDungeonsStart{reply.retval(), catalog, mapid});
       },
       {.sender = sender});
}

void MapProxy::sweep_dungeons(int64_t catalog, int64_t mapid, int times, Node* sender) {
  Value request = pointRequest(catalog, mapid);
  request.set("times", times);
  call("map.sweep_dungeons", std::move(request),
       [this](const Reply& reply) {
         dispatch(MapSweepDungeonsSuccess{reply.retval()});
         // Counts the loot entries that came back, not the times asked for: a request for 5
         // answered with 3 entries reports 3. The event goes out first.
         reportDungeons(static_cast<int64_t>(reply.retval()["loot_list"].size()));
       },
       {.sender = sender});
}

// Listeners see the point as it was: the event goes out before the point is written.
void MapProxy::dungeons_submit(int64_t catalog, int64_t mapid, int win, int star) {
  call("map.dungeons", result(catalog, mapid, win, star), [this](const Reply& reply) {
    const Value& retval = reply.retval();
    dispatch(MapDungeonsSubmit{retval});
    // Judged on the server's "win", not on the argument. Stars and "open" are each written only if
    // the reply carries them, so a win without "star" keeps the stars already stored.
    if (retval["win"].toInt() == 1) {
      if (MapItemData* won = point(retval)) {
        if (retval.has("star")) won->setStar(retval["star"]);
        if (retval.has("open")) won->mutableRecord().set("open", retval["open"].integer());
      }
    }
    // Outside the check for a win, so a lost fight that the server answers counts as a run too.
    reportDungeons(1);
    return AfterReply::CallerShowsLevelUp;
  });
}

void MapProxy::recruit_start(int64_t catalog, int64_t mapid, Node* sender) {
  call("map.recruit_start", pointRequest(catalog, mapid),
       [this, catalog, mapid](const Reply& reply) {
         dispatch(MapRecruitStart{reply.retval(), catalog, mapid});
       },
       {.sender = sender});
}

void MapProxy::recruit_end(int64_t catalog, int64_t mapid, int win, int star) {
  call("map.recruit_end", result(catalog, mapid, win, star), [this](const Reply& reply) {
    const Value& retval = reply.retval();
    // The reverse order of dungeons_submit: the point is opened first, so listeners of this event
    // see it already changed. A lost fight leaves the point alone but is still announced.
    if (retval["win"].toInt() == 1) {
      if (MapItemData* won = point(retval)) won->mutableRecord().set("open", 1);
    }
    dispatch(MapRecruitSubmit{retval});
  });
}

void MapProxy::recruit(int64_t catalog, int64_t mapId, Node* sender) {
  call("map.recruit", {{"catalog", catalog}, {"map_id", mapId}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (MapItemData* recruited = point(retval)) {
           // The point's "data" becomes the reply's "prestige_exp" value as it stands, and it is
           // in place before the event.
           recruited->mutableRecord().set("data", retval["prestige_exp"]);
         }
         dispatch(MapRecruit{retval});
       },
       {.sender = sender});
}

void MapProxy::mineral(int64_t catalog, int64_t mapId, int sort, Node* sender) {
  plain<MapMineral>("map.mineral", {{"catalog", catalog}, {"map_id", mapId}, {"sort", sort}}, true,
                    sender);
}

void MapProxy::treasure(int64_t catalog, int64_t mapId, int sort, Node* sender) {
  plain<MapTreasure>("map.treasure", {{"catalog", catalog}, {"map_id", mapId}, {"sort", sort}},
                     true, sender);
}

void MapProxy::random_event(int64_t catalog) {
  plain<MapRandomEventSuccess>("map.random_event", {{"catalog", catalog}}, true);
}

void MapProxy::random_battle_start(int64_t catalog, int sort, int64_t add, Node* sender) {
  call("map.random_battle_start", {{"catalog", catalog}, {"sort", sort}, {"add", add}},
       [this, catalog, sort](const Reply& reply) {
         // The event repeats the region and the chosen sort from the request; "add" goes to the
         // server only.
         dispatch(MapRandomBattleStart{reply.retval(), catalog, sort});
       },
       {.sender = sender});
}

void MapProxy::random_battle_npc(int64_t catalog, Node* sender) {
  // The request is empty: the region is not sent, only captured so that the event can tell its
  // listeners where the encounter belongs.
  call("map.random_battle_npc", Value::record(),
       [this, catalog](const Reply& reply) {
         dispatch(MapRandomNpc{reply.retval(), catalog});
       },
       {.sender = sender});
}

void MapProxy::random_battle(int64_t catalog, int sort, int win, int star) {
  call("map.random_battle", {{"catalog", catalog}, {"sort", sort}, {"win", win}, {"star", star}},
       [this](const Reply& reply) {
         // The count is stored before the event, here and in the two methods below, so a listener
         // reading it from the role gets the new number.
         takeRandomTimes(reply.retval());
         dispatch(MapRandomBattleSubmit{reply.retval()});
       });
}

void MapProxy::random_mineral(int64_t catalog, int sort, Node* sender) {
  call("map.random_mineral", {{"catalog", catalog}, {"sort", sort}},
       [this](const Reply& reply) {
         takeRandomTimes(reply.retval());
         dispatch(MapRandomMineral{reply.retval()});
       },
       {.sender = sender});
}

void MapProxy::random_treasure(int64_t catalog, int sort, Node* sender) {
  call("map.random_treasure", {{"catalog", catalog}, {"sort", sort}},
       [this](const Reply& reply) {
         takeRandomTimes(reply.retval());
         dispatch(MapRandomTreasure{reply.retval()});
       },
       {.sender = sender});
}

// The treasure badge of the region is judged on the treasure string as it then stands.
void MapProxy::map_xunbao(int64_t catalog, int64_t point, int64_t openPoint) {
  call("map.map_treasure", {{"catalog", catalog}, {"point", point}, {"open_point", openPoint}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // Has to precede the badge below, which would otherwise be judged on the old string. A
         // reply without "treasure" leaves the stored one.
         if (retval.has("treasure")) role().mutableRecord().set("treasure", retval["treasure"]);
         ShowTips tips(app());
         tips.raise(Badge::Xunbao, tips.Xunbao(retval["catalog"].toInt()));
         dispatch(MapXunbaoSuccess{retval});
       });
}

void MapProxy::getRandomCar(int64_t catalog) {
  call("map.getRandomCar", {{"catalog", catalog}},
       [this](const Reply& reply) {
         // Replaces the previous list as a whole, ahead of the event, and attaches it to the role
         // instead of writing it into the record. The request runs without the loading layer.
         role().attach("map_car_list", reply.retval()["list"]);
         dispatch(MapRandomCarSuccess{reply.retval()});
       },
       {.loading = false});
}

void MapProxy::buy(int64_t catalog, int64_t index, int64_t mapid) {
  plain<MapBuy>("map.buy", {{"catalog", catalog}, {"index", index}, {"mapid", mapid}}, true);
}

void MapProxy::castle_player() {
  call("castle.castle_player", Value::record(), [this](const Reply& reply) {
    // Stored before the event so that a listener calling castleList() gets this answer. Each
    // success replaces the whole list; getCastleList below only dispatches its result and does not
    // touch it.
    castleList_ = reply.retval()["list"];
    dispatch(MapCastlePlayerListSuccess{reply.retval()});
  });
}

void MapProxy::getCastleList() {
  plain<CastleListSuccess>("castle.castle_list", Value::record(), true);
}

void MapProxy::getCastleInfo(int64_t castleId) {
  plain<MapCastleInfo>("castle.castle_info", {{"castle_id", castleId}}, true);
}

void MapProxy::castle_leave(int64_t castleId, Node* sender) {
  plain<MapCastleLeaveSuccess>("castle.castle_leave", {{"castle_id", castleId}}, true, sender);
}

void MapProxy::castle_battle(int64_t castleId, const std::string& troop) {
  plain<MapCastleBattleSuccess>("castle.castle_battle",
                                {{"castle_id", castleId}, {"troop_str", troop}}, true);
}

}  // namespace hm
