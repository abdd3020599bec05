// The tutorial's screens as a new lord meets them: the overlay pointing at the inn, a hero's
// line of the opening, and the opening movie with a subtitle on it.
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "engine/ui/Text.h"
#include "scene/ShotRegistry.h"

namespace hm {

HM_REGISTER_SHOT(NavHelpView, [](AppBase& app) -> ViewBase* {
  // The inn guide's first step, over the hub it points into.
  ViewBase* hub = app.enterScene("mainView");
  const Value steps = Value::list(
      {Value{{"circle", Value{{"pt", Value::list({304, 68})}, {"eventCatch", "INN_VIEW_OPEN"}}},
             {"npc", Value{{"text", "点击这里进入酒馆"}, {"x", 180}, {"y", 110}}}}});
  return app.showModal("NavHelpView", Value{{"viewName", "NavHelpView"}, {"dialogue", steps}},
                       {.opacity = kTransparentBackdrop, .parent = hub});
});

HM_REGISTER_SHOT(NavMovieView, [](AppBase& app) -> ViewBase* {
  ViewBase* movie = app.enterScene("NavMovieView", Value{{"type", "still"}});
  if (movie)
    movie->widget<Text>("lblSubtitles")
        ->setText("很久很久以前，世界的中心燃烧着一团永不熄灭的炉火。");
  return movie;
});

}  // namespace hm
