#pragma once
// The tutorial service and the tutorial's event bus. Every screen announces "VIEW_OPEN" and
// "VIEW_CLOSE" on the shared instance, the server link "HTTP_CONNECT_ERROR", and screens
// their own guide events; the tutorial's waiting steps listen here. `setData` hands it a list
// of guide entries and `showNext` opens each entry's screen in turn.
#include <cstddef>

#include "app/frame/ProxyBase.h"
#include "app/frame/WeakNode.h"

namespace hm {

class ViewBase;

class NavHelpProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "NavHelpProxy";

  // A list of guide entries {viewName, scene, data, dialogue}; the first is shown next.
  void setData(Value entries);
  // Opens the next entry: a battle, a scene, or on the next frame a modal screen (handed to
  // the open tutorial screen when it is of the same class). With none left it closes
  // `current` and announces "BATTLE_VIEW_RESUME".
  void showNext(ViewBase* current = nullptr);
  // The opening battle reached a pause frame.
  void showViewForBattle();

 private:
  Value entries_ = Value::list();
  size_t next_ = 0;
  WeakNode<ViewBase> screen_;
};

}  // namespace hm
