/*
 * Presents another player and sends a challenge to them. The update stores the player's record in
 * info_, and both the OK button and the reply handler read it when they run, so request and replay
 * concern the player given last. A reply that contains a fight switches to the battle scene,
 * taking the region and the opponent's ids along.
 */
#include "app/views/social/MapChallengeLaunchView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/battle/battleView.h"
#include "app/views/social/SocialRows.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(MapChallengeLaunchView);

void MapChallengeLaunchView::onCreate() {
  createUILayer("social/mapChallengeLaunchView");
  society_ = &app().sharedProxy<AssociationProxy>();
  onTap("btnClose", [this] { close(); });
  // The duels left are the server's to count: the button stays when they are used up.
  onTap("btnOk", [this] {
    // A record without a positive id names no opponent, and the tap then does nothing.
    const int64_t guid = info_["playerguid"].integer();
    if (guid > 0) society_->challenge(guid, info_["realm"].integer(), widget<Button>("btnOk"));
  });
  listen(*society_, [this](const AssociationBattleSuccess& fought) {
    // A reply without "attacks" has no fight to replay, so this screen stays open.
    if (!fought.retval["attacks"].present()) return;
    // The cast is unchecked: the scene name has to stay the one registered for battleView.
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start("MapView", BattleStartData::make(BattleType::PlayerBattle, fought.retval)
                                 .with("catalog", catalog_)
                                 .with("d_guid", info_["playerguid"])
                                 .with("realm", info_["realm"]));
  });
}

void MapChallengeLaunchView::update(const Value& data) {
  info_ = data["info"];
  // The catalog beside the record wins; the one inside it is the fallback, so {info: {catalog: 3}}
  // gives 3.
  catalog_ = data["catalog"].integer(info_["catalog"].integer());
  if (info_["playerguid"].integer() <= 0) return;
  widget<Text>("lblTitle")->setText(info_["char_name"].text());
  widget<Text>("lblDesc")->setText(duelsText());
  widget<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {info_["level"].toInt()}));
  widget<Text>("lblPrestige")->setText(info_["prestige"].text());
  SocialRows::showPortrait(role().data(), *widget("challengePanel"), info_["head"].toInt(),
                           info_["frame"].toInt(), "imgHead");
}

std::string MapChallengeLaunchView::duelsText() const {
  const int64_t used = role().attached("prestige_obj")["challenge_times"].integer();
  const int64_t most = config().data()["map_challenge_max_times"].integer();
  // At 2 duels of 5 the text ends in "2/5"; from 5 on the "full" message replaces the count.
  if (used >= most) return texts().msg("CHALLENGE_TIMES_FULL");
  return texts().msg("CHALLENGE_TIMES") + std::to_string(used) + "/" + std::to_string(most);
}

}  // namespace hm
