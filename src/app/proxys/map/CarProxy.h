#pragma once
// The car's service: the two upgrade commands, a level step paid with car-level material and
// a refit paid with car-stage material or diamonds that may fail. Replies write the car's
// level and blessing into the player's record, raise or lower the car badge, and are
// announced on the instance that sent them.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct CarUpLevelSuccess {
  static constexpr const char* kName = "CAR_UP_LEVEL_SUCCESS";
  Value retval;
};
struct CarUpStageSuccess {
  static constexpr const char* kName = "CAR_UP_STAGE_SUCCESS";
  Value retval;
};

class CarProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "CarProxy";
  static constexpr int kLevelMaterial = 2002;
  static constexpr int kStageMaterial = 2003;
  enum class Payment { Material = 1, Diamonds = 2 };

  void up_level(Node* sender = nullptr);
  void up_stage(Node* sender, Payment payment);

 private:
  void raiseBadge();
};

}  // namespace hm
