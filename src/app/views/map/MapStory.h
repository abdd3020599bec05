#pragma once
// What a region map tells through the tutorial overlay: the region's opening story, once per
// role and region on this device; the map tutorial while its bit is unset; the guides that
// the region's progress unlocks; and the conversations of the region's characters, whose
// words change once their condition is met.
//
//   MapStory story(*this, catalog_);
//   if (!story.showNavHelp()) reopenAfterBattle();
#include <string>

namespace hm {

class Role;
class ViewBase;
struct MapPointRow;

class MapStory {
 public:
  MapStory(ViewBase& scene, int catalog) : scene_(scene), catalog_(catalog) {}

  // Starts the story, the map tutorial or the first due trigger; true when one started. The
  // story's end runs the check again, so that a tutorial may follow at once.
  bool showNavHelp();
  // Plays the conversation of a character point; false when it has none.
  bool talk(const MapPointRow& row);

  // Whether the role has cleared a point: a star, or for a challenge map the first stage's.
  static bool checkMap(const Role& role, int catalog, int point);
  // The settings key that remembers a region's story as told.
  static std::string storyKey(int64_t guid, int catalog);

 private:
  bool showStory();

  ViewBase& scene_;
  int catalog_;
};

}  // namespace hm
