#pragma once
// One posed instance of a SkeletonData: the local transform of every bone, the world
// transforms computed from them, and each slot's colour, attachment and place in the draw
// order. Players write poses into it; the drawing node reads the world transforms. Pure
// arithmetic, no drawing, so that poses can be checked in tests and baked into pictures.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace hm {

// The local transform of a bone or attachment: scale, then rotate counter-clockwise by
// `degrees`, then move to (x, y).
Affine boneTransform(float x, float y, float degrees, float scaleX, float scaleY);

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine world;
};

struct SlotPose {
  Rgba color;
  const RegionAttachment* attachment = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& shared() const { return data_; }

  // Chooses the skin whose pictures the attachments name. False, and no change, when the
  // rig has no skin of that name.
  bool setSkin(std::string_view name);
  const Skin* skin() const { return skin_; }

  // Bones, slots and draw order as the rig defines them.
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  // Shows the named attachment in a slot through the current skin, or hides the slot for
  // an empty name. An unknown name hides the slot too: a missing picture must not keep the
  // last one on screen.
  void setAttachment(int slot, std::string_view name);

  void updateWorldTransform(const Affine& root = {});

  std::vector<BonePose>& bones() { return bones_; }
  const std::vector<BonePose>& bones() const { return bones_; }
  std::vector<SlotPose>& slots() { return slots_; }
  const std::vector<SlotPose>& slots() const { return slots_; }
  std::vector<int>& drawOrder() { return drawOrder_; }
  const std::vector<int>& drawOrder() const { return drawOrder_; }

  // The four corners of a slot's attachment in skeleton space, counter-clockwise from its
  // lower-left; false when the slot shows nothing.
  bool attachmentCorners(int slot, Vec2 (&corners)[4]) const;

  // Everything a clip can change, so that two poses can be blended.
  struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    std::vector<int> drawOrder;
  };
  Pose capture() const { return {bones_, slots_, drawOrder_}; }
  void restore(const Pose& pose);

 private:
  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;
  std::vector<const RegionAttachment*> setupAttachments_;  // of the current skin, by slot
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
  std::vector<int> drawOrder_;

  void chooseSkin(const Skin* skin);
};

}  // namespace hm
