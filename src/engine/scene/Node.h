#pragma once
// The scene graph. A node has a place (position, anchor, size, scale, rotation), a look
// (opacity and tint, both cascading to children), a name and tag for lookup, children that it
// owns, and the callbacks bound to it: actions, timers, touch handlers. When a node is
// removed it leaves the tree at the end of the frame and everything bound to it dies with it.
//
//   auto* badge = panel->add<Sprite>("images/badge.png");
//   badge->setPosition({120, 40});
//   badge->runAction(repeatForever(sequence(fadeTo(0.5, 80), fadeTo(0.5, 255))));
//   panel->after(2.0, [badge] { badge->removeFromParent(); });
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"
#include "base/Scheduler.h"
#include "engine/Geometry.h"

namespace hm {

class Action;
class Renderer;
class TouchHandler;

// What a node is drawn with: its transform to world points and the cascaded colour.
struct DrawState {
  Affine world;
  Color color;  // tint with the cascaded opacity in alpha
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- Tree ----
  template <class T, class... Args>
  T* add(Args&&... args) {
    return addChild(std::make_unique<T>(std::forward<Args>(args)...));
  }
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZ = 0) {
    T* raw = child.get();
    attach(std::unique_ptr<Node>(std::move(child)), localZ);
    return raw;
  }
  // Leaves the tree at the end of the frame; onExit and onCleanup run then.
  void removeFromParent();
  void removeAllChildren();
  // Takes a child out of the tree now, keeping it alive for re-insertion elsewhere.
  std::unique_ptr<Node> detachChild(Node* child);
  bool removalPending() const { return removalPending_; }

  Node* parent() const { return parent_; }
  // Children in drawing order: local z, then order of arrival.
  const std::vector<std::unique_ptr<Node>>& children() const;
  size_t childCount() const { return children_.size(); }
  // A direct child by name, or nullptr.
  Node* child(std::string_view name) const;
  // The first descendant by name, depth first in child order, or nullptr.
  Node* find(std::string_view name) const;
  template <class T>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  Node* childByTag(int tag) const;
  bool isAncestorOf(const Node* other) const;

  // ---- Identity ----
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // ---- Place ----
  Vec2 position() const { return position_; }
  void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor);
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size size);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float scale) { setScale(scale, scale); }
  // Negative scale mirrors.
  void setScale(float sx, float sy);
  float rotation() const { return rotation_; }
  void setRotation(float degrees);
  int localZ() const { return localZ_; }
  void setLocalZ(int z);

  // ---- Look ----
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t opacity);
  Color color() const { return color_; }
  void setColor(Color color);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Visible and every ancestor visible.
  bool visibleInTree() const;

  // ---- Space ----
  Affine parentTransform() const;  // local points to the parent's
  Affine worldTransform() const;   // local points to world (scene) points
  Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
  Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
  Rect localBounds() const { return {0, 0, size_.width, size_.height}; }
  Rect boundsInParent() const { return parentTransform().applyToRect(localBounds()); }
  Rect worldBounds() const { return worldTransform().applyToRect(localBounds()); }
  // Whether a world point falls inside this node's own rectangle.
  virtual bool hitTest(Vec2 world) const;

  // ---- Time ----
  Action* runAction(std::unique_ptr<Action> action, int tag = -1);
  void stopAllActions();
  void stopActionsByTag(int tag);
  Action* actionByTag(int tag) const;
  size_t runningActions() const;
  TimerId after(double seconds, std::function<void()> fn);
  TimerId every(double interval, std::function<void()> fn);
  TimerId nextFrame(std::function<void()> fn) { return after(0, std::move(fn)); }
  void cancelTimer(TimerId id);
  // Called once per frame with the frame's seconds while the node runs.
  void onUpdate(std::function<void(double)> fn);
  // A paused node runs none of its actions, timers and updates; children keep their own state.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  void setPausedInTree(bool paused);

  // ---- Touch ----
  TouchHandler& touch();
  TouchHandler* touchHandler() const { return touch_.get(); }

  // ---- Lifecycle ----
  bool running() const { return running_; }
  const Lifetime& lifetime() const { return lifetime_; }
  // Hooks the tree calls; overrides call the base.
  virtual void onEnter();
  virtual void onExit();
  virtual void onEnterTransitionFinish() {}
  virtual void onExitTransitionStart() {}
  virtual void onCleanup() {}

  // ---- Copies ----
  // A deep copy of this node and its children, without callbacks, actions or timers.
  std::unique_ptr<Node> clone() const;

  // ---- Drawing (called by the Director) ----
  void visit(Renderer& renderer, const DrawState& parentState);
  void tick(double dt);
  virtual void draw(Renderer& renderer, const DrawState& state);
  // Whether the node's colour tints its children (true); a fill colour does not.
  virtual bool cascadesColor() const { return true; }

 protected:
  // Subclasses copy their own fields here; clone() copies the Node part and the children.
  virtual std::unique_ptr<Node> cloneSelf() const;
  void copyNodeStateTo(Node& other) const;
  // Children are drawn inside these world points only (scroll views, clipping panels).
  virtual bool clipsChildren() const { return false; }
  // Marks the screen as changed so that the next frame is drawn.
  static void markDirty();

 private:
  friend class Director;
  void attach(std::unique_ptr<Node> child, int localZ);
  void sortChildren() const;
  void enterTree();
  void exitTree();
  void tickSelf(double dt);

  Node* parent_ = nullptr;
  mutable std::vector<std::unique_ptr<Node>> children_;
  mutable bool childrenSorted_ = true;
  uint64_t arrival_ = 0;
  std::string name_;
  int tag_ = -1;
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  int localZ_ = 0;
  uint8_t opacity_ = 255;
  Color color_ = Color::white();
  bool visible_ = true;
  bool paused_ = false;
  bool running_ = false;
  bool removalPending_ = false;
  std::vector<std::unique_ptr<Action>> actions_;
  std::unique_ptr<Scheduler> timers_;
  std::vector<std::function<void(double)>> updates_;
  std::unique_ptr<TouchHandler> touch_;
  Lifetime lifetime_;
};

// The root of what the Director shows. A scene is sized to the visible design area.
class Scene : public Node {
 public:
  Scene();
};

}  // namespace hm
