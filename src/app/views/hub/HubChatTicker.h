#pragma once
// The hub's one-line chat ticker: the lines that reach the shared chat service queue here and
// rise into view one at a time, each sender's name in red before its words, every line
// resting five seconds before the next pushes it up and out.
#include <deque>

#include "base/Value.h"

namespace hm {

class Widget;

class HubChatTicker {
 public:
  // `panel` is shown at the first line; the lines stand in `view`, which clips them.
  HubChatTicker(Widget& panel, Widget& view) : panel_(panel), view_(view) {}

  // New lines, each with `name` and `content`, oldest first.
  void push(const Value& lines);
  bool moving() const { return moving_; }
  size_t queued() const { return queue_.size(); }

 private:
  void showNext();

  Widget& panel_;
  Widget& view_;
  std::deque<Value> queue_;
  bool moving_ = false;
};

}  // namespace hm
