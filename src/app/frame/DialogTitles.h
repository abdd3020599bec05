#pragma once
// The title ribbons of open dialogs. A dialog shown over another without darkening it (a tip,
// a notice on a see-through background) would leave two titles reading at once; while such a
// dialog is open, the titles of the screens under it are faded, so that only the top one
// reads, and they come back when it closes.
#include <cstdint>
#include <vector>

#include "app/frame/WeakNode.h"

namespace hm {

class Node;
class Widget;

class DialogTitles {
 public:
  // A screen's title ribbons and the words written on them.
  static std::vector<Widget*> of(Node& screen);

  // Fades the titles of every screen in `scene` but `top` and what lies inside it.
  void fadeUnder(const Node& top, Node& scene);
  // Gives the faded titles their own opacity back; a screen gone meanwhile is skipped.
  void restore();

 private:
  struct Faded {
    WeakNode<Widget> widget;
    uint8_t opacity;
  };
  std::vector<Faded> faded_;
};

}  // namespace hm
