#pragma once
// What the guild, friend, mail and chat screens share: a list drawn from the row template
// inside its table view, another player's portrait and frame, the guild icon picture, the
// member cap a guild's first talent gives, and the tab strip whose selected tab is marked.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hm {

class Button;
class TableCell;
class TableView;
class ViewBase;
class Widget;
class TextTables;
struct GameData;
struct GuildListRow;
struct MissionRow;

class SocialRows {
 public:
  // Fills the table from clones of its hidden child `templateName`; `fill` shows entry i in
  // a clone, fresh or reused. The table takes the template's size for every cell.
  static TableView* bind(ViewBase& view, std::string_view tableName, std::string_view templateName,
                         std::function<size_t()> count,
                         std::function<void(Widget& row, size_t index)> fill);
  static TableView* bind(TableView& table, std::string_view templateName,
                         std::function<size_t()> count,
                         std::function<void(Widget& row, size_t index)> fill);
  // Puts a visible copy of the row template into a fresh cell, where `fill` finds it as "row".
  static void copyInto(const Widget& row, TableCell& cell);
  // A guild of the lobby's list and the home screen's ranking: name, notice, leader, icon
  // and members out of the cap.
  static void showGuild(const GameData& data, Widget& row, const GuildListRow& guild,
                        int64_t iconCount);
  // The red dot in the top right corner of a button, added or taken away.
  static void setBadge(Button& button, bool show);
  static constexpr const char* kBadgeName = "imgBadge";
  // "imgIcon" and "imgFrame" of a row from the head and frame tables; an id the tables do
  // not know leaves the picture the row had.
  static void showPortrait(const GameData& data, Widget& row, int head, int frame,
                           std::string_view headName = "imgIcon");
  // The picture of a guild icon; a number outside 1..`iconCount` shows icon 1, so that no
  // server text ever names a file.
  static std::string guildIcon(int64_t icon, int64_t iconCount);
  // The member cap of a guild whose talents are `talent` (blank-separated, talent 1 first).
  static int memberCap(const GameData& data, std::string_view talent);
  // The frame of a quality class, 1 (common) to 6.
  static std::string qualityFrame(int quality);
  // A society mission's picture, by its table icon name; only letters, digits and "_" pass.
  static std::string missionIcon(const std::string& icon);
  // The name of a mission's reward kind, and the reward line "name x n  prestige x m".
  static std::string missionRewardName(const TextTables& texts, const MissionRow& mission);
  static std::string missionRewardText(const TextTables& texts, const MissionRow& mission);
  // Marks tab `selected` of the buttons `prefix`1..`count` under `panel`: its "imgSelect"
  // shows and its label `labelPrefix`+n takes the highlighted colour.
  static void markTabs(Widget& panel, std::string_view prefix, std::string_view labelPrefix,
                       int count, int selected);
};

}  // namespace hm
