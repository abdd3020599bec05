#pragma once
// The notice that the player was robbed on the region map: the robber, and the replay of the
// fight. While it is open the map shows no second notice; closing it lets the next one come.
#include "app/frame/ViewBase.h"

namespace hm {

class AssociationProxy;

class MapChallengeAcceptView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapChallengeAcceptView";
  static std::string hintKey(int64_t guid) { return "first_challenge_" + std::to_string(guid); }

  void onCreate() override;
  // {catalog, info: the robbery record}.
  void update(const Value& data) override;
  void onExit() override;

 private:
  void remember();

  AssociationProxy* society_ = nullptr;
  Value info_;
  int64_t catalog_ = 0;
};

}  // namespace hm
