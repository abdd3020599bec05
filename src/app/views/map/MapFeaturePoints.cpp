/*
 * Asks the services behind a tapped shop, challenge map or castle point for data and opens the
 * matching screen when the reply arrives. The acting and reopening methods only send the request;
 * the listeners set up in the constructor do the opening, so a tap and its screen lie apart in
 * time. pending_ and the two asked flags carry across that gap what the player wanted. The robbery
 * notice needs no tap: a heartbeat event of the shared society service sets it off.
 */
#include "app/views/map/MapFeaturePoints.h"

#include <utility>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Config.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/map/MapView.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr int kFirstRobbedRegion = 2;

}  // namespace

// The listeners capture `this`, so the object must stay at one address for as long as the scene
// can deliver these events.
MapFeaturePoints::MapFeaturePoints(MapView& scene, std::shared_ptr<MapProxy> proxy)
    : scene_(scene), proxy_(std::move(proxy)) {
  AppBase& app = scene_.app();
  shop_ = app.createProxy<ShopProxy>();
  challenge_ = app.createProxy<ChallengeProxy>();
  society_ = &app.sharedProxy<AssociationProxy>();
  scene_.listen(shop_, [this](const ShopOpenSuccess& opened) {
    // Tapping shop point 12 sets pending_ to 12; if forget() sets it to 0 before the reply comes,
    // the shop stays closed.
    if (pending_ == 0 || !opened.retval.present()) return;
    open("MapShopView", Value{{"catalog", scene_.catalog()}});
  });
  scene_.listen(challenge_, [this](const ChallengeGetInfoSuccess& got) {
    if (!got.retval.present()) return;
    const Value data = got.retval;
    // The reply is copied because the work runs a frame later. Region and point are looked up only
    // then, so no pointer into the role's data is held between frames.
    scene_.nextFrame([this, data] {
      const MapData* region = scene_.role().getMapByCatalog(data["catalog"].toInt());
      const MapItemData* point = region ? region->getItemById(data["mapid"].toInt()) : nullptr;
      if (point == nullptr) return;
      open("GladiatorArenaView", Value{{"window", "MapView"},
                                       {"data", data},
                                       {"catalog", data["catalog"]},
                                       {"item", point->record()}});
    });
  });
  scene_.listen(proxy_, [this](const MapCastleInfo& got) {
    if (!got.retval.present()) return;
    open("MapCastleView", Value{{"obj", got.retval}, {"catalog", scene_.catalog()}});
  });
  scene_.listen(*society_, [this](const AssociationGetRobSuccess& got) {
    // The society service is shared, so replies to requests made elsewhere arrive here too. The
    // exchange lets through one reply for a request of this class and clears the flag in the same
    // step.
    if (!std::exchange(askedAround_, false)) return;
    open("PeopleAroundView",
         Value{{"window", "MapView"}, {"data", got.retval}, {"catalog", scene_.catalog()}});
  });
  scene_.listen(*society_, [this](const GetRoleCarSuccess& got) {
    if (!std::exchange(askedCar_, false)) return;
    open("MapChallengeLaunchView",
         Value{{"info", got.retval["data"]}, {"catalog", scene_.catalog()}});
  });
  scene_.listen(*society_, [this](const HeartLogSuccess&) { showRobbery(); });
}

// A screen this game does not have leaves its point quiet.
bool MapFeaturePoints::open(std::string_view screen, Value data) {
  if (!ScreenRegistry::find(screen)) return false;
  scene_.app().showModal(screen, std::move(data), {.parent = &scene_});
  return true;
}

bool MapFeaturePoints::act(const MapPoint& point) {
  if (!point.type) return false;
  const auto type = static_cast<MapObjectType>(*point.type);
  const char* screen = type == MapObjectType::Shop     ? "MapShopView"
                       : type == MapObjectType::Arena  ? "GladiatorArenaView"
                       : type == MapObjectType::Castle ? "MapCastleView"
                                                       : nullptr;
  if (screen == nullptr) return false;
  // The point is one of ours even though its screen is not registered: true tells the caller it is
  // dealt with, and no request goes out.
  if (!ScreenRegistry::find(screen)) return true;
  pending_ = point.mapid;
  if (type == MapObjectType::Shop) {
    shop_->open_shop(scene_.catalog(), point.mapid);
  } else if (type == MapObjectType::Arena) {
    challenge_->getInfo(scene_.catalog(), point.mapid);
  } else if (point.row != nullptr) {
    // A castle without a table row does not get here: it sends no request, yet act() still returns
    // true for it.
    proxy_->getCastleInfo(toInteger(point.row->effect, 0));
  }
  return true;
}

// Works without a tapped point: pending_ stays as it is, and the challenge listener does not look
// at it.
void MapFeaturePoints::reopenArena(int mapid) {
  if (ScreenRegistry::find("GladiatorArenaView")) challenge_->getInfo(scene_.catalog(), mapid);
}

void MapFeaturePoints::reopenCastle(int64_t castleId) {
  if (ScreenRegistry::find("MapCastleView")) proxy_->getCastleInfo(castleId);
}

void MapFeaturePoints::showAround() {
  const int64_t level = scene_.config().data()["open_level_limit_new"]["l_society"].integer();
  // The limit itself is enough: with a limit of 20, level 19 gets the tip and level 20 goes on.
  if (scene_.role().getLevel() < level) {
    scene_.app().showTips(scene_.texts().tip("OPEN_REQ") + std::to_string(level));
    return;
  }
  if (!ScreenRegistry::find("PeopleAroundView")) return;
  // Set before the request, so that the flag is already up whenever the reply is delivered.
  askedAround_ = true;
  society_->getRob();
}

bool MapFeaturePoints::askAbout(const Value& player) {
  if (!ScreenRegistry::find("MapChallengeLaunchView")) return false;
  askedCar_ = true;
  society_->getRoleCar(player["playerguid"].integer(), player["realm"].integer());
  return true;
}

void MapFeaturePoints::tick() {
  society_->addRobIdx(std::nullopt, scene_.catalog());
}

// A robbery the heartbeat brought shows once, outside the beginners' region and the
// tutorial.
void MapFeaturePoints::showRobbery() {
  if (scene_.catalog() < kFirstRobbedRegion || society_->lookLog()) return;
  if (scene_.app().sharedProxy<NavHelpProxy>().isViewVisible()) return;
  const Value robbery = society_->logObj();
  if (!robbery.present()) return;
  if (!open("MapChallengeAcceptView", Value{{"catalog", scene_.catalog()}, {"info", robbery}})) {
    return;
  }
  // Reached only once the notice has opened. The returns above leave the log and its flag as they
  // were, so a robbery held back by the tutorial can show at a later heartbeat.
  society_->takeLog();
  society_->setLookLog(true);
}

}  // namespace hm
