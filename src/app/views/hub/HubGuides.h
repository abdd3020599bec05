#pragma once
// Which tutorial guide starts when the hub refreshes or a region map is built: at the hub the
// first hire at the inn for every new player, on a map the first drive; then the feature
// guides whose trigger point of the first region has been won, each only while its progress
// bit is unset.
#include <string>

namespace hm {

class GuideScript;
class Role;

class HubGuides {
 public:
  static constexpr const char* kInnGuide = "Inn";
  static constexpr const char* kMapGuide = "Map";
  // The trigger row the hub leaves out, by position from 0.
  static constexpr size_t kSkippedTrigger = 3;

  // The key of the guide due now in the script, or empty.
  static std::string due(const Role& role, const GuideScript& script);
  // The same for a region map, which reads every trigger row.
  static std::string dueOnMap(const Role& role, const GuideScript& script);
  // The player has won that point of that region: a star on it (an arena point's stars are a
  // list, its first entry counts).
  static bool checkMap(const Role& role, int catalog, int point);

 private:
  static std::string dueTrigger(const Role& role, const GuideScript& script, bool hub);
};

}  // namespace hm
