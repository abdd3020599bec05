/*
 * Tells by name whether a picture or rig is there and builds the node that shows it. hasPicture()
 * and hasRig() sit beneath the builders and each keep their own cache of answers, tied to the
 * current search roots. figure() first turns a skin into a rig name through figureRig(), while
 * effect() and picture() test the given name directly. After a miss, figure() and picture() return
 * a substitute but effect() returns null, so its callers must check.
 */
#include "app/views/battle/BattleArt.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/RigLibrary.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {

namespace {
constexpr size_t kLongestSkin = 64;

// Whether files are there, as asked during fights for every hit's effect: the answers stand
// while the search roots stay the same, so that a fight's frames look at no disk.
class KnownFiles {
 public:
  // `keepMisses` false: a name not found is looked for again (a sprite sheet loaded later
  // may bring it).
  template <class Look>
  bool ask(const SearchPaths& paths, std::string_view name, bool keepMisses, Look look) {
    // A change of roots can turn a hit into a miss or the reverse, so all answers go.
    if (roots_ != paths.roots()) {
      answers_.clear();
      roots_ = paths.roots();
    }
    if (const auto found = answers_.find(name); found != answers_.end()) return found->second;
    const bool there = look();
    // A miss that is not kept runs look() again on the next call; a hit is kept either way.
    if (there || keepMisses) answers_.emplace(std::string(name), there);
    return there;
  }

 private:
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, bool, std::less<>> answers_;
};

}  // namespace

bool BattleArt::hasPicture(std::string_view name) {
  if (name.empty() || !Director::exists()) return false;
  static KnownFiles known;
  TextureCache& textures = Director::instance().textures();
  return known.ask(Director::instance().paths(), name, false, [&] { return textures.has(name); });
}

bool BattleArt::hasRig(std::string_view rig) {
  if (rig.empty() || !Director::exists()) return false;
  static KnownFiles known;
  const SearchPaths& paths = Director::instance().paths();
  return known.ask(paths, rig, true, [&] { return paths.exists(RigLibrary::fileOf(rig)); });
}

void BattleArt::reportMissing(std::string_view what, std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  const std::string key = std::string(what) + ":" + std::string(name);
  // The insert fails for a pair already reported, so a picture missing on every hit logs one line.
  if (!reported.insert(key).second) return;
  logWarning("BattleArt", std::string(what) + " not baked yet: " + std::string(name));
}

bool BattleArt::isSkinName(std::string_view skin) {
  if (skin.empty() || skin.size() > kLongestSkin) return false;
  // Explicit ranges keep the test independent of the locale; '.' and '/' fail it, so "../x" cannot
  // become part of a path.
  return std::all_of(skin.begin(), skin.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

std::string BattleArt::portrait(std::string_view skin) {
  if (!isSkinName(skin)) return {};
  return "images/heros/" + std::string(skin) + ".png";
}

std::string BattleArt::figureRig(std::string_view skin) {
  if (!isSkinName(skin)) return std::string(kStandInFigure);
  std::string hero = "heroes/" + std::string(skin);
  if (hasRig(hero)) return hero;
  std::string unit = "units/" + std::string(skin);
  if (hasRig(unit)) return unit;
  // Neither rig exists: the hero name goes back so that figure() has a name to report, and callers
  // must still test it with hasRig().
  return hero;
}

std::unique_ptr<SkeletonNode> BattleArt::figure(std::string_view skin, float scale) {
  const std::string rig = figureRig(skin);
  if (isSkinName(skin) && hasRig(rig)) return std::make_unique<SkeletonNode>(rig, scale);
  // Refused skins share one fixed text, so their raw content stays out of the log and they are
  // reported once together.
  reportMissing("figure", isSkinName(skin) ? rig : "a skin that is no plain name");
  return std::make_unique<SkeletonNode>(kStandInFigure, scale);
}

std::unique_ptr<SkeletonNode> BattleArt::effect(std::string_view rig, float scale) {
  if (hasRig(rig)) return std::make_unique<SkeletonNode>(rig, scale);
  reportMissing("effect", rig);
  return nullptr;
}

std::unique_ptr<Node> BattleArt::picture(std::string_view name, Size size, Color tint) {
  if (hasPicture(name)) return std::make_unique<Sprite>(name);
  reportMissing("picture", name);
  auto band = std::make_unique<ColorLayer>(tint, size);
  band->setAnchor({0.5f, 0.5f});
  return band;
}

}  // namespace hm
