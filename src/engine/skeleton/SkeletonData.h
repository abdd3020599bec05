#pragma once
// The shared, immutable description of a rigged figure: bones with their setup pose, slots in
// draw order, skins that put region images on slots, and the clips that move them. One
// SkeletonData is loaded once and shared by every Skeleton that draws it.
//
// Skeleton space has y up and angles in degrees, counter-clockwise.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Clip.h"

namespace hm {

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone, always lower than this bone's own index
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;  // only for tools and debugging views
};

struct SlotData {
  std::string name;
  int bone = 0;
  Rgba color;
  std::string attachment;  // shown in the setup pose; empty for none
};

// A picture from the rig's sheet, placed relative to its slot's bone.
struct RegionAttachment {
  std::string region;  // frame name in the sheet
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;  // size in skeleton units
};

// Attachments by slot and attachment name. Clips name attachments, skins decide which
// pictures those names mean, so one clip dresses every hero of a rig.
struct Skin {
  // Orders (slot, name) keys and lets lookups use a string_view name without a copy.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.first != b.first ? a.first < b.first
                                : std::string_view(a.second) < std::string_view(b.second);
    }
  };

  std::string name;
  std::map<std::pair<int, std::string>, RegionAttachment, KeyLess> attachments;

  const RegionAttachment* find(int slot, std::string_view name) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  std::string text;
};

class SkeletonData {
 public:
  std::string name;
  std::string sheet;               // base name of the picture sheet, next to the skeleton file
  float width = 0, height = 0;     // bounds of the setup pose, origin at the feet
  float originX = 0, originY = 0;  // lower-left corner of those bounds in skeleton space
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;
  std::vector<EventData> events;
  std::vector<Clip> clips;

  int findBone(std::string_view boneName) const;
  int findSlot(std::string_view slotName) const;
  const Skin* findSkin(std::string_view skinName) const;
  const Clip* findClip(std::string_view clipName) const;
  const EventData* findEvent(std::string_view eventName) const;
};

}  // namespace hm
