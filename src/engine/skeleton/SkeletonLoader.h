#pragma once
// Reads our rig files (JSON) into SkeletonData. A rig file holds bones, slots, skins,
// events and clips; see res/rigs/README.md for the format. Every fault names the part
// that is wrong, and a broken file loads nothing rather than half a figure.
#include <memory>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"
#include "engine/skeleton/SkeletonData.h"

namespace hm {

struct SkeletonLoadOptions {
  float scale = 1;  // multiplies every length: positions, sizes, bounds and moves
};

struct ClipImportOptions {
  float scale = 1;
  // Clips written for another rig: keys for bones and slots this rig lacks are skipped
  // instead of failing, so a shared clip may move a cape that only some heroes wear.
  bool skipMissing = false;
};

class SkeletonLoader {
 public:
  static Result<std::shared_ptr<SkeletonData>> parse(std::string_view json,
                                                     const SkeletonLoadOptions& options = {});
  static Result<std::shared_ptr<SkeletonData>> fromValue(const Value& rig,
                                                         const SkeletonLoadOptions& options = {});

  // Adds (or replaces, by name) the clips of a "clips" record, matching bones, slots and
  // events by name.
  static Status addClips(SkeletonData& data, const Value& clips,
                         const ClipImportOptions& options = {});
};

}  // namespace hm
