#pragma once
// A window onto content larger than itself: dragged by a finger (with inertia, and an
// elastic edge when bouncing is on), turned by the wheel, moved by code at once or eased over
// a time. What lies outside the window is neither drawn nor touched. A drag that starts on a
// button inside still scrolls, and the button's press is cancelled.
//
// The offset is where the content's bottom-left corner stands in the window: 0 at the left
// and bottom, negative as the content moves left or down. A vertical list shows its top when
// offset.y is minOffset().y, and percentages run from the top (0) to the bottom (100), or
// from the left (0) to the right (100).
#include <functional>
#include <memory>

#include "engine/ui/Widget.h"

namespace hm {

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollView : public Widget {
 public:
  ScrollView();
  ~ScrollView() override;

  void setDirection(ScrollDirection direction);
  ScrollDirection direction() const { return direction_; }
  // The scrolled content; put the widgets to be scrolled in here.
  Widget& content();
  // The content's size, never less than the window's. A vertical list keeps its top in view
  // when its content grows or shrinks.
  void setInnerSize(Size size);
  Size innerSize() const;

  Vec2 offset() const;
  // Clamped to the limits; over `seconds` with an ease-out when above 0.
  void setOffset(Vec2 offset, double seconds = 0);
  Vec2 minOffset() const;
  Vec2 maxOffset() const { return {0, 0}; }
  void scrollToPercentVertical(float percent, double seconds = 0);
  void scrollToPercentHorizontal(float percent, double seconds = 0);
  void scrollToTop(double seconds = 0) { scrollToPercentVertical(0, seconds); }
  void scrollToBottom(double seconds = 0) { scrollToPercentVertical(100, seconds); }
  void scrollToLeft(double seconds = 0) { scrollToPercentHorizontal(0, seconds); }
  void scrollToRight(double seconds = 0) { scrollToPercentHorizontal(100, seconds); }
  // Stops a fling or an eased move where it is.
  void stopScrolling();
  // A finger drags, or the content is still moving.
  bool scrolling() const;

  // Content may be pulled past its edges and springs back.
  void setBounce(bool bounce) { bounce_ = bounce; }
  bool bounce() const { return bounce_; }
  // The thin bar that shows where the window is; it fades when the content rests.
  void setBarVisible(bool visible);
  void setClipping(bool clip) { clipping_ = clip; }

  // Called whenever the offset changes, whatever moved it.
  void onScroll(std::function<void(ScrollView&)> fn) { scrollFn_ = std::move(fn); }
  // Called when the content comes to rest after being moved.
  void onScrollEnded(std::function<void(ScrollView&)> fn) { scrollEndedFn_ = std::move(fn); }

  void setContentSize(Size size) override;

 protected:
  bool clipsChildren() const override { return clipping_; }
  bool interceptsChildTouches() const override { return true; }
  void interceptChildTouch(TouchPhase phase, const Touch& touch, Widget& sender) override;
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

  // For lists built on the scroll view: the offset moved, the finger went down on the view
  // itself, started dragging, or lifted without dragging (a tap).
  virtual void offsetChanged() {}
  virtual void pressStarted(Vec2 /*world*/) {}
  virtual void dragStarted() {}
  virtual void tapped(Vec2 /*world*/) {}
  // The finger lifted or was cancelled, after tapped or a drag.
  virtual void pressEnded() {}
  // Where a fling released at `velocity` should come to rest; lists of pages snap.
  virtual Vec2 restingOffset(Vec2 projected) const { return projected; }
  // Applies an offset without limits (the elastic edge and the eased moves use it).
  void placeContent(Vec2 offset);

  std::unique_ptr<Node> cloneSelf() const override;
  void copyScrollStateTo(ScrollView& other) const;

 private:
  struct Motion;
  void handleTouch(TouchPhase phase, const Touch& touch, Widget* sender);
  void step(double dt);
  void settle();
  void showBar();
  void updateBar();
  Vec2 clampOffset(Vec2 offset) const;
  Vec2 axisMask() const;

  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = true;
  bool clipping_ = true;
  bool barVisible_ = true;
  std::unique_ptr<Motion> motion_;
  std::function<void(ScrollView&)> scrollFn_;
  std::function<void(ScrollView&)> scrollEndedFn_;
};

}  // namespace hm
