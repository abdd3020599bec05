#pragma once
// The tooltip: a borderless panel with a text (and optionally a picture) beside the widget a
// finger holds, gone when the finger lifts. One is open at a time; it is opened and closed
// only through `show` and `closeCurrent`, which screens call from their touch handlers:
//
//   holdToShow(*icon, [this, icon] { FloatDetailView::show(app(), {.sender = icon, .text = name});
//   },
//              [this] { FloatDetailView::closeCurrent(app()); });
//
// A tooltip that keeps time (`isOpenTime`) asks `func` for its text once a second.
#include <functional>
#include <string>

#include "app/frame/ViewBase.h"
#include "app/frame/WeakNode.h"

namespace hm {

class Tooltip;

class FloatDetailView : public ViewBase {
 public:
  static constexpr const char* kClass = "FloatDetailView";

  struct Params {
    Node* sender = nullptr;  // the held widget; required
    std::string text;
    std::string picture;  // shown left of the text when given
    bool isOpenTime = false;
    std::function<void(FloatDetailView&)> func;  // sets the text through setText
  };

  // Opens the tooltip, closing the one open before.
  static FloatDetailView* show(AppBase& app, Params params);
  static void closeCurrent(AppBase& app);

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);
  // The same text again changes nothing.
  void setText(std::string text);
  const std::string& text() const;

 private:
  void refresh();

  Tooltip* tip_ = nullptr;
  WeakNode<Node> sender_;
  std::function<void(FloatDetailView&)> func_;
};

}  // namespace hm
