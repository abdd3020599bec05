#pragma once
// What the value widgets share (the slider in fractions, the stepper in whole numbers): a
// range given in either order, a value kept inside it, and who is told of each change the
// finger makes and of its release. How a value is fitted into the range is each widget's own.
#include <algorithm>
#include <functional>

#include "engine/ui/Widget.h"

namespace hm {

template <class T>
class RangedWidget : public Widget {
 public:
  // The value is fitted again; the widget is drawn anew even when the value stays, since
  // where it stands within the range moved.
  void setRange(T minimum, T maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
    markDirty();
  }
  T minimum() const { return minimum_; }
  T maximum() const { return maximum_; }
  // Fitted into the range; no event.
  void setValue(T value) {
    const T fitted = fit(value);
    if (fitted == value_) return;
    value_ = fitted;
    markDirty();
  }
  T value() const { return value_; }

  void onChanged(std::function<void(T)> fn) { changedFn_ = std::move(fn); }
  void onReleased(std::function<void(T)> fn) { releasedFn_ = std::move(fn); }

 protected:
  explicit RangedWidget(T maximum) : maximum_(maximum) {
    setAnchor({0.5f, 0.5f});
    setTouchEnabled(true);
  }

  // The value as the range holds it; clamped unless a widget snaps it further.
  virtual T fit(T value) const { return std::clamp(value, minimum_, maximum_); }
  // A finger's change: fitted, and told when it moved the value.
  void change(T value) {
    const T before = value_;
    setValue(value);
    if (value_ != before && changedFn_) changedFn_(value_);
  }
  void tellReleased() const {
    if (releasedFn_) releasedFn_(value_);
  }
  void copyRangeTo(RangedWidget& copy) const {
    copy.minimum_ = minimum_;
    copy.maximum_ = maximum_;
    copy.value_ = value_;
  }

 private:
  T minimum_ = 0;
  T maximum_;
  T value_ = 0;
  std::function<void(T)> changedFn_;
  std::function<void(T)> releasedFn_;
};

}  // namespace hm
