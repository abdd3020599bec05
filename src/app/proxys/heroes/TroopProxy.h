#pragma once
// The troop service: loads the two saved line-ups at sign-in onto the role, saves an edited
// one (the role keeps the line-up the server returns, not the one sent), and fetches another
// player's line-up for the arena. Each screen that needs its events makes its own instance
// and hands it to the troop editor it opens.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/frame/ProxyBase.h"
#include "app/proxys/heroes/TroopString.h"

namespace hm {

class Node;

struct TroopTempInfoSuccess {
  static constexpr const char* kName = "TROOP_TEMP_INFO_SUCCESS";
};
struct TroopTempSaveSuccess {
  static constexpr const char* kName = "TROOP_TEMP_SAVE_SUCCESS";
};
// One hero of another player's line-up.
struct TroopHero {
  int heroId = 0;
  int stage = 0;
  int star = 0;
  int level = 0;
};
struct GetTroopHeroSuccess {
  static constexpr const char* kName = "GET_TROOP_HERO_SUCCESS";
  std::vector<TroopHero> list;
};
// Dispatched by the troop editor and the castle troop picker on the instance they were
// given, when they close.
struct TroopViewClose {
  static constexpr const char* kName = "TROOP_VIEW_CLOSE";
};
// Declared for listeners; nothing sends it.
struct TroopSaveSuccess {
  static constexpr const char* kName = "TROOP_SAVE_SUCCESS";
};

class TroopProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "TroopProxy";
  // The arena's opponents are always asked for their second line-up.
  static constexpr int kOpponentLineUp = 2;

  void init() override;
  void clearData() override;
  // `refused` runs after the server link has told the player why a save failed.
  void saveTempTroop(const TroopString& troop, int idx, Node* sender = nullptr,
                     std::function<void()> refused = {});
  void getHeroByTroop(int64_t playerGuid);
};

}  // namespace hm
