#pragma once
// The points of a region map that open other features' screens: the map shop once the shop
// has opened it, a challenge map once its record came, a castle once its holder came; the
// robbing list of the players around; and the notice that the player was robbed while away.
// Each screen opens by its registered name; one not in this game leaves its point quiet.
#include <memory>
#include <string_view>

#include "base/Value.h"

namespace hm {

class AssociationProxy;
class ChallengeProxy;
class MapProxy;
class MapView;
class ShopProxy;
struct MapPoint;

class MapFeaturePoints {
 public:
  MapFeaturePoints(MapView& scene, std::shared_ptr<MapProxy> proxy);

  // Acts on a shop, challenge map or castle point; false for other points.
  bool act(const MapPoint& point);
  // A new step began: a reply for the point last acted on opens nothing any more.
  void forget() { pending_ = 0; }
  // The players around to rob, below the society's level the tip that names it.
  void showAround();
  // The reopening after a challenge-map or castle fight.
  void reopenArena(int mapid);
  void reopenCastle(int64_t castleId);
  // Another player's car was tapped: the duel offer, once the realm named the player; false
  // when this game has no duels, and the tap walks on.
  bool askAbout(const Value& player);
  // Called every second: the heartbeat's rob index, and a robbery to show.
  void tick();

 private:
  bool open(std::string_view screen, Value data);
  void showRobbery();

  MapView& scene_;
  std::shared_ptr<MapProxy> proxy_;
  std::shared_ptr<ShopProxy> shop_;
  std::shared_ptr<ChallengeProxy> challenge_;
  AssociationProxy* society_ = nullptr;
  int pending_ = 0;  // the point acted on, until a step begins
  bool askedAround_ = false;
  bool askedCar_ = false;
};

}  // namespace hm
