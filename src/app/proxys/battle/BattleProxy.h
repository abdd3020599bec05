#pragma once
// The battle's service: it reads a logged fight of the feature it is set to ("arena", "hall",
// "association") for the log screen and the replay. The fights the client decides are
// submitted by the services that own their commands.
#include <string>

#include "app/frame/ProxyBase.h"
#include "app/proxys/battle/BattleLogSource.h"

namespace hm {

class BattleProxy : public ProxyBase, public BattleLogSource {
 public:
  static constexpr const char* kClass = "BattleProxy";

  // The feature whose logs `getLogResult` reads; only the three that keep logs.
  bool setLogFeature(const std::string& feature);
  void getLogResult(int64_t id) override;
  EventHub& logEvents() override { return events(); }

 private:
  std::string logFeature_ = "arena";
};

}  // namespace hm
