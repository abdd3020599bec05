/*
 * Finds title ribbons by their node name and the words on them by position, since nothing else
 * links the two. Fading stores each widget weakly with its former opacity, and `restore` replays
 * that list and empties it.
 */
#include "app/frame/DialogTitles.h"

#include "app/frame/ViewBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr const char* kRibbonName = "imgRibbon";
constexpr uint8_t kFaded = 40;  // enough to see the frame is there, too little to read

void collect(Node& node, std::vector<Widget*>& found) {
  // A hidden node hides its whole subtree, so nothing below it is searched.
  if (!node.visible()) return;
  for (const auto& child : node.children()) {
    auto* ribbon = dynamic_cast<ImageView*>(child.get());
    if (!ribbon || ribbon->name() != kRibbonName || !ribbon->visible()) continue;
    found.push_back(ribbon);
    // The title is the text that stands on the ribbon, beside it under the same parent.
    const Rect band = ribbon->worldBounds();
    for (const auto& sibling : node.children()) {
      auto* text = dynamic_cast<Text*>(sibling.get());
      if (text && text->visible() && band.contains(text->worldBounds().center())) {
        found.push_back(text);
      }
    }
  }
  for (const auto& child : node.children()) collect(*child, found);
}

void screensUnder(Node& node, const Node& top, std::vector<ViewBase*>& found) {
  if (&node == &top) return;
  // A closing screen is left out itself, but the walk still goes on into its children.
  if (auto* view = dynamic_cast<ViewBase*>(&node); view && !view->closing()) {
    found.push_back(view);
  }
  for (const auto& child : node.children()) screensUnder(*child, top, found);
}

}  // namespace

std::vector<Widget*> DialogTitles::of(Node& screen) {
  std::vector<Widget*> found;
  collect(screen, found);
  return found;
}

void DialogTitles::fadeUnder(const Node& top, Node& scene) {
  std::vector<ViewBase*> screens;
  screensUnder(scene, top, screens);
  for (ViewBase* screen : screens) {
    for (Widget* title : of(*screen)) {
      // A screen nested in another is searched twice, once through its parent and once by itself.
      // Without this check the second pass would store 40 as the title's own opacity, and
      // `restore` would leave it faded.
      if (title->opacity() <= kFaded) continue;
      faded_.push_back({title, title->opacity()});
      title->setOpacity(kFaded);
    }
  }
}

void DialogTitles::restore() {
  for (const Faded& faded : faded_) {
    if (Widget* title = faded.widget.get()) title->setOpacity(faded.opacity);
  }
  // With the list emptied, a second `restore` changes nothing.
  faded_.clear();
}

}  // namespace hm
