#pragma once
// The owner side of every callback. Listeners, timers, actions and reply handlers are bound
// to a Lifetime; when the owner is destroyed, or ends its lifetime early with reset(),
// nothing bound to it is called again. Screens, nodes and services each hold one.
#include <memory>

namespace hm {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Ends everything bound so far; later bindings live on.
  void reset() { token_ = std::make_shared<char>(0); }
  std::weak_ptr<const void> watch() const { return token_; }
  const void* id() const { return token_.get(); }

 private:
  std::shared_ptr<char> token_;
};

// A check a callback runs before it calls back: is its owner still there?
class LifetimeWatch {
 public:
  LifetimeWatch() = default;
  explicit LifetimeWatch(const Lifetime& owner) : token_(owner.watch()), id_(owner.id()) {}
  bool alive() const { return !token_.expired(); }
  bool boundTo(const Lifetime& owner) const { return id_ == owner.id() && alive(); }

 private:
  std::weak_ptr<const void> token_;
  const void* id_ = nullptr;
};

}  // namespace hm
