#pragma once
// A box that a tap ticks and unticks: a box picture, a tick drawn over it while selected,
// and a change event. Setting the state from code does not fire the event.
#include <functional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace hm {

class CheckBox : public Widget {
 public:
  CheckBox();
  CheckBox(std::string_view box, std::string_view tick);

  void setPictures(std::string_view box, std::string_view tick, std::string_view disabledBox = {});
  const Picture& boxPicture() const { return box_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  // The player ticked (true) or unticked (false) the box.
  void onChanged(std::function<void(bool)> fn) { changedFn_ = std::move(fn); }

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  void touchEnded(const Touch& touch) override;
  std::unique_ptr<Node> cloneSelf() const override;

 private:
  Picture box_;
  Picture tick_;
  Picture disabledBox_;
  bool selected_ = false;
  std::function<void(bool)> changedFn_;
};

}  // namespace hm
