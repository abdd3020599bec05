// The tutorial's screens as a new lord meets them: the overlay pointing at the inn and a frame
// of the opening movie with its subtitle; the notice of a feature the new level opens; and an
// announcement scrolling over the hub.
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/views/battle/GuideValues.h"
#include "scene/ShotRegistry.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SHOT(NavHelpView, [](AppBase& app) -> ViewBase* {
  // The inn guide's first step, over the hub it points into. (The hub calls nothing: the
  // launcher's link may point anywhere, and a failed call would end the guide.)
  app.role().mutableRecord().set("power", app.role().getPower(1));
  const GuideEntry* inn = app.role().data().content->guides().guide("Inn");
  if (inn == nullptr) return nullptr;
  ViewBase* hub = app.enterScene("mainView");
  const Value steps = Value::list({guideEntryValue(*inn)["dialogue"][0]});
  return app.showModal("NavHelpView", Value{{"viewName", "NavHelpView"}, {"dialogue", steps}},
                       {.opacity = kTransparentBackdrop, .parent = hub});
});

// The opening movie itself, playing, a second and a half in, under its first subtitle.
HM_REGISTER_SHOT(NavMovieView, [](AppBase& app) -> ViewBase* {
  const auto& opening = app.role().data().content->guides().opening();
  if (opening.empty()) return nullptr;
  return app.enterScene("NavMovieView", guideEntryValue(opening.front())["data"]);
});

// The notice a level-up brings when the arena opens.
HM_REGISTER_SHOT(UnlockView, [](AppBase& app) -> ViewBase* {
  return app.showModal("UnlockView", Value{{"idx", "l_arena"}});
});

// A recruit's announcement in its template's colours, scrolling over the hub, pictured once
// it has scrolled in to the middle of the banner.
HM_REGISTER_SHOT(
    MarqueeView,
    [](AppBase& app) -> ViewBase* {
      ViewBase* hub = app.enterScene("mainView");
      const Value entry{{"type", "hero"},
                        {"text", Value{{"name", "远方的旅人"}, {"hero", "火焰法师"}}}};
      return app.showModal("MarqueeView", entry, {.opacity = kTransparentBackdrop, .parent = hub});
    },
    ShotTiming{.seconds = 8});

}  // namespace hm
