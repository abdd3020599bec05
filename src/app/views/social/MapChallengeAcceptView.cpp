#include "app/views/social/MapChallengeAcceptView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/battle/battleView.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"

namespace hm {

HM_REGISTER_SCREEN(MapChallengeAcceptView);

void MapChallengeAcceptView::onCreate() {
  createUILayer("social/mapChallengeAcceptView");
  society_ = &app().sharedProxy<AssociationProxy>();
  onTap("btnClose", [this] { close(); });
  onTap("btnOk", [this] {
    const std::string code = info_["code"].text();
    if (code.empty()) return close();
    society_->getLogResultByCode(code);
  });
  listen(*society_, [this](const GetLogCodeResultSuccess& fight) {
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start("MapView", BattleStartData::make(BattleType::Rob, fight.retval)
                                 .with("isLog", true)
                                 .with("catalog", catalog_));
  });
}

// The region map shows the next robbery notice only once this one is gone, whether it was
// closed or left with its scene for the replay.
void MapChallengeAcceptView::onExit() {
  society_->setLookLog(false);
  ViewBase::onExit();
}

void MapChallengeAcceptView::update(const Value& data) {
  info_ = data["info"];
  catalog_ = data["catalog"].integer();
  widget<Text>("lblText")->setText(info_["char_name"].text());
  widget<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {info_["level"].toInt()}));
  if (Widget* panel = widget("challengePanel")) {
    SocialRows::showPortrait(role().data(), *panel, info_["head"].toInt(), info_["frame"].toInt(),
                             "imgHead");
  }
  remember();
}

// The first notice on this device for this role points at the replay: a highlight around the
// OK button that lets go once the battle scene opens, and the guide's line above it.
void MapChallengeAcceptView::remember() {
  const std::string key = hintKey(role().getGUID());
  if (app().settings().getBool(key)) return;
  app().settings().setBool(key, true);
  const Value point{
      {"circle", Value{{"eventCatch", "VIEW_OPEN"},
                       {"hold", true},
                       {"pt", Value::list({"W / 2", "55 + (H - 342) / 2"})}}},
      {"npc",
       Value{{"text", texts().msg("ROB_WATCH_HINT")}, {"x", 0}, {"y", "(H - 640) / 2 + 130"}}}};
  const Value steps = Value::list({point, Value{{"close", true}}});
  auto& guide = app().sharedProxy<NavHelpProxy>();
  guide.setData(Value::list({Value{{"viewName", "NavHelpView"}, {"dialogue", steps}}}));
  guide.showNext(guide.getView());
}

}  // namespace hm
