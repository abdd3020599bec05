/*
 * Fills the notice from one key, which picks both the feature's name in the texts and its picture
 * on disk, and starts an endless turn of the glow.
 */
#include "app/views/hub/UnlockView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(UnlockView);

namespace {
constexpr int kGlowTag = 1;
}

void UnlockView::onCreate() {
  createUILayer("hub/unlockView");
  onTap(*activePanel(), [this] { close(); });
}

void UnlockView::update(const Value& data) {
  if (!data["idx"].present()) return;
  const std::string key = data["idx"].text();
  // A key with no entry shows no name rather than reading a missing record.
  const Value& entry = texts().entry(TextTable::Tips, "UNLOCK_LIST")[key];
  widget<Text>("lblText")->setText(texts().tip("UNLOCK_DESC") + entry["name"].text());
  auto* icon = widget<ImageView>("imgIcon");
  // The key "l_hall" looks for images/hub/unlock_l_hall.png; a key without a picture of its own
  // gets the default one.
  const std::string picture = "images/hub/unlock_" + key + ".png";
  if (Director::instance().paths().exists(picture)) {
    icon->setPicture(picture);
  } else {
    icon->setPicture("images/hub/unlock_default.png");
  }
  auto* glow = widget<ImageView>("imgGlow");
  // A full turn in six seconds ends at the angle it began, so the repeat shows no jump.
  glow->runAction(repeatForever(rotateBy(6, 360)), kGlowTag);
}

}  // namespace hm
