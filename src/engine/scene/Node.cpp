/*
 * Keeps a tree in which a parent owns its children through unique_ptr and a child points back
 * through a raw parent_. The setters for place and look raise the shared dirty flag only when the
 * value really changes. Structure changes in two ways: attach and detachChild act at once, while
 * removeFromParent queues the node with SceneFrame, whose settle later calls detachChild. On each
 * tick a node runs its own actions, timers and updates before its children, and visit passes
 * transform and colour down the sorted children.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFrame.h"

namespace hm {

namespace {
// One counter serves all nodes, so a later arrival has a larger number whichever parent it joins.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() = default;

void Node::markDirty() {
  SceneFrame::markDirty();
}

// ---- Tree ----

void Node::attach(std::unique_ptr<Node> child, int localZ) {
  if (!child) return;
  child->parent_ = this;
  // A localZ of 0 means "not given": the child keeps the z it already has, so this argument cannot
  // reset a child from 5 to 0.
  child->localZ_ = localZ != 0 ? localZ : child->localZ_;
  // A fresh number puts a re-inserted child behind its siblings of equal z in the order, as if it
  // were new.
  child->arrival_ = nextArrival();
  // Clearing the flag cancels a removal queued before the move, since settle skips nodes that are
  // no longer pending.
  child->removalPending_ = false;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  childrenSorted_ = false;
  // Under a parent that is not running, the child waits; enterTree reaches it when the parent
  // enters.
  if (running_) raw->enterTree();
  markDirty();
}

void Node::removeFromParent() {
  if (!parent_ || removalPending_) return;
  removalPending_ = true;
  SceneFrame::queueRemoval(this);
}

void Node::removeAllChildren() {
  // This loop can walk children_ directly because removal is only queued here and the vector does
  // not change.
  for (auto& c : children_) c->removeFromParent();
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  // The child leaves the list before its exit hooks run, so a hook that looks through the parent's
  // children no longer finds it, though parent_ is still set until the hooks are done.
  children_.erase(it);
  if (owned->running_) owned->exitTree();
  owned->parent_ = nullptr;
  markDirty();
  return owned;
}

void Node::sortChildren() const {
  if (childrenSorted_) return;
  // Sorting is put off until someone needs the order, so many additions in a row cost one sort. It
  // changes only mutable fields, which lets const lookups trigger it.
  std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->arrival_ < b->arrival_;
  });
  childrenSorted_ = true;
}

const std::vector<std::unique_ptr<Node>>& Node::children() const {
  sortChildren();
  return children_;
}

Node* Node::child(std::string_view name) const {
  for (const auto& c : children()) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

Node* Node::find(std::string_view name) const {
  for (const auto& c : children()) {
    // A child is tested before its own subtree, and that whole subtree before the next sibling.
    if (c->name_ == name) return c.get();
    if (Node* found = c->find(name)) return found;
  }
  return nullptr;
}

Node* Node::childByTag(int tag) const {
  for (const auto& c : children()) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

bool Node::isAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_) {
    if (n == this) return true;
  }
  return false;
}

// ---- Place and look ----

void Node::setPosition(Vec2 position) {
  if (position_ == position) return;
  position_ = position;
  markDirty();
}

void Node::setAnchor(Vec2 anchor) {
  if (anchor_ == anchor) return;
  anchor_ = anchor;
  markDirty();
}

void Node::setContentSize(Size size) {
  if (size_ == size) return;
  size_ = size;
  markDirty();
}

void Node::setScale(float sx, float sy) {
  if (scaleX_ == sx && scaleY_ == sy) return;
  scaleX_ = sx;
  scaleY_ = sy;
  markDirty();
}

void Node::setRotation(float degrees) {
  if (rotation_ == degrees) return;
  rotation_ = degrees;
  markDirty();
}

void Node::setLocalZ(int z) {
  if (localZ_ == z) return;
  localZ_ = z;
  // The order belongs to the parent's list, so the parent is the one that must sort again.
  if (parent_) parent_->childrenSorted_ = false;
  markDirty();
}

void Node::setOpacity(uint8_t opacity) {
  if (opacity_ == opacity) return;
  opacity_ = opacity;
  markDirty();
}

void Node::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  markDirty();
}

void Node::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  markDirty();
}

bool Node::visibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

// ---- Space ----

Affine Node::parentTransform() const {
  // The rightmost factor acts first: anchor shift, scale, rotation, then position. With size
  // 100×40, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner (100, 40) becomes (50,
  // 20), then (100, 40), then (300, 140). The anchor is thus the point that scale and rotation
  // leave in place.
  Affine t = Affine::translation(position_.x, position_.y);
  if (rotation_ != 0) t = t * Affine::rotation(rotation_);
  if (scaleX_ != 1 || scaleY_ != 1) t = t * Affine::scaling(scaleX_, scaleY_);
  if (anchor_.x != 0 || anchor_.y != 0) {
    t = t * Affine::translation(-anchor_.x * size_.width, -anchor_.y * size_.height);
  }
  return t;
}

Affine Node::worldTransform() const {
  Affine t = parentTransform();
  for (const Node* n = parent_; n; n = n->parent_) t = n->parentTransform() * t;
  return t;
}

bool Node::hitTest(Vec2 world) const {
  // Taking the point into local space lets a plain rectangle test work for rotated and scaled
  // nodes too.
  const Affine inverse = worldTransform().inverse();
  return localBounds().contains(inverse.apply(world));
}

// ---- Time ----

Action* Node::runAction(std::unique_ptr<Action> action, int tag) {
  if (!action) return nullptr;
  // A tag of -1 leaves whatever tag the action already carries.
  if (tag != -1) action->setTag(tag);
  Action* raw = action.get();
  action->start(this);
  actions_.push_back(std::move(action));
  markDirty();
  return raw;
}

void Node::stopAllActions() {
  // Actions may be stopped from inside one of them: keep them alive until the step ends.
  for (auto& a : actions_) SceneFrame::retire(std::move(a));
  actions_.clear();
}

void Node::stopActionsByTag(int tag) {
  for (auto& a : actions_) {
    // Moving the pointer out leaves a null in the list, which the erase below then sweeps up.
    if (a && a->tag() == tag) SceneFrame::retire(std::move(a));
  }
  std::erase_if(actions_, [](const auto& a) { return a == nullptr; });
}

Action* Node::actionByTag(int tag) const {
  for (const auto& a : actions_) {
    if (a && a->tag() == tag) return a.get();
  }
  return nullptr;
}

size_t Node::runningActions() const {
  return actions_.size();
}

TimerId Node::after(double seconds, std::function<void()> fn) {
  // The scheduler is made on first use, so nodes without timers carry only a null pointer.
  if (!timers_) timers_ = std::make_unique<Scheduler>();
  return timers_->after(lifetime_, seconds, std::move(fn));
}

TimerId Node::every(double interval, std::function<void()> fn) {
  if (!timers_) timers_ = std::make_unique<Scheduler>();
  return timers_->every(lifetime_, interval, std::move(fn));
}

void Node::cancelTimer(TimerId id) {
  if (timers_) timers_->cancel(id);
}

void Node::onUpdate(std::function<void(double)> fn) {
  updates_.push_back(std::move(fn));
}

void Node::setPausedInTree(bool paused) {
  paused_ = paused;
  // Only nodes in the tree now are reached; a child added later keeps its own paused flag.
  for (auto& c : children_) c->setPausedInTree(paused);
}

void Node::tick(double dt) {
  if (!paused_) tickSelf(dt);
  if (children_.empty()) return;
  // Children may be added or detached while they tick: walk a snapshot.
  std::vector<std::pair<Node*, LifetimeWatch>> snapshot;
  snapshot.reserve(children_.size());
  for (auto& c : children_) snapshot.emplace_back(c.get(), LifetimeWatch(c->lifetime_));
  for (auto& [node, watch] : snapshot) {
    // The watch must be asked first, because a node destroyed by a sibling's tick leaves a
    // dangling pointer here. The parent test skips one that was moved elsewhere.
    if (watch.alive() && node->parent_ == this) node->tick(dt);
  }
}

void Node::tickSelf(double dt) {
  if (!actions_.empty()) {
    const LifetimeWatch self(lifetime_);
    // The size is read again on each pass because a step may start or stop actions; one appended
    // during the loop gets its first step in this same tick.
    for (size_t i = 0; i < actions_.size(); ++i) {
      Action* a = actions_[i].get();
      if (!a) continue;
      a->step(dt);
      if (!self.alive()) return;
    }
    std::erase_if(actions_, [](const auto& a) { return a == nullptr || a->done(); });
    markDirty();
  }
  if (timers_ && timers_->size() > 0) timers_->advance(dt);
  for (size_t i = 0; i < updates_.size(); ++i) {
    // The copy keeps the callable alive if it registers another update and the vector reallocates
    // under it.
    auto fn = updates_[i];
    fn(dt);
  }
}

// ---- Touch ----

TouchHandler& Node::touch() {
  if (!touch_) touch_ = std::make_unique<TouchHandler>();
  return *touch_;
}

// ---- Lifecycle ----

void Node::enterTree() {
  // Set before onEnter so that children added by the hook enter through attach at once; the loop
  // then skips them as already running.
  running_ = true;
  onEnter();
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]->running_) children_[i]->enterTree();
  }
}

void Node::exitTree() {
  // Children leave before their parent, the reverse of entering. onExit still sees running() true,
  // onCleanup sees it false.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->running_) children_[i]->exitTree();
  }
  onExit();
  running_ = false;
  onCleanup();
}

void Node::onEnter() {}
void Node::onExit() {}

// ---- Copies ----

std::unique_ptr<Node> Node::cloneSelf() const {
  auto copy = std::make_unique<Node>();
  copyNodeStateTo(*copy);
  return copy;
}

void Node::copyNodeStateTo(Node& other) const {
  other.name_ = name_;
  other.tag_ = tag_;
  other.position_ = position_;
  other.anchor_ = anchor_;
  other.size_ = size_;
  other.scaleX_ = scaleX_;
  other.scaleY_ = scaleY_;
  other.rotation_ = rotation_;
  other.localZ_ = localZ_;
  other.opacity_ = opacity_;
  other.color_ = color_;
  other.visible_ = visible_;
  // Only the two switches are copied, and a handler is created on the copy only if this node has
  // one.
  if (touch_) {
    other.touch().enabled = touch_->enabled;
    other.touch().swallow = touch_->swallow;
  }
}

std::unique_ptr<Node> Node::clone() const {
  std::unique_ptr<Node> copy = cloneSelf();
  // Walking the sorted list makes the copies arrive in drawing order, so ties in z come out the
  // same.
  for (const auto& c : children()) copy->attach(c->clone(), c->localZ_);
  return copy;
}

// ---- Drawing ----

void Node::visit(Renderer& renderer, const DrawState& parentState) {
  if (!visible_) return;
  DrawState state;
  state.world = parentState.world * parentTransform();
  const Color& p = parentState.color;
  // Channels multiply as fractions of 255 and round down: opacity 128 under a parent alpha of 200
  // gives 25600 / 255 = 100.
  state.color = {
      static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
      static_cast<uint8_t>(color_.b * p.b / 255), static_cast<uint8_t>(opacity_ * p.a / 255)};
  // A fully transparent node hides its whole subtree. This return, like the one for hidden nodes,
  // comes before pushClip, so pushes and pops stay paired.
  if (state.color.a == 0) return;
  const bool clip = clipsChildren();
  if (clip) renderer.pushClip(state.world.applyToRect(localBounds()));
  // Opacity always cascades; a fill colour (a colour layer's) does not tint what it holds.
  DrawState inner = state;
  if (!cascadesColor()) inner.color = {p.r, p.g, p.b, state.color.a};
  sortChildren();
  size_t i = 0;
  // Children with negative z are drawn behind the node itself, the rest in front: z values -1, 0,
  // 3 give child, node, child, child.
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
    children_[i]->visit(renderer, inner);
  }
  draw(renderer, state);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, inner);
  if (clip) renderer.popClip();
}

void Node::draw(Renderer&, const DrawState&) {}

Scene::Scene() {
  setName("scene");
}

}  // namespace hm
