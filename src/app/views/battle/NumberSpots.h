#pragma once
// The damage and healing numbers and the battle words ("格挡", "减免") still rising over the
// road, so that a new one is placed where it covers none of them: where it was asked for, or
// the nearest free spot above, and beside the crowd when the column above is full, and always
// inside the window. In a busy fight the front heroes stand shoulder to shoulder and are hit
// by several foes at once; without this their numbers would print over each other and none
// could be read, and a word over the leftmost hero would be cut at the window's edge.
#include <limits>
#include <vector>

#include "app/frame/WeakNode.h"
#include "engine/Geometry.h"

namespace hm {

class Node;

// The x range a number must stay within (the window's, in the road's points).
struct NumberSpan {
  float left = -std::numeric_limits<float>::infinity();
  float right = std::numeric_limits<float>::infinity();
};

class NumberSpots {
 public:
  using Span = NumberSpan;
  // Numbers and words pop up to this size before settling.
  static constexpr float kPopScale = 1.2f;

  // Where a number of `size` (points, anchored at its bottom centre) that will rise `rise`
  // points goes: the free spot nearest `wanted` where its box and its way up meet no number
  // still shown, a step aside counting half a step up, so that the words over one target
  // spread across it (up to `spread` either side of its middle, and a few widths at least)
  // rather than pile into a column; moved in from an edge of `within` when it would stick out.
  Vec2 place(Vec2 wanted, Size size, Span within = {}, float spread = 0, float rise = 0);
  // The number now shows at its place and rises `rise` points from there; the spots up to its
  // highest stay taken, so that a later number placed below it never rises into it.
  void placed(Node& number, Size size, float rise = 0);
  size_t shown();

 private:
  struct Shown {
    WeakNode<Node> node;
    Size size;
    float top = 0;  // the highest its box reaches as it rises
  };
  bool clear(const Rect& box, float& above) const;

  std::vector<Shown> shown_;
};

}  // namespace hm
