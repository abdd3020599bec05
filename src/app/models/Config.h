#pragma once
// The one game-configuration object: the configuration the server sends at sign-in (the
// "config.get" reply, whose record is its `message`), the server clock it synchronises, the
// activity list with its time windows, the reward-string reader, and the fixed display
// tables (colours by quality class and hero stage, the map cell size, castle condition
// icons). It lasts the whole process and is loaded anew at each sign-in.
//
//   for (const RewardEntry& reward : config().itemStrToList(row.reward)) showIcon(reward);
//   if (config().checkActivityOpened(config().getActivityById("activity_charge"))) …
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/ActivityConfig.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "app/models/ServerClock.h"
#include "base/Events.h"
#include "base/Value.h"
#include "engine/Geometry.h"

namespace hm {

class Clock;
class RichText;
struct GameData;

// How a hero's name looks at a stage: the quality colour and the suffix after the name.
struct StageLook {
  int quality = 1;
  std::string_view suffix;  // "", "+1" …
  Color color;
};

// A line of an attribute panel: an attribute and its value, or a text of its own.
struct AttributeLine {
  int idx = 0;  // the attribute; 0 for a text line
  std::string val;
  std::optional<Color> color;  // `c`: both name and value in it
  std::string prefix;          // `add_F`, before the name
  std::string str;             // a text line's text
  std::optional<float> size;   // a text line's font size
};

// An activity row that cannot be run as it stands; `text` is what the player is told.
struct ActivityConfigError {
  static constexpr const char* kName = "ACTIVITY_CONFIG_ERROR";
  std::string text;
};

class Config {
 public:
  static constexpr int kMapCellWidth = 48;  // `map_item_w`: one region-map cell, in points
  static constexpr int kMapCellHeight = 48;
  static constexpr int kQualityClasses = 6;
  static constexpr int kStages = 18;

  explicit Config(const Clock& clock) : clock_(clock) {}

  // Takes the whole `message` record of the configuration reply.
  void init(const Value& message);
  void clear();
  bool loaded() const { return data_.present(); }
  // The configuration record; readers convert its values where they use them.
  const Value& data() const { return data_; }
  const Value& getData() const { return data_; }
  // The tables the reward strings are read against; replaced at each table load.
  void useData(std::shared_ptr<const GameData> data) {
    tables_ = std::move(data);
    loader_ = {};
  }
  void useDataLoader(GameDataLoader loader) { loader_ = std::move(loader); }

  // ---- Server time ----
  const ServerClock& clock() const { return clock_; }
  int64_t now() const { return clock_.now(); }
  int64_t fixTime() const { return clock_.fixTime(); }
  int64_t maxActionPoint() const { return data_["max_action_point"].integer(); }

  // ---- Activities ----
  const std::vector<ActivityConfig>& getActivity() const { return activities_; }
  const ActivityConfig* getActivityById(std::string_view id) const;
  // Whether the activity runs now (server time); every bound counts as inside. A row without
  // a daily window runs all day and raises `ActivityConfigError`.
  bool checkActivityOpened(const ActivityConfig* activity) const;
  // Where `ActivityConfigError` is heard: the application tells the player.
  EventHub& events() const { return events_; }
  // The epoch seconds of a local "year-month-day hour:minute:second" text.
  std::optional<int64_t> getTimeTableByString(std::string_view text) const {
    return clock_.parseDateTime(text);
  }

  // ---- Looks ----
  static Color starColor(int quality);
  // The same quality for a name written on the parchment of panels and rows: the colour
  // darkened until it reads at 4.5 to 1 on plain parchment (and so on the lighter cream of
  // rows), the plain ink for the first class, whose colour is white.
  static Color starColorOnPaper(int quality);
  static constexpr Color kParchment{243, 224, 181, 255};  // the palette's parchment
  // Nothing above the last stage.
  static const StageLook* stageColor(int stage);
  // The pictures of a castle hero condition's values; none for code 1 (the level).
  static std::vector<std::string_view> castleIcons(int code);

  // ---- Reward strings and attribute panels ----
  // Entries "type id amount" joined by ",", then after ";" equipment "id|enchantment*stage"
  // joined by ":"; each entry named, drawn and framed from the tables.
  std::vector<RewardEntry> itemStrToList(std::string_view rewardString) const;
  // A block 180 points wide listing attributes (grey names, white values) and texts.
  std::unique_ptr<RichText> newAttributeRichText(const std::vector<AttributeLine>& lines) const;

 private:
  const GameData& tables() const;

  ServerClock clock_;
  Value data_;
  std::vector<ActivityConfig> activities_;
  mutable EventHub events_;
  mutable std::shared_ptr<const GameData> tables_;
  mutable GameDataLoader loader_;
};

}  // namespace hm
