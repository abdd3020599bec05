/*
 * Turns head and frame ids into picture paths by way of the profile tables, with a fixed picture
 * for an id that leads to none.
 */
#include "app/views/common/Portraits.h"

#include "app/models/GameData.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {
constexpr const char* kStranger = "images/head/unknown.png";
constexpr const char* kPlainFrame = "images/head/frame_1.png";
}  // namespace

// A hero whose portrait has not been painted yet shows the stranger too, and says so.
std::string Portraits::head(const GameData& data, int headId) {
  const HeadRow* row = data.content ? data.content->profile().head(headId) : nullptr;
  // The row's icon holds a hero id as text, and the hero's skin names the file; missing content,
  // row or hero ends at the stranger.
  const auto hero = row ? heroFacts(data, static_cast<int>(toInteger(row->icon))) : std::nullopt;
  if (!hero) return kStranger;
  std::string portrait = "images/heros/" + hero->skin + ".png";
  if (Director::instance().paths().exists(portrait)) return portrait;
  logWarning("Portraits", "no portrait \"" + portrait + "\" yet; the stranger stands in");
  return kStranger;
}

std::string Portraits::frame(const GameData& data, int frameId) {
  const FrameRow* row = data.content ? data.content->profile().frame(frameId) : nullptr;
  // Unlike a portrait, the frame's file is not checked for existence.
  return row ? "images/head/" + row->icon + ".png" : kPlainFrame;
}

}  // namespace hm
