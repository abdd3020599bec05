#pragma once
// Tabs 3 and 4 of the guild home screen: the player's guild skills, each raised with guild
// coins while the guild talent its level names is high enough, and the guild's talents,
// raised by every member's donations. The server decides every raise; the tabs show the
// state and send the requests, never comparing prices with the player's means.
#include <cstdint>
#include <string>
#include <vector>

namespace hm {

class GuildDetailView;
class TableView;
class Widget;

class GuildGrowthTabs {
 public:
  explicit GuildGrowthTabs(GuildDetailView& screen);

  // `reset`: a tab change selects entry 1 again; a reply keeps the selection.
  void showSkills(bool reset);
  void showTalents(bool reset);

  // The text of an attribute bonus "attributeId value": its name, `ADD` and the value.
  std::string effectText(const std::string& effect) const;

 private:
  struct Talent {
    int64_t level = 0;
    int64_t exp = 0;
  };
  void fillSkill(Widget& row, size_t index);
  void skillDetail();
  void fillTalent(Widget& row, size_t index);
  void talentDetail();
  std::vector<Talent> guildTalents() const;
  void showCoins(Widget& panel);

  GuildDetailView& screen_;
  TableView* skills_ = nullptr;
  TableView* talents_ = nullptr;
  std::vector<int64_t> skillLevels_;
  std::vector<Talent> talentLevels_;
  size_t selected_ = 0;
};

}  // namespace hm
