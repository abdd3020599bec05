/*
 * Looks up the parts of a rig by exact name; a miss gives -1 or null, so callers test the result
 * before use.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace hm {
namespace {

// A linear scan in which the first of several equal names wins.
template <class T>
int indexOf(const std::vector<T>& items, std::string_view name) {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

// The key pairs the slot with a view, which KeyLess compares with the stored strings directly, so
// no string is built.
const RegionAttachment* Skin::find(int slot, std::string_view attachmentName) const {
  const auto found = attachments.find(std::pair<int, std::string_view>{slot, attachmentName});
  return found == attachments.end() ? nullptr : &found->second;
}

int SkeletonData::findBone(std::string_view boneName) const {
  return indexOf(bones, boneName);
}
int SkeletonData::findSlot(std::string_view slotName) const {
  return indexOf(slots, slotName);
}

const Skin* SkeletonData::findSkin(std::string_view skinName) const {
  const int i = indexOf(skins, skinName);
  return i < 0 ? nullptr : &skins[i];
}

// Points into the clips vector, so a clip added later by SkeletonLoader::addClips can invalidate
// it.
const Clip* SkeletonData::findClip(std::string_view clipName) const {
  const int i = indexOf(clips, clipName);
  return i < 0 ? nullptr : &clips[i];
}

const EventData* SkeletonData::findEvent(std::string_view eventName) const {
  const int i = indexOf(events, eventName);
  return i < 0 ? nullptr : &events[i];
}

}  // namespace hm
