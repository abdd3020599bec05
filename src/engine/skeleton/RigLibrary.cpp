#include "engine/skeleton/RigLibrary.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/skeleton/SkeletonLoader.h"

namespace hm {
namespace {

// Bases stand on bases only this deep, which also stops a rig that names itself.
constexpr int kMaxBaseDepth = 4;

// `over` replaces the fields of `under` that it names, one level down.
void overlayFields(Value& under, const Value& over) {
  for (const auto& [key, value] : over.fields()) under.set(key, value);
}

}  // namespace

RigLibrary::RigLibrary(size_t keptUnused) : keptUnused_(keptUnused) {}

RigLibrary& RigLibrary::shared() {
  static RigLibrary library;
  return library;
}

void RigLibrary::clear() {
  rigs_.clear();
  files_.clear();
}

Result<Value> RigLibrary::readJson(const std::string& file, const SearchPaths& paths) {
  if (auto found = files_.find(file); found != files_.end()) return found->second;
  const auto path = paths.resolve(file);
  if (!path) return fail(file + ": no such file");
  const auto text = readFile(*path);
  if (!text) return fail(file + ": unreadable");
  Result<Value> value = parseJson(*text);
  if (!value) return fail(file + ": not JSON: " + value.error());
  files_.emplace(file, *value);
  return value;
}

// The rig with its bases folded in: skins merge slot by slot, events and clips by name, and
// any other field of the rig replaces the base's.
Result<Value> RigLibrary::merged(const Value& rig, const SearchPaths& paths, int depth) {
  if (!rig.has("base")) return rig;
  if (depth >= kMaxBaseDepth) return fail("bases nest deeper than " + std::to_string(depth));
  const std::string baseFile = fileOf(rig["base"].text());
  Result<Value> base = readJson(baseFile, paths);
  if (!base) return fail("base: " + base.error());
  Result<Value> result = merged(*base, paths, depth + 1);
  if (!result) return fail(baseFile + ": " + result.error());
  Value out = std::move(*result);
  for (const auto& [key, value] : rig.fields()) {
    if (key == "base") continue;
    if (key == "skins") {
      for (const auto& [skin, slots] : value.fields())
        overlayFields(out.at("skins").at(skin), slots);
    } else if (key == "events" || key == "clips") {
      overlayFields(out.at(key), value);
    } else {
      out.set(key, value);
    }
  }
  out.erase("base");
  return out;
}

Result<std::shared_ptr<SkeletonData>> RigLibrary::build(const Value& rig, const SearchPaths& paths,
                                                        std::string_view file) {
  const std::string where(file);
  Result<Value> full = merged(rig, paths, 0);
  if (!full) return fail(where + ": " + full.error());
  // Shared clips go in first so that a rig's own clip of the same name wins.
  Value own = (*full)["clips"];
  full->erase("clips");
  Result<std::shared_ptr<SkeletonData>> data = SkeletonLoader::fromValue(*full);
  if (!data) return fail(where + ": " + data.error());
  if (full->has("clipSet")) {
    const std::string setFile = clipSetFileOf((*full)["clipSet"].text());
    Result<Value> clips = readJson(setFile, paths);
    if (!clips) return fail(where + ": clip set: " + clips.error());
    if (Status s = SkeletonLoader::addClips(**data, *clips, {.skipMissing = true}); !s) {
      return fail(setFile + ": " + s.error());
    }
  }
  if (Status s = SkeletonLoader::addClips(**data, own); !s) return fail(where + ": " + s.error());
  return data;
}

std::shared_ptr<const SkeletonData> RigLibrary::load(std::string_view name,
                                                     const SearchPaths& paths) {
  const std::string key(name);
  if (auto found = rigs_.find(key); found != rigs_.end()) {
    found->second.used = ++uses_;
    found->second.seen = now_;
    return found->second.data;
  }
  const std::string file = fileOf(name);
  Result<Value> rig = readJson(file, paths);
  if (!rig) {
    logError("skeleton", "rig '" + key + "': " + rig.error());
    return nullptr;
  }
  Result<std::shared_ptr<SkeletonData>> data = build(*rig, paths, file);
  // The built rig is kept; its own file's record is not needed again (bases and clip sets,
  // which many rigs share, stay read).
  files_.erase(file);
  if (!data) {
    logError("skeleton", data.error());
    return nullptr;
  }
  if ((*data)->name.empty()) (*data)->name = key;
  // Trimmed before the new rig goes in, which its caller is about to hold.
  trim();
  rigs_.emplace(key, Kept{*data, ++uses_, now_});
  return *data;
}

std::shared_ptr<const SkeletonData> RigLibrary::find(std::string_view name) const {
  const auto found = rigs_.find(std::string(name));
  return found == rigs_.end() ? nullptr : found->second.data;
}

void RigLibrary::release(std::string_view name) {
  const auto found = rigs_.find(std::string(name));
  if (found != rigs_.end() && found->second.data.use_count() == 1) rigs_.erase(found);
}

size_t RigLibrary::unused() const {
  return static_cast<size_t>(std::count_if(rigs_.begin(), rigs_.end(), [](const auto& entry) {
    return entry.second.data.use_count() == 1;
  }));
}

void RigLibrary::forgetUnseen(double keepSeconds) {
  std::erase_if(rigs_, [&](const auto& entry) {
    return entry.second.data.use_count() == 1 && now_ - entry.second.seen > keepSeconds;
  });
}

void RigLibrary::trim() {
  std::vector<std::pair<uint64_t, const std::string*>> unused;
  for (const auto& [key, kept] : rigs_) {
    if (kept.data.use_count() == 1) unused.emplace_back(kept.used, &key);
  }
  if (unused.size() <= keptUnused_) return;
  std::sort(unused.begin(), unused.end(), std::greater<>());
  std::vector<std::string> dropped;
  for (size_t i = keptUnused_; i < unused.size(); ++i) dropped.push_back(*unused[i].second);
  for (const std::string& key : dropped) rigs_.erase(key);
}

}  // namespace hm
