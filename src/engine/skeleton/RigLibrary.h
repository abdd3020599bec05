#pragma once
// Finds rig files by name through the search paths and shares what it loaded: a rig named
// "heroes/knight" is the file "rigs/heroes/knight.json". A rig may stand on a base rig
// ("base": "biped"), taking its bones, slots and skins and overriding what it names, and
// may name a clip set ("clipSet": "biped", the file "rigs/clips/biped.json") that every rig
// on the same skeleton shares. So thirty heroes are thirty small files of pictures and
// colours over a few rigs and clip sets.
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

  // Forgets everything, so that edited files load again.
  void clear();

 private:
  Result<Value> merged(const Value& rig, const SearchPaths& paths, int depth);
  Result<Value> readJson(const std::string& file, const SearchPaths& paths);

  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> rigs_;
  std::unordered_map<std::string, Value> files_;
};

}  // namespace hm
