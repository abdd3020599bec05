#pragma once
// Finds rig files by name through the search paths and shares what it loaded: a rig named
// "heroes/knight" is the file "rigs/heroes/knight.json". A rig may stand on a base rig
// ("base": "biped"), taking its bones, slots and skins and overriding what it names, and
// may name a clip set ("clipSet": "biped", the file "rigs/clips/biped.json") that every rig
// on the same skeleton shares. So thirty heroes are thirty small files of pictures and
// colours over a few rigs and clip sets.
//
// Built rigs are kept while a figure holds them, and of the rest only the most recently asked
// for, and those only for a while, so that a screen opened again soon finds its figures built
// while a long session, which meets every hero sooner or later, keeps a steady level.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Result.h"
#include "base/Value.h"
#include "engine/skeleton/SkeletonData.h"

namespace hm {

class SearchPaths;

class RigLibrary {
 public:
  // Rigs nobody holds that the shared library keeps: more than a fight of twelve figures and
  // their effects needs, so that fights and screens taking turns do not build them again.
  static constexpr size_t kKeptUnused = 48;

  explicit RigLibrary(size_t keptUnused = kKeptUnused);

  // The library the scene's skeletons share.
  static RigLibrary& shared();

  // The rig of that name; nullptr, with an error logged that names the file and the fault,
  // when it is missing or broken.
  std::shared_ptr<const SkeletonData> load(std::string_view name, const SearchPaths& paths);
  // Builds a rig from its record, reading its base and clip set through `paths`. `file`
  // only names the source in errors.
  Result<std::shared_ptr<SkeletonData>> build(const Value& rig, const SearchPaths& paths,
                                              std::string_view file);

  static std::string fileOf(std::string_view name) { return "rigs/" + std::string(name) + ".json"; }
  static std::string clipSetFileOf(std::string_view name) {
    return "rigs/clips/" + std::string(name) + ".json";
  }

  // The rig of that name if it is kept; nothing is loaded.
  std::shared_ptr<const SkeletonData> find(std::string_view name) const;
  // Forgets the rig now unless a figure holds it, for one a screen knows it will not show
  // again soon.
  void release(std::string_view name);
  // Forgets everything, so that edited files load again.
  void clear();

  // The time in seconds, by the caller's clock, that asking for a rig stamps it with.
  void setNow(double seconds) { now_ = seconds; }
  // Forgets the rigs nobody holds that were not asked for within the last `keepSeconds`.
  void forgetUnseen(double keepSeconds);

  // The rigs kept, and how many of them only the library holds.
  size_t size() const { return rigs_.size(); }
  size_t unused() const;

 private:
  struct Kept {
    std::shared_ptr<const SkeletonData> data;
    uint64_t used = 0;  // when last asked for, counted in requests
    double seen = 0;    // and in seconds
  };
  // Drops the least recently asked for rigs nobody holds beyond the bound.
  void trim();
  Result<Value> merged(const Value& rig, const SearchPaths& paths, int depth);
  Result<Value> readJson(const std::string& file, const SearchPaths& paths);

  size_t keptUnused_;
  uint64_t uses_ = 0;
  double now_ = 0;
  std::unordered_map<std::string, Kept> rigs_;
  std::unordered_map<std::string, Value> files_;
};

}  // namespace hm
