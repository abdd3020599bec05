#pragma once
// Which tutorial guide the hub starts when it refreshes: the first hire at the inn for every
// new player, then the feature guides whose trigger point of the first region has been won,
// each only while its progress bit is unset.
#include <string>

namespace hm {

class GuideScript;
class Role;

class HubGuides {
 public:
  static constexpr const char* kInnGuide = "Inn";
  // The trigger row the hub leaves out, by position from 0.
  static constexpr size_t kSkippedTrigger = 3;

  // The key of the guide due now in the script, or empty.
  static std::string due(const Role& role, const GuideScript& script);
  // The player has won that point of that region: a star on it (an arena point's stars are a
  // list, its first entry counts).
  static bool checkMap(const Role& role, int catalog, int point);
};

}  // namespace hm
