#pragma once
// A rigged figure in the scene: a Skeleton posed by an AnimationPlayer each frame and drawn
// from its sheet's pictures as one batch. The node's own colour tints it and its opacity
// fades it; a negative x scale mirrors it. Other nodes can ride on its bones (a weapon
// glow on the hand, a health bar over the head).
//
//   auto* hero = road->add<SkeletonNode>("heroes/knight", 0.8f);
//   hero->play("attack1");
//   hero->queue("stand", {.loop = true});
//   hero->onEvent(lifetime(), [this](const SkeletonEvent& e) { if (e.name == "hit") strike(); });
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationPlayer.h"
#include "engine/skeleton/Skeleton.h"

namespace hm {

class SkeletonNode : public Node {
 public:
  // The rig of that name (see RigLibrary), drawn `scale` times its size. A missing rig has
  // been logged as an error; the node then draws and plays nothing.
  explicit SkeletonNode(std::string_view rig, float scale = 1);
  explicit SkeletonNode(const std::shared_ptr<const SkeletonData>& data, float scale = 1);
  ~SkeletonNode() override;

  // A rig built ahead of its figures, and the pictures of all its skins (one frame per file).
  struct Preloaded {
    std::shared_ptr<const SkeletonData> rig;
    std::vector<SpriteFrame> frames;
  };
  // Loads the rig and the pictures of all its skins now, as figures built `scale` times its
  // size will draw them, for a scene that will show it soon: while the caller keeps what this
  // returns, the first frame that draws such a figure neither builds the rig nor decodes
  // anything. Nothing for a missing rig; pictures a skin names but the sheet lacks are passed
  // over (drawing would report them).
  static Preloaded preload(std::string_view rig, float scale = 1);
  // Lets go of the rig and its pictures now unless a figure still shows them: for a figure a
  // screen showed once and will not show again soon.
  static void release(std::string_view rig);

  bool valid() const { return skeleton_ != nullptr; }
  const std::string& rigName() const { return rigName_; }
  float loadScale() const { return scale_; }

  // ---- Playing ----
  // Plays a clip now on its track, replacing what the track played and queued.
  bool play(std::string_view clip, const PlayOptions& options = {});
  bool play(std::string_view clip, bool loop) { return play(clip, PlayOptions{.loop = loop}); }
  // Plays a clip after the last one on its track, `delay` seconds after that one ends.
  bool queue(std::string_view clip, const PlayOptions& options = {});
  void stop(int track = 0);
  // Puts bones and slots back in the rig's setup pose; what the tracks play goes on from
  // there on the next frame.
  void setToSetupPose();
  bool setSkin(std::string_view skin);
  void setTimeScale(float scale);
  float timeScale() const;
  bool hasClip(std::string_view clip) const;
  std::string_view current(int track = 0) const;
  // Plays `clip` once on track 0 and leaves the tree on the frame after it ends. Nothing
  // happens for an empty name.
  void removeOnAnimationEnd(std::string_view clip);

  // ---- Hearing ----
  using ListenerId = AnimationPlayer::ListenerId;
  ListenerId onStart(const Lifetime& owner, AnimationPlayer::NoticeHandler handler);
  ListenerId onComplete(const Lifetime& owner, AnimationPlayer::NoticeHandler handler);
  ListenerId onEnd(const Lifetime& owner, AnimationPlayer::NoticeHandler handler);
  ListenerId onEvent(const Lifetime& owner, AnimationPlayer::EventHandler handler);
  void removeListener(ListenerId id);

  // ---- Bones ----
  // Adds a child that follows a bone's place and turn every frame; nullptr for an unknown
  // bone (logged).
  Node* attachToBone(std::string_view bone, std::unique_ptr<Node> child, int localZ = 0);
  // Where a bone is now, in this node's local points.
  Vec2 bonePosition(std::string_view bone) const;

  Skeleton* skeleton() { return skeleton_.get(); }
  // The box the visible pictures of the current pose cover, in this node's own points (before
  // its scale); an empty box when nothing shows. The rig's own bounds (the content size) are
  // those of its base: horns, a tail or a raised arm reach past them, so screens fit a figure
  // to its room by this.
  Rect poseBounds() const;
  // The box `poseBounds` covers through the whole of a clip, sampled at `samples` even steps;
  // the figure then plays that clip looped from its start. An empty box for a clip the rig
  // lacks. For fitting a figure to its room by what its idle loop draws, sways included.
  Rect reach(std::string_view clip, int samples = 8);
  AnimationPlayer* player() { return player_.get(); }

  // Advances the clips by `seconds` (the frame loop calls this; tests may too).
  void advance(double seconds);
  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  void adopt(const std::shared_ptr<const SkeletonData>& data);
  void pose();
  Affine rootTransform() const;
  const SpriteFrame& frameFor(const RegionAttachment& attachment);
  // Whether a picture of the rig can be looked up, reading the rig's sheet the first time one
  // is not known yet (`sheetTried` remembers that it was).
  static bool knows(const SkeletonData& rig, const std::string& region, bool& sheetTried);
  // The picture a figure built `scale` times its size draws for a region.
  static SpriteFrame picture(const std::string& region, float scale);

  std::string rigName_;
  float scale_ = 1;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationPlayer> player_;
  struct Rider {
    int bone;
    Node* node;
    LifetimeWatch alive;
  };
  std::vector<Rider> riders_;
  std::unordered_map<const RegionAttachment*, SpriteFrame> frames_;
  bool sheetTried_ = false;
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace hm
