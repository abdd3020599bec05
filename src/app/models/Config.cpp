/*
 * Keeps the configuration record from the server and answers from it which activities run now;
 * beside that it serves colours, stage looks, icons, reward lists and attribute panels. init
 * replaces the record and the activity list and syncs the clock against which activity dates are
 * then measured. The tables come separately, through useData or useDataLoader, and survive both
 * init and clear; a loader runs at the first call that needs them. The colour, stage and icon
 * lookups are static and need no configuration.
 */
#include "app/models/Config.h"

#include <algorithm>
#include <array>

#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/RewardStringReader.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "engine/ui/RichText.h"

namespace hm {

namespace {

constexpr std::array<Color, Config::kQualityClasses> kQualityColours{{
    {255, 255, 255, 255},  // class 1 shows white, as the dark variant declares it
    {180, 229, 30, 255},
    {97, 197, 239, 255},
    {247, 118, 246, 255},
    {252, 158, 56, 255},
    {251, 60, 60, 255},
}};

// By stage, 1 to 18: the quality class and the suffix after the hero's name.
constexpr std::array<std::pair<int, std::string_view>, Config::kStages> kStageRows{{
    {1, ""},
    {2, ""},
    {2, "+1"},
    {2, "+2"},
    {3, ""},
    {3, "+1"},
    {3, "+2"},
    {3, "+3"},
    {4, ""},
    {4, "+1"},
    {4, "+2"},
    {4, "+3"},
    {4, "+4"},
    {5, ""},
    {5, "+1"},
    {5, "+2"},
    {5, "+3"},
    {5, "+4"},
}};

// Built once, on first use, by joining each stage row with the colour of its class. stageColor
// hands out pointers into this array, which stay valid because it is static and never changes.
const std::array<StageLook, Config::kStages>& stageLooks() {
  static const auto looks = [] {
    std::array<StageLook, Config::kStages> out;
    for (size_t i = 0; i < kStageRows.size(); ++i) {
      out[i] = {kStageRows[i].first, kStageRows[i].second, Config::starColor(kStageRows[i].first)};
    }
    return out;
  }();
  return looks;
}

// The daily window of an activity whose both times are given, on the day of `now`.
bool insideDailyWindow(const ServerClock& clock, const ActivityConfig& activity, int64_t now) {
  const auto start = clock.timeOnDay(activity.startTime, now);
  const auto end = clock.timeOnDay(activity.endTime, now);
  if (!start || !end) return false;
  return now >= *start && now <= *end;
}

bool runsOnWeekday(std::string_view week, int weekday) {
  for (const std::string& day : split(week, ',')) {
    // The fallback of -1 matches no weekday, whereas 0 would turn an unreadable entry into Sunday.
    if (toInteger(trim(day), -1) == weekday) return true;
  }
  return false;
}

}  // namespace

// A reply without `fix_time` leaves the clock's earlier offset in force; only clear resets it.
void Config::init(const Value& message) {
  data_ = message;
  activities_.clear();
  for (const Value& row : message["system_activity_config"].items()) {
    activities_.push_back(ActivityConfig::fromValue(row));
  }
  // `fix_time` arrives as the server's absolute time; the offset from the device is kept.
  if (message["fix_time"].present()) clock_.sync(message["fix_time"].integer());
}

void Config::clear() {
  data_ = Value();
  activities_.clear();
  clock_.reset();
}

const GameData& Config::tables() const {
  static const GameData kNone;
  if (loader_) {
    // The loader is taken out of its member before it runs, so a call that comes back here during
    // the load gets the current tables instead of starting a second load. The result then replaces
    // whatever tables were held.
    GameDataLoader load = std::move(loader_);
    loader_ = {};
    tables_ = load();
  }
  return tables_ ? *tables_ : kNone;
}

// ---- Activities ----

const ActivityConfig* Config::getActivityById(std::string_view id) const {
  // The result points into activities_, so the next init or clear invalidates it. Among rows with
  // the same id the first one wins.
  auto found = std::find_if(activities_.begin(), activities_.end(),
                            [id](const ActivityConfig& row) { return row.id == id; });
  return found == activities_.end() ? nullptr : &*found;
}

bool Config::checkActivityOpened(const ActivityConfig* activity) const {
  // Null counts as closed, so the result of getActivityById can be passed in unchecked.
  if (!activity) return false;
  const int64_t now = clock_.now();
  // A bound that cannot be read keeps the activity shut rather than open for ever.
  if (!activity->startDate.empty()) {
    const auto start = clock_.parseDateTime(activity->startDate);
    if (!start || now < *start) return false;
  }
  if (!activity->endDate.empty()) {
    const auto end = clock_.parseDateTime(activity->endDate);
    if (!end || *end < now) return false;
  }
  if (!activity->week.empty() && !runsOnWeekday(activity->week, clock_.local(now).weekday)) {
    return false;
  }
  // One missing time is enough to count as having no daily window. The date and weekday checks
  // come first, so a row outside them returns false without raising the error; inside them, each
  // call logs and dispatches it again.
  if (activity->startTime.empty() || activity->endTime.empty()) {
    const std::string text =
        tables().texts ? tables().texts->tip("ACTIVITY_CONFIG_ERROR") : std::string();
    logWarning("Config", "activity \"" + activity->id + "\" has no daily window: " + text);
    events_.dispatch(ActivityConfigError{text});
    return true;
  }
  return insideDailyWindow(clock_, *activity, now);
}

// ---- Looks ----

Color Config::starColor(int quality) {
  // Classes count from 1 and the array from 0: class 2 reads index 1, {180, 229, 30}. Anything
  // outside 1 to 6 falls back to white.
  if (quality < 1 || quality > kQualityClasses) return kQualityColours[0];
  return kQualityColours[static_cast<size_t>(quality - 1)];
}

Color Config::starColorOnPaper(int quality) {
  constexpr Color kInk{58, 36, 24, 255};  // the palette's text_dark
  constexpr double kReadable = 4.5;
  if (quality <= 1 || quality > kQualityClasses) return kInk;
  Color colour = starColor(quality);
  // Darkened a twentieth at a time keeps the hue; a few steps reach the ratio.
  while (contrastRatio(colour, kParchment) < kReadable) {
    // Integer division rounds down, so every channel above zero shrinks at each pass and the loop
    // must end, at black if need be. Class 2 goes from {180, 229, 30} to {171, 217, 28} in the
    // first step.
    colour = {static_cast<uint8_t>(colour.r * 19 / 20), static_cast<uint8_t>(colour.g * 19 / 20),
              static_cast<uint8_t>(colour.b * 19 / 20), colour.a};
  }
  return colour;
}

const StageLook* Config::stageColor(int stage) {
  if (stage < 1 || stage > kStages) return nullptr;
  // Stage 7 reads index 6: class 3 with the suffix "+2".
  return &stageLooks()[static_cast<size_t>(stage - 1)];
}

std::vector<std::string_view> Config::castleIcons(int code) {
  switch (code) {
    case 2:
      return {"lan_castle_icon_man", "lan_castle_icon_woman"};
    case 3:
      return {"lan_castle_icon_l", "lan_castle_icon_m", "lan_castle_icon_z"};
    case 4:
      return {"lan_castle_icon_qian", "lan_castle_icon_zhong", "lan_castle_icon_hou"};
    default:
      return {};
  }
}

// ---- Reward strings and attribute panels ----

std::vector<RewardEntry> Config::itemStrToList(std::string_view rewardString) const {
  // The reader is made anew for each call, so it works on the tables held at that moment, and the
  // call may trigger a pending load.
  return RewardStringReader(tables()).read(rewardString);
}

std::unique_ptr<RichText> Config::newAttributeRichText(
    const std::vector<AttributeLine>& lines) const {
  constexpr float kWidth = 180;
  constexpr float kLineSpacing = 5;
  constexpr float kSize = 16;
  constexpr Color kName{174, 174, 174, 255};
  auto rich = std::make_unique<RichText>();
  rich->setDefaults({.font = "Arial-BoldMT", .size = kSize, .color = Color::white()});
  rich->setFixedWidth(kWidth);
  rich->setLineSpacing(kLineSpacing);
  const Value& kinds =
      tables().texts ? tables().texts->entry(TextTable::Tips, "HERO_ATTRIBUTE_OBJ") : Value();
  for (const AttributeLine& line : lines) {
    if (line.idx > 0) {
      // Attribute ids start at 1 and the list at 0, so idx 1 reads the first entry. An id without
      // a record there is left out of the panel.
      const Value& kind = kinds[static_cast<size_t>(line.idx - 1)];
      if (!kind.isRecord()) continue;
      // Type 2 marks a percentage: a val of "15" is shown as "15%".
      const std::string percent = kind["type"].integer() == 2 ? "%" : "";
      rich->addText({.text = line.prefix + kind["str"].text() + "：",
                     .color = line.color ? line.color : kName});
      rich->addText(
          {.text = line.val + percent, .color = line.color ? line.color : Color::white()});
    } else if (!line.str.empty() && line.color) {
      rich->addText({.text = line.str, .color = line.color, .size = line.size});
    } else {
      // A text line needs both a text and a colour; one lacking either is skipped before the break
      // below, so it leaves no blank line.
      continue;
    }
    rich->addBreak();
  }
  rich->setAnchor({0, 1});
  // Measured last, once every line is in, so the size covers the whole block.
  rich->measure();
  return rich;
}

}  // namespace hm
