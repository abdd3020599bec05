#include "app/views/common/Portraits.h"

#include "app/models/GameData.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {
constexpr const char* kStranger = "images/head/unknown.png";
constexpr const char* kPlainFrame = "images/head/frame_1.png";
}  // namespace

std::string Portraits::head(const GameData& data, int headId) {
  const HeadRow* row = data.content ? data.content->profile().head(headId) : nullptr;
  const auto hero = row ? heroFacts(data, static_cast<int>(toInteger(row->icon))) : std::nullopt;
  return hero ? "images/heros/" + hero->skin + ".png" : kStranger;
}

std::string Portraits::frame(const GameData& data, int frameId) {
  const FrameRow* row = data.content ? data.content->profile().frame(frameId) : nullptr;
  return row ? "images/head/" + row->icon + ".png" : kPlainFrame;
}

}  // namespace hm
