#pragma once
// A duel offer against a player met on the region map: the player, the duels used today,
// and the challenge, which the server decides and the battle scene replays.
#include "app/frame/ViewBase.h"

namespace hm {

class AssociationProxy;

class MapChallengeLaunchView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapChallengeLaunchView";

  void onCreate() override;
  // {info: the other player, with playerguid, realm and prestige; catalog}.
  void update(const Value& data) override;
  std::string duelsText() const;

 private:
  AssociationProxy* society_ = nullptr;
  Value info_;
  int64_t catalog_ = 0;
};

}  // namespace hm
