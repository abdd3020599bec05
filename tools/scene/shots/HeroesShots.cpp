// The hero and inventory screens, each opened as a player reaches it, on the signed-in
// veteran's heroes, pieces and items.
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "scene/ShotRegistry.h"

namespace hm {

HM_REGISTER_SHOT(HerosView, [](AppBase& app) -> ViewBase* {
  return app.showModal("HerosView", {{"type", 1}});
});

}  // namespace hm
