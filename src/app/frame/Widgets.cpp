#include "app/frame/Widgets.h"

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace hm::widgets {

namespace {
constexpr const char* kBackdropName = "__backdrop";
constexpr int kBackdropZ = -10000;
}  // namespace

Result<std::unique_ptr<Node>> loadLayout(std::string_view file) {
  return fail("no layout loader for \"" + std::string(file) + "\"");
}

void relayout(Node&) {}

bool setFixedText(Node& widget, const std::string& text) {
  if (auto* label = dynamic_cast<Label*>(&widget)) {
    label->setText(text);
    return true;
  }
  return false;
}

void setEnabled(Node& widget, bool enabled) {
  if (TouchHandler* touch = widget.touchHandler()) touch->enabled = enabled;
}

void onTap(Node& widget, std::function<void()> fn) {
  Node* self = &widget;
  widget.touch().ended = [self, fn = std::move(fn)](const Touch& touch) {
    if (self->hitTest(touch.world)) fn();
  };
}

void setBackdrop(Node& panel, const Backdrop& backdrop) {
  auto* layer = dynamic_cast<ColorLayer*>(panel.child(kBackdropName));
  if (!layer) {
    layer = panel.addChild(std::make_unique<ColorLayer>(), kBackdropZ);
    layer->setName(kBackdropName);
  }
  layer->setContentSize(panel.contentSize());
  layer->setColor({backdrop.color.r, backdrop.color.g, backdrop.color.b, 255});
  layer->setOpacity(backdrop.alpha);
  layer->setVisible(backdrop.solid);
}

}  // namespace hm::widgets
