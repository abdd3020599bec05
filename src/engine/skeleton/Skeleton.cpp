/*
 * Turns a shared rig description into one figure's current pose. The constructor picks a skin,
 * copies the setup values and computes the world transforms, so a new object has a complete pose
 * at once. After that, changes to the local values in bones_ reach the world transforms and the
 * attachment corners only when updateWorldTransform runs. Slots point at attachments owned by the
 * rig data, which data_ keeps alive.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace hm {

Affine boneTransform(float x, float y, float degrees, float scaleX, float scaleY) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float cosine = std::cos(radians), sine = std::sin(radians);
  // The first two numbers are where the x axis lands, the next two the y axis: 90 degrees with
  // scales 2 and 1 gives about (0, 2) and (-1, 0).
  return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      bones_(data_->bones.size()),
      slots_(data_->slots.size()),
      drawOrder_(data_->slots.size()) {
  const Skin* skin = data_->findSkin("default");
  // Without a skin called "default" the first one serves; a rig with no skins leaves null here,
  // and its slots show nothing.
  chooseSkin(skin || data_->skins.empty() ? skin : &data_->skins.front());
  setToSetupPose();
  updateWorldTransform();
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = data_->findSkin(name);
  if (!skin) return false;
  chooseSkin(skin);
  setSlotsToSetupPose();
  return true;
}

void Skeleton::chooseSkin(const Skin* skin) {
  skin_ = skin;
  // Names are resolved once per skin, so a return to the setup pose only copies pointers; a name
  // the skin lacks stays null.
  setupAttachments_.assign(slots_.size(), nullptr);
  for (size_t i = 0; i < slots_.size(); ++i) {
    const std::string& name = data_->slots[i].attachment;
    if (skin_ && !name.empty()) setupAttachments_[i] = skin_->find(static_cast<int>(i), name);
  }
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& setup = data_->bones[i];
    BonePose& pose = bones_[i];
    pose.x = setup.x;
    pose.y = setup.y;
    pose.rotation = setup.rotation;
    pose.scaleX = setup.scaleX;
    pose.scaleY = setup.scaleY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_->slots[i].color;
    slots_[i].attachment = setupAttachments_[i];
  }
  // The rig stores slots in draw order, so 0, 1, 2 and so on restores it.
  std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
}

void Skeleton::setAttachment(int slot, std::string_view name) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
  slots_[slot].attachment = name.empty() || !skin_ ? nullptr : skin_->find(slot, name);
}

void Skeleton::updateWorldTransform(const Affine& root) {
  for (size_t i = 0; i < bones_.size(); ++i) {
    BonePose& pose = bones_[i];
    const Affine local = boneTransform(pose.x, pose.y, pose.rotation, pose.scaleX, pose.scaleY);
    const int parent = data_->bones[i].parent;
    // A parent's index is lower than its child's, so one forward pass finds the parent's world
    // transform already renewed.
    pose.world = (parent < 0 ? root : bones_[parent].world) * local;
  }
}

void Skeleton::restore(const Pose& pose) {
  bones_ = pose.bones;
  slots_ = pose.slots;
  drawOrder_ = pose.drawOrder;
}

bool Skeleton::attachmentCorners(int slot, Vec2 (&corners)[4]) const {
  const RegionAttachment* region = slots_[slot].attachment;
  if (!region) return false;
  const Affine place =
      bones_[data_->slots[slot].bone].world *
      boneTransform(region->x, region->y, region->rotation, region->scaleX, region->scaleY);
  const float halfW = region->width / 2, halfH = region->height / 2;
  corners[0] = place.apply({-halfW, -halfH});
  corners[1] = place.apply({halfW, -halfH});
  corners[2] = place.apply({halfW, halfH});
  corners[3] = place.apply({-halfW, halfH});
  return true;
}

}  // namespace hm
