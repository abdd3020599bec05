#pragma once
// A handle to a node that someone else owns: it reads as null once the node is gone, so a
// reply that comes back after its screen, sender or loading layer left is harmless.
#include "base/Lifetime.h"

namespace hm {

template <class T>
class WeakNode {
 public:
  WeakNode() = default;
  WeakNode(T* node)  // NOLINT(google-explicit-constructor)
      : node_(node), watch_(node ? LifetimeWatch(node->lifetime()) : LifetimeWatch()) {}

  T* get() const { return node_ && watch_.alive() ? node_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakNode(); }

 private:
  T* node_ = nullptr;
  LifetimeWatch watch_;
};

}  // namespace hm
