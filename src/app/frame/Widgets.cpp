/*
 * Reaches concrete widget classes from plain Node references by dynamic_cast, so callers can work
 * on nodes without naming the kind. A node of the wrong kind is passed over silently; setFixedText
 * alone reports it, through its result.
 */
#include "app/frame/Widgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace hm::widgets {

Result<std::unique_ptr<Node>> loadLayout(std::string_view file) {
  Result<std::unique_ptr<Widget>> loaded = LayoutLoader::shared().load(file);
  if (!loaded) return fail(loaded.error());
  // Ownership moves from the Widget pointer to a Node pointer, the only type callers of this layer
  // see.
  return std::unique_ptr<Node>(std::move(*loaded));
}

void relayout(Node& root) {
  if (auto* widget = dynamic_cast<Widget*>(&root)) widget->applyLayout();
}

bool setFixedText(Node& widget, const std::string& text) {
  // The first kind that matches takes the text and ends the search.
  if (auto* field = dynamic_cast<TextField*>(&widget)) {
    field->setPlaceholder(text);
  } else if (auto* label = dynamic_cast<Text*>(&widget)) {
    label->setText(text);
  } else if (auto* button = dynamic_cast<Button*>(&widget)) {
    button->setTitle(text);
  } else {
    return false;
  }
  return true;
}

void setEnabled(Node& widget, bool enabled) {
  if (auto* w = dynamic_cast<Widget*>(&widget)) w->setEnabled(enabled);
}

void onTap(Node& widget, std::function<void()> fn) {
  if (auto* w = dynamic_cast<Widget*>(&widget)) {
    // Touch is switched on here, so callers need not enable it before giving a handler.
    w->setTouchEnabled(true);
    w->onTap(std::move(fn));
  }
}

void setBackdrop(Node& panel, const Backdrop& backdrop) {
  auto* background = dynamic_cast<Panel*>(&panel);
  if (!background) return;
  // Opacity comes from the backdrop's own alpha; a backdrop that is not solid removes a colour set
  // earlier.
  if (backdrop.solid) {
    background->setBackgroundColor(
        {backdrop.color.r, backdrop.color.g, backdrop.color.b, backdrop.alpha});
  } else {
    background->clearBackgroundColor();
  }
}

}  // namespace hm::widgets
