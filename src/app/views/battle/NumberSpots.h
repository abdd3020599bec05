#pragma once
// The damage and healing numbers still rising over the road, so that a new one is placed
// where it covers none of them: where it was asked for, or the nearest free spot above, and
// beside the crowd when the column above is full. In a busy fight the front heroes stand
// shoulder to shoulder and are hit by several foes at once; without this their numbers would
// print over each other and none could be read.
#include <vector>

#include "app/frame/WeakNode.h"
#include "engine/Geometry.h"

namespace hm {

class Node;

class NumberSpots {
 public:
  // Where a number of `size` (points, anchored at its bottom centre) goes: `wanted` moved up,
  // or aside, until its box meets no number that is still shown.
  Vec2 place(Vec2 wanted, Size size);
  // The number now shows at its place and rises from there.
  void placed(Node& number, Size size);
  size_t shown();

 private:
  struct Shown {
    WeakNode<Node> node;
    Size size;
  };
  bool clear(const Rect& box, float& above) const;

  std::vector<Shown> shown_;
};

}  // namespace hm
