#pragma once
// What the social journeys share: the guild hall and other buildings touched on the hub's
// panorama, list cells touched where they stand, a guild founded through the lobby, numbers
// read from the realm's store, and the battle scene's helpers for the fights they watch.
// Each journey signs in itself.
#include <string>

#include "app/battle/BattleSceneFixture.h"

namespace hm {
class GuildDetailView;
class TableCell;
}  // namespace hm

namespace hm::test {

class SocialJourney : public BattleScene {
 protected:
  static constexpr int kGuildHall = 7;
  static constexpr int kSocietyHall = 10;

  void SetUp() override {}

  // A touch where the point is, as a finger would land on the hub's buildings or a list.
  void touchAt(Vec2 at);
  void touchCell(Widget* cell);
  void openBuilding(int building);
  void openGuildHall() { openBuilding(kGuildHall); }
  // From the hub: the lobby's founding tab, the name, the home screen on tab 2; the guild id.
  int64_t foundGuild(const std::string& name);
  GuildDetailView* guildHome() const;
  // One number of a query whose only parameter is `guid`; -1 when there is no row.
  int64_t realmNumber(const std::string& sql, int64_t guid);
  // Closes the tip or alert that is shown.
  void dismissTip();
};

}  // namespace hm::test
