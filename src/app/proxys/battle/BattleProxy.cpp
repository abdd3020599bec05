#include "app/proxys/battle/BattleProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(BattleProxy);

namespace {

Value submission(std::initializer_list<ValueField> fields) {
  return Value(fields);
}

}  // namespace

MapItemData* BattleProxy::pointOf(const Value& result) {
  MapData* region = role().getMapByCatalog(result["catalog"].toInt());
  return region ? region->getItemById(result["map_id"].toInt()) : nullptr;
}

// The level-up popup of an NPC or dungeon fight waits until the player leaves the battle.
void BattleProxy::npcSubmit(int catalog, int mapid, int win, int star) {
  call("map.npc",
       submission({{"catalog", catalog}, {"mapid", mapid}, {"win", win}, {"star", star}}),
       [this](Reply& reply) {
         dispatch(MapNpcSubmit{reply.retval()});
         return AfterReply::CallerShowsLevelUp;
       });
}

void BattleProxy::dungeonsSubmit(int catalog, int mapid, int win, int star) {
  call("map.dungeons",
       submission({{"catalog", catalog}, {"mapid", mapid}, {"win", win}, {"star", star}}),
       [this](Reply& reply) {
         const Value result = reply.retval();
         // Listeners see the point as it was; the reply's stars and opening follow.
         dispatch(MapDungeonsSubmit{result});
         if (result["win"].toInt() == 1) {
           if (MapItemData* point = pointOf(result)) {
             if (result["star"].present()) point->setStar(result["star"]);
             if (result["open"].present()) {
               point->mutableRecord().set("open", result["open"].toInt());
             }
           }
         }
         return AfterReply::CallerShowsLevelUp;
       });
}

void BattleProxy::recruitEnd(int catalog, int mapid, int win, int star) {
  call("map.recruit_end",
       submission({{"catalog", catalog}, {"mapid", mapid}, {"win", win}, {"star", star}}),
       [this](const Reply& reply) {
         const Value& result = reply.retval();
         if (result["win"].toInt() == 1) {
           if (MapItemData* point = pointOf(result)) point->mutableRecord().set("open", 1);
         }
         dispatch(MapRecruitSubmit{result});
       });
}

void BattleProxy::randomBattle(int catalog, int sort, int win, int star) {
  call("map.random_battle",
       submission({{"catalog", catalog}, {"sort", sort}, {"win", win}, {"star", star}}),
       [this](const Reply& reply) {
         const Value& result = reply.retval();
         if (result["map_random_times"].present()) {
           role().mutableRecord().set("map_random_times", result["map_random_times"].integer());
         }
         dispatch(MapRandomBattleSubmit{result});
       });
}

void BattleProxy::doorSubmit(int doorId, int sort, int win, int star) {
  call("door.combat_end",
       submission({{"door_id", doorId}, {"sort", sort}, {"win", win}, {"star", star}}),
       [this](const Reply& reply) {
         const Value& result = reply.retval();
         if (result["timedoor"].present())
           role().mutableRecord().set("timedoor", result["timedoor"]);
         dispatch(CombatDoorSubmit{result});
       });
}

void BattleProxy::fightEnd(int catalog, int mapid, int sort, int win, int star) {
  call("challenge.fight_end",
       submission(
           {{"catalog", catalog}, {"mapid", mapid}, {"sort", sort}, {"win", win}, {"star", star}}),
       [this, catalog, mapid](const Reply& reply) {
         const Value& result = reply.retval();
         if (result["win"].toInt() == 1) {
           MapData* region = role().getMapByCatalog(catalog);
           if (MapItemData* point = region ? region->getItemById(mapid) : nullptr) {
             if (result["star_str"].present()) point->setStar(result["star_str"]);
             for (const char* key : {"data", "data2", "open"}) {
               if (result[key].present()) point->mutableRecord().set(key, result[key]);
             }
           }
         }
         dispatch(ChallengeFightSubmitSuccess{result});
       });
}

bool BattleProxy::setLogFeature(const std::string& feature) {
  if (feature != "arena" && feature != "hall" && feature != "association") return false;
  logFeature_ = feature;
  return true;
}

void BattleProxy::getLogResult(int64_t id) {
  call(logFeature_ + ".getLogResult", Value{{"id", id}},
       [this](const Reply& reply) { dispatch(GetLogResultSuccess{reply.retval()}); });
}

}  // namespace hm
