#pragma once
// The tutorial script: the opening that a player without a role sees, the first hire at the
// inn, the first drive on a region map, five feature guides that map progress unlocks through
// trigger rows, and the first-visit guides of the arena, challenge-map and tower screens. The
// tutorial runner plays its entries; this class only holds them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "tables/content/GuideStep.h"
#include "tables/content/TableFolders.h"

namespace hm {

struct MovieSubtitle {
  int first = 0;  // shown while the frame count is above `first` and below `last`
  int last = 0;
  std::string text;
};

struct GuideMovie {
  std::string movie;  // resource path of the movie file
  std::string type;
  std::vector<MovieSubtitle> subtitles;
};

struct GuideEntry {
  std::string viewName;  // "NavMovieView", "NavHelpView" or "CreateRoleView"
  bool scene = false;    // entered as a new scene with `data`, else opened as a dialog
  GuideMovie data;
  GuideSteps dialogue;
};

// A guide that map progress unlocks: it fires while its bit is unset and the point has a star.
struct GuideTrigger {
  int catalog = 0;
  int point = 0;
  int bit = 0;        // progress bit of the role's tutorial mask
  std::string guide;  // key of the guide in the script
  std::string hint;   // carried with the row, shown by no reader
};

class GuideScript {
 public:
  static Result<GuideScript> load(const TableFolders& folders);

  const std::vector<GuideTrigger>& triggers() const { return triggers_; }
  // The opening, as stored (the realm screen inserts the tutorial battle at position 2).
  const std::vector<GuideEntry>& opening() const { return opening_; }
  // A single-entry guide by key ("Inn", "Map", "ArenaView", ...), or nothing.
  const GuideEntry* guide(std::string_view key) const;
  const std::map<std::string, GuideEntry, std::less<>>& guides() const { return guides_; }

 private:
  std::vector<GuideTrigger> triggers_;
  std::vector<GuideEntry> opening_;
  std::map<std::string, GuideEntry, std::less<>> guides_;
};

}  // namespace hm
