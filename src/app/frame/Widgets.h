#pragma once
// What the frame needs of the widget kit, in one place: loading a layout file into a tree,
// and the few things the bases do to any widget (fixed texts by kind, locking a sender,
// taps, the modal background). Screens use the widgets' own classes directly.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/frame/ModalOptions.h"
#include "base/Result.h"

namespace hm {

class Node;

namespace widgets {

// The widget tree of a layout file found through the search paths.
Result<std::unique_ptr<Node>> loadLayout(std::string_view file);
// Lays a loaded tree out again for its current size.
void relayout(Node& root);
// A text field takes the text as placeholder, a label as text, a button as title; other
// kinds are left alone. True when the widget took it.
bool setFixedText(Node& widget, const std::string& text);
void setEnabled(Node& widget, bool enabled);
void onTap(Node& widget, std::function<void()> fn);
// The full-screen background of a modal layer's panel.
void setBackdrop(Node& panel, const Backdrop& backdrop);

}  // namespace widgets
}  // namespace hm
