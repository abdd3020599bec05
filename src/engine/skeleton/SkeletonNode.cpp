/*
 * Puts a rig on screen as a scene node. adopt() creates a Skeleton and an AnimationPlayer
 * together; each update moves the player on, and pose() then writes its result into the skeleton,
 * renews the world transforms and moves the nodes attached to bones. draw() only reads that
 * finished pose and sends it out as textured quads. When no rig could be loaded both members stay
 * null, and the public methods then do nothing or return an empty result.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/Log.h"
#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/RigLibrary.h"

namespace hm {
namespace {

// Multiplies a slot's colour by the node's tint. The clamp comes first because a blended value
// above 1 could exceed what eight bits hold; 0.5 with a tint of 255 gives 127.5, rounded to 128.
uint8_t channel(float value, uint8_t tint) {
  const float v = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(tint);
  return static_cast<uint8_t>(std::lround(v));
}

}  // namespace

SkeletonNode::SkeletonNode(std::string_view rig, float scale) : rigName_(rig), scale_(scale) {
  if (!Director::exists()) {
    logError("skeleton", "rig '" + rigName_ + "' made before the Director");
    return;
  }
  adopt(RigLibrary::shared().load(rig, Director::instance().paths()));
}

// Loads a rig and its pictures ahead of use. The result holds the rig data and one frame per
// distinct texture, so whoever keeps it keeps those textures referenced.
SkeletonNode::Preloaded SkeletonNode::preload(std::string_view rig, float scale) {
  if (!Director::exists()) return {};
  std::shared_ptr<const SkeletonData> data =
      RigLibrary::shared().load(rig, Director::instance().paths());
  if (!data) return {};
  std::vector<SpriteFrame> frames;
  bool sheetTried = false;
  for (const Skin& skin : data->skins) {
    for (const auto& [key, attachment] : skin.attachments) {
      // The flag is shared by all skins in this call, so the sheet is loaded at most once however
      // many regions are missing.
      if (!knows(*data, attachment.region, sheetTried)) continue;
      SpriteFrame frame = picture(attachment.region, scale);
      const bool known = std::any_of(frames.begin(), frames.end(), [&](const SpriteFrame& kept) {
        return kept.texture == frame.texture;
      });
      if (frame && !known) frames.push_back(std::move(frame));
    }
  }
  return {std::move(data), std::move(frames)};
}

// Loads the rig's sheet only when a region is not yet in the cache, then asks again. The caller's
// flag is set before the attempt, so a sheet that fails or lacks the region is not loaded again
// for each picture.
bool SkeletonNode::knows(const SkeletonData& rig, const std::string& region, bool& sheetTried) {
  TextureCache& textures = Director::instance().textures();
  if (textures.has(region)) return true;
  if (sheetTried || rig.sheet.empty()) return false;
  sheetTried = true;
  textures.loadSheet(rig.sheet);
  return textures.has(region);
}

SpriteFrame SkeletonNode::picture(const std::string& region, float scale) {
  // A figure built larger than its pictures draws from their sharper twins.
  return Director::instance().textures().frame(region, scale);
}

// Uses find rather than load, so that letting go of a rig does not first bring it in.
void SkeletonNode::release(std::string_view rig) {
  if (!Director::exists()) return;
  // Names are copied because the attachments may be gone once the library lets go of the rig.
  std::vector<std::string> pictures;
  if (const auto data = RigLibrary::shared().find(rig)) {
    for (const Skin& skin : data->skins) {
      for (const auto& [key, attachment] : skin.attachments) pictures.push_back(attachment.region);
    }
  }
  RigLibrary::shared().release(rig);
  TextureCache& textures = Director::instance().textures();
  for (const std::string& picture : pictures) textures.release(picture);
}

// Null data is allowed and makes a node without a figure, which cloneSelf uses for copies of such
// nodes.
SkeletonNode::SkeletonNode(const std::shared_ptr<const SkeletonData>& data, float scale)
    : scale_(scale) {
  if (data) rigName_ = data->name;
  adopt(data);
}

SkeletonNode::~SkeletonNode() = default;

void SkeletonNode::adopt(const std::shared_ptr<const SkeletonData>& data) {
  if (!data) return;
  skeleton_ = std::make_unique<Skeleton>(data);
  player_ = std::make_unique<AnimationPlayer>(data);
  const SkeletonData& rig = *data;
  setContentSize({rig.width * scale_, rig.height * scale_});
  // The rig's origin (between the feet) sits on the node's position until a caller moves
  // the anchor.
  if (rig.width > 0 && rig.height > 0)
    setAnchor({-rig.originX / rig.width, -rig.originY / rig.height});
  // Registered only once the skeleton and player exist, so a node without a rig has no update to
  // run.
  onUpdate([this](double dt) { advance(dt); });
  pose();
}

// An idle player changes nothing, so the pose is left alone and no redraw is asked for.
void SkeletonNode::advance(double seconds) {
  if (!player_) return;
  if (player_->idle()) return;
  player_->update(static_cast<float>(seconds));
  pose();
  markDirty();
}

// The steps depend on each other: the player writes local values, the world transforms are
// computed from them, and riders take their place from the result.
void SkeletonNode::pose() {
  if (!skeleton_) return;
  player_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
  // Must come before the loop, which uses the raw node pointers. The lifetime is tested first, so
  // a destroyed node is never asked whether its removal is pending.
  std::erase_if(riders_,
                [](const Rider& r) { return !r.alive.alive() || r.node->removalPending(); });
  const Affine root = rootTransform();
  for (const Rider& rider : riders_) {
    const Affine& bone = skeleton_->bones()[rider.bone].world;
    rider.node->setPosition(root.apply({bone.tx, bone.ty}));
    // Node rotation turns clockwise; bones turn counter-clockwise.
    rider.node->setRotation(-std::atan2(bone.b, bone.a) * 180 / std::numbers::pi_v<float>);
  }
}

// Scales first, then shifts the lower-left corner of the setup bounds to (0, 0) of the node. With
// an originX of -50 and a scale of 2, x = -50 goes to -100 and then to 0.
Affine SkeletonNode::rootTransform() const {
  const SkeletonData& rig = skeleton_->data();
  return Affine::translation(-rig.originX * scale_, -rig.originY * scale_) *
         Affine::scaling(scale_, scale_);
}

Rect SkeletonNode::poseBounds() const {
  if (!skeleton_) return {};
  const Affine root = rootTransform();
  bool any = false;
  Vec2 low, high;
  for (size_t slot = 0; slot < skeleton_->slots().size(); ++slot) {
    const SlotPose& pose = skeleton_->slots()[slot];
    // Hidden and fully transparent slots do not count, the same test that draw() makes.
    if (!pose.attachment || pose.color.a <= 0) continue;
    Vec2 corners[4];
    if (!skeleton_->attachmentCorners(static_cast<int>(slot), corners)) continue;
    for (const Vec2& corner : corners) {
      const Vec2 at = root.apply(corner);
      // The first corner starts the box; starting from (0, 0) would stretch it to a point the
      // figure may not touch.
      low = any ? Vec2{std::min(low.x, at.x), std::min(low.y, at.y)} : at;
      high = any ? Vec2{std::max(high.x, at.x), std::max(high.y, at.y)} : at;
      any = true;
    }
  }
  return any ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
}

// Measures the box a clip covers by playing it on this node and joining the bounds of its sampled
// poses. A clip of 1.2 seconds with 4 samples is moved on by 0.3 each time. Movement between
// samples can be missed, so more samples fit more closely.
Rect SkeletonNode::reach(std::string_view clip, int samples) {
  const Clip* found = skeleton_ ? skeleton_->data().findClip(clip) : nullptr;
  if (!found || !play(clip, true)) return {};
  const float duration = found->duration;
  Rect box = poseBounds();
  for (int sample = 1; sample <= samples && duration > 0; ++sample) {
    advance(duration / static_cast<float>(samples));
    const Rect now = poseBounds();
    if (now.width <= 0 || now.height <= 0) continue;
    // Nothing was visible so far, so the first real box is taken as it is rather than joined to an
    // empty one.
    if (box.width <= 0 || box.height <= 0) {
      box = now;
      continue;
    }
    const float left = std::min(box.left(), now.left());
    const float bottom = std::min(box.bottom(), now.bottom());
    box = {left, bottom, std::max(box.right(), now.right()) - left,
           std::max(box.top(), now.top()) - bottom};
  }
  // Starts the clip afresh, so the node is left playing it and not in its earlier state.
  play(clip, true);
  return box;
}

bool SkeletonNode::play(std::string_view clip, const PlayOptions& options) {
  if (!player_) return false;
  const bool played = player_->play(clip, options);
  // Posing at once lets the first frame of the clip show without waiting for the next update.
  pose();
  markDirty();
  return played;
}

bool SkeletonNode::queue(std::string_view clip, const PlayOptions& options) {
  if (!player_) return false;
  const bool queued = player_->queue(clip, options);
  pose();
  return queued;
}

void SkeletonNode::stop(int track) {
  if (player_) player_->stop(track);
}

// Does not go through pose(), which would let the player write over the setup values straight
// away. The next pose() does apply the player again.
void SkeletonNode::setToSetupPose() {
  if (!skeleton_) return;
  skeleton_->setToSetupPose();
  skeleton_->updateWorldTransform();
  markDirty();
}

bool SkeletonNode::setSkin(std::string_view skin) {
  if (!skeleton_) return false;
  if (!skeleton_->setSkin(skin)) {
    logError("skeleton", "rig '" + rigName_ + "' has no skin '" + std::string(skin) + "'");
    return false;
  }
  // Changing the skin returns slots and draw order to their setup state, so the player has to
  // write its own state over them again.
  pose();
  markDirty();
  return true;
}

void SkeletonNode::setTimeScale(float scale) {
  if (player_) player_->setTimeScale(scale);
}

float SkeletonNode::timeScale() const {
  return player_ ? player_->timeScale() : 1;
}

bool SkeletonNode::hasClip(std::string_view clip) const {
  return skeleton_ && skeleton_->data().findClip(clip) != nullptr;
}

std::string_view SkeletonNode::current(int track) const {
  return player_ ? player_->current(track) : std::string_view();
}

// An empty name does nothing. Otherwise the node leaves its parent after the named clip ends on
// track 0; other clips and tracks are ignored.
void SkeletonNode::removeOnAnimationEnd(std::string_view clip) {
  if (clip.empty() || !player_) return;
  // The handler outlives this call, and the caller's view may not, so it keeps its own copy of the
  // name.
  const std::string name(clip);
  // Registered before play() so that an end reported during that call is heard too. Removal waits
  // for the next frame because it can destroy this node, and with it the player that is still
  // calling the handler.
  player_->onEnd(lifetime(), [this, name](const ClipNotice& notice) {
    if (notice.clip == name && notice.track == 0) nextFrame([this] { removeFromParent(); });
  });
  play(clip);
}

// Returns 0 when there is no player to listen to, as the other three registrations do.
SkeletonNode::ListenerId SkeletonNode::onStart(const Lifetime& owner,
                                               AnimationPlayer::NoticeHandler handler) {
  return player_ ? player_->onStart(owner, std::move(handler)) : 0;
}
SkeletonNode::ListenerId SkeletonNode::onComplete(const Lifetime& owner,
                                                  AnimationPlayer::NoticeHandler handler) {
  return player_ ? player_->onComplete(owner, std::move(handler)) : 0;
}
SkeletonNode::ListenerId SkeletonNode::onEnd(const Lifetime& owner,
                                             AnimationPlayer::NoticeHandler handler) {
  return player_ ? player_->onEnd(owner, std::move(handler)) : 0;
}
SkeletonNode::ListenerId SkeletonNode::onEvent(const Lifetime& owner,
                                               AnimationPlayer::EventHandler handler) {
  return player_ ? player_->onEvent(owner, std::move(handler)) : 0;
}
void SkeletonNode::removeListener(ListenerId id) {
  if (player_) player_->removeListener(id);
}

// The node takes ownership of the child and returns a plain pointer to it. When the bone is
// unknown the result is null and the child is destroyed with the parameter.
Node* SkeletonNode::attachToBone(std::string_view bone, std::unique_ptr<Node> child, int localZ) {
  const int index = skeleton_ ? skeleton_->data().findBone(bone) : -1;
  if (index < 0) {
    logError("skeleton", "rig '" + rigName_ + "' has no bone '" + std::string(bone) + "'");
    return nullptr;
  }
  Node* node = addChild(std::move(child), localZ);
  // The lifetime watch lets pose() drop the rider if the child is destroyed elsewhere; the pose()
  // below puts it on the bone at once.
  riders_.push_back({index, node, LifetimeWatch(node->lifetime())});
  pose();
  return node;
}

// Given in this node's own space and as of the last computed pose; an unknown bone gives (0, 0).
Vec2 SkeletonNode::bonePosition(std::string_view bone) const {
  const int index = skeleton_ ? skeleton_->data().findBone(bone) : -1;
  if (index < 0) return {};
  const Affine& world = skeleton_->bones()[index].world;
  return rootTransform().apply({world.tx, world.ty});
}

// Keyed by the attachment's address, which stays put because the skeleton shares ownership of the
// rig data. Empty frames are stored as well, so a missing picture is looked up once and not on
// every draw.
const SpriteFrame& SkeletonNode::frameFor(const RegionAttachment& attachment) {
  if (auto found = frames_.find(&attachment); found != frames_.end()) return found->second;
  knows(skeleton_->data(), attachment.region, sheetTried_);
  // A picture known nowhere is reported by the look-up, and drawn as nothing.
  return frames_.emplace(&attachment, picture(attachment.region, scale_)).first->second;
}

// Every visible slot becomes a quad; runs of quads from one texture go out as one mesh.
void SkeletonNode::draw(Renderer& renderer, const DrawState& state) {
  if (!skeleton_ || state.color.a == 0) return;
  const Affine root = rootTransform();
  const Texture* batch = nullptr;
  // Sees batch by reference, so it must run before batch is set to the next texture, or the
  // waiting quads would be drawn with the wrong one.
  const auto flush = [&] {
    if (!vertices_.empty()) renderer.drawMesh(batch, vertices_, indices_, state.world);
    vertices_.clear();
    indices_.clear();
  };
  // Quads are joined only while neighbours in the draw order share a texture; gathering them by
  // texture alone would change what covers what.
  for (const int slot : skeleton_->drawOrder()) {
    const SlotPose& pose = skeleton_->slots()[slot];
    if (!pose.attachment || pose.color.a <= 0) continue;
    const SpriteFrame& frame = frameFor(*pose.attachment);
    if (!frame) continue;
    Vec2 corners[4];
    if (!skeleton_->attachmentCorners(slot, corners)) continue;
    if (frame.texture.get() != batch) flush();
    batch = frame.texture.get();
    const float tw = static_cast<float>(frame.texture->pixelWidth());
    const float th = static_cast<float>(frame.texture->pixelHeight());
    // Pixels become fractions of the texture: a region at x = 64, 32 wide, in a texture 256 wide
    // runs from 0.25 to 0.375.
    const float u0 = frame.region.x / tw, u1 = frame.region.right() / tw;
    const float v0 = frame.region.y / th, v1 = frame.region.top() / th;
    const Color color{channel(pose.color.r, state.color.r), channel(pose.color.g, state.color.g),
                      channel(pose.color.b, state.color.b), channel(pose.color.a, state.color.a)};
    // Texture rows run downwards: the quad's lower edge takes the region's last rows.
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    // Taken before the corners are added, as indices count from the start of the mesh. A second
    // quad has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({root.apply(corners[i]), uv[i], color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The loop flushes only when the texture changes, so the last run is still waiting here.
  flush();
}

// The copy shares the rig data but gets a skeleton and player of its own.
std::unique_ptr<Node> SkeletonNode::cloneSelf() const {
  auto copy = skeleton_
                  ? std::make_unique<SkeletonNode>(skeleton_->shared(), scale_)
                  : std::make_unique<SkeletonNode>(std::shared_ptr<const SkeletonData>(), scale_);
  copyNodeStateTo(*copy);
  // The constructor took the name from the data, which can differ from the name this rig was
  // loaded under.
  copy->rigName_ = rigName_;
  if (skeleton_ && skeleton_->skin()) copy->setSkin(skeleton_->skin()->name);
  return copy;
}

}  // namespace hm
