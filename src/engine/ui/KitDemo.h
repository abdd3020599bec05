#pragma once
// A developer scene that shows every widget of the interface kit working together: buttons
// in their states, a check box, text fields, a slider and a stepper, progress bars, a table
// of a thousand rows, a scrolling rule page in rich text, pages and a tooltip. Any launcher
// opens it with Director::instance().replaceScene(std::make_unique<KitDemo>()).
#include <memory>

#include "engine/scene/Node.h"

namespace hm {

class Widget;

class KitDemo : public Scene {
 public:
  static constexpr const char* kLayout = "dev/kitDemo";
  static constexpr size_t kHeroes = 1000;

  KitDemo();
  ~KitDemo() override;

  // The demo's widget tree (nullptr when its layout failed to load).
  Widget* layout() const { return layout_; }

 private:
  void useKitOrFallbacks();
  void wireControls();
  void wireList();
  void wireText();

  Widget* layout_ = nullptr;
  std::unique_ptr<Widget> rowTemplate_;
  int taps_ = 0;
};

}  // namespace hm
