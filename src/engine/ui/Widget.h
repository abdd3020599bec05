#pragma once
// The base of every interface element. A widget is a node that can take touches (enabled,
// touch-enabled, swallowing, with its own hit area), reports them as taps, presses, long
// presses and the four raw phases, and places itself by anchors and margins relative to its
// parent, so that a screen holds from 4:3 to 21:9.
//
//   auto* ok = layout->find<Button>("btnOk");
//   ok->onTap([this] { confirm(); });
//   icon->onPress([this, icon](bool down) { down ? showTip(icon) : hideTip(); });
//
// Widgets inside a scroll view hand their touches on to it as well, so a drag that starts on
// a button still scrolls the list; the scroll view then cancels the button's press.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParams.h"

namespace hm {

class Widget : public Node {
 public:
  Widget();
  ~Widget() override;

  // ---- Touch ----
  // A disabled widget takes no touches (they fall through to what lies below) and looks
  // disabled; so do the widgets inside it.
  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool enabledInTree() const;
  bool touchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool enabled);
  bool swallowsTouches() const { return swallow_; }
  void setSwallowTouches(bool swallow);
  // Touches are taken inside this rectangle of local points instead of the widget's box.
  void setHitArea(std::optional<Rect> area) { hitArea_ = area; }
  const std::optional<Rect>& hitArea() const { return hitArea_; }
  bool hitTest(Vec2 world) const override;

  // Giving a widget one of these callbacks makes it touch-enabled.
  // Every phase of every touch the widget takes, in order: began, moved…, ended or cancelled.
  void onTouch(std::function<void(Widget&, TouchPhase)> fn);
  // A touch that began and ended on the widget without being taken over by a scroll view.
  void onTap(std::function<void()> fn);
  // The finger went down (true) and came up or left (false).
  void onPress(std::function<void(bool pressed)> fn);
  // The finger stayed down for `seconds`; the tap that would follow is dropped.
  void onLongPress(std::function<void()> fn, double seconds = kLongPressSeconds);
  static constexpr double kLongPressSeconds = 0.5;

  // Takes only the touches for which `filter` answers true: a slot that holds nothing lets
  // the finger through, and so does the hole a tutorial overlay cuts around what it points
  // at: overlay->acceptTouchesWhen([hole](const Touch& t) { return !hole.contains(t.world); }).
  void acceptTouchesWhen(std::function<bool(const Touch&)> filter) { filter_ = std::move(filter); }

  // While the widget holds a touch: the touch as it stands, else nullptr.
  const Touch* currentTouch() const { return touching_ ? &touch_ : nullptr; }
  bool pressed() const { return pressed_; }
  // Ends the widget's part in its current touch: it hears Cancelled and nothing more of it.
  void cancelTouch();
  // Whether enclosing scroll views hear this widget's touches too (true by default).
  void setPropagateTouches(bool propagate) { propagate_ = propagate; }
  // Told of every touch that any widget takes, before the widget hears it (the click sound).
  static void onAnyTouchBegan(std::function<void(Widget&)> fn);

  // ---- Layout ----
  const LayoutParams& layoutParams() const { return layout_; }
  void setLayoutParams(const LayoutParams& params);
  void clearLayoutParams() { layout_ = {}; }
  // Places and sizes the widget by its parameters against its parent (or the visible area
  // when it has none); the widgets inside follow.
  void applyLayout();
  void layoutChildren();
  void setContentSize(Size size) override;

  // ---- Lookup ----
  // The descendant of that name and type (any node type: Button, Text, Sprite…). A missing
  // or wrong-typed one is an error that names the layout and the widget; the caller then gets
  // a detached stand-in, so that a broken screen shows its fault in the log, not a crash.
  template <class T = Widget>
  T* find(std::string_view name) {
    Node* node = Node::find(name);
    if (auto* typed = dynamic_cast<T*>(node)) return typed;
    auto standIn = std::make_unique<T>();
    T* raw = standIn.get();
    reportMissing(name, node, typeid(T).name(), std::move(standIn));
    return raw;
  }
  // The same without the error, for widgets a layout may leave out.
  template <class T = Widget>
  T* findOptional(std::string_view name) const {
    return dynamic_cast<T*>(Node::find(name));
  }
  // The layout file this widget was loaded from, or of its nearest loaded ancestor.
  std::string layoutName() const;
  void setLayoutName(std::string name) { layoutName_ = std::move(name); }

  // A deep copy (template rows): look, layout and touch settings, without callbacks.
  std::unique_ptr<Widget> cloneWidget() const;

  void onEnter() override;
  void onExit() override;

 protected:
  // Hooks for widgets with touch behaviour of their own. acceptsTouch says, without side
  // effects, whether the widget takes a touch that begins on it.
  virtual bool acceptsTouch(const Touch& touch) const;
  virtual void touchBegan(const Touch& touch);
  virtual void touchMoved(const Touch& touch);
  virtual void touchEnded(const Touch& touch);
  virtual void touchCancelled(const Touch& touch);
  virtual void pressedChanged() {}
  virtual void enabledChanged() {}
  // Scroll views answer true and hear the touches of the widgets inside them.
  virtual bool interceptsChildTouches() const { return false; }
  virtual void interceptChildTouch(TouchPhase, const Touch&, Widget& /*sender*/) {}

  void setPressed(bool pressed);
  // A widget whose content set its size (a longer text, another picture) stands again by its
  // rules, so that an edge pinned to the parent stays where it was.
  void contentResized();
  std::unique_ptr<Node> cloneSelf() const override;
  void copyWidgetStateTo(Widget& other) const;

 private:
  void installTouchHandler();
  bool claims(const Touch& touch) const;
  void route(TouchPhase phase, const Touch& touch);
  void propagate(TouchPhase phase, const Touch& touch);
  void reportMissing(std::string_view name, Node* found, const char* wanted,
                     std::unique_ptr<Node> standIn);

  bool enabled_ = true;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool propagate_ = true;
  std::optional<Rect> hitArea_;
  bool pressed_ = false;
  bool touching_ = false;
  bool ignoringTouch_ = false;
  bool longPressed_ = false;
  Touch touch_;
  TimerId longPressTimer_ = 0;
  double longPressSeconds_ = kLongPressSeconds;
  std::function<void(Widget&, TouchPhase)> touchFn_;
  std::function<void()> tapFn_;
  std::function<void(bool)> pressFn_;
  std::function<void()> longPressFn_;
  std::function<bool(const Touch&)> filter_;
  LayoutParams layout_;
  std::string layoutName_;
  std::vector<std::unique_ptr<Node>> standIns_;
  uint64_t visibleAreaListener_ = 0;
};

}  // namespace hm
