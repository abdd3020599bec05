/*
 * Helpers the challenge screens share: portraits and requirement icons, the one-time guide and the
 * way into a battle. The picture helpers leave a widget untouched when the content or the file is
 * missing. firstVisit remembers its run in the settings, and enterBattle finishes the start data
 * before it changes the scene.
 */
#include "app/views/challenge/ChallengeScreens.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/GuideValues.h"
#include "app/views/battle/battleView.h"
#include "app/views/challenge/CastleLook.h"
#include "app/views/common/Portraits.h"
#include "app/views/common/TemplateCell.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "platform/Settings.h"
#include "tables/content/ContentTables.h"

namespace hm::challenge {

namespace {

void showIfKnown(ImageView* image, const std::string& picture) {
  if (image && !picture.empty() && Director::instance().paths().exists(picture)) {
    image->setPicture(picture);
  }
}

}  // namespace

void showHead(const ViewBase& view, ImageView* image, int64_t headId) {
  const auto& data = view.role().data();
  // The id must have a row in the content tables before a picture name is asked for; an unknown id
  // leaves the image as it is.
  if (!data.content || !data.content->profile().head(static_cast<int>(headId))) return;
  showIfKnown(image, Portraits::head(data, static_cast<int>(headId)));
}

void showFrame(const ViewBase& view, ImageView* image, int64_t frameId) {
  const auto& data = view.role().data();
  if (!data.content || !data.content->profile().frame(static_cast<int>(frameId))) return;
  showIfKnown(image, Portraits::frame(data, static_cast<int>(frameId)));
}

void showCastleIcons(Widget& row, const std::string& condition, float scale) {
  constexpr float kIcon = 34;
  // Old icons go first, so the function can be called again on the same row without piling them
  // up.
  row.removeAllChildren();
  float x = 0;
  for (const auto& [kind, value] : CastleLook::requirementIcons(condition)) {
    const std::string picture = CastleLook::iconPicture(kind, value);
    // Skipped before x moves on, so a value without a picture leaves no gap.
    if (picture.empty()) continue;
    auto icon = std::make_unique<ImageView>(picture);
    icon->setContentSize({kIcon * scale, kIcon * scale});
    icon->setStretch(true);
    // x is the left edge and the icon is placed by its centre: at scale 1 the first two centres
    // are 17 and 53, at scale 0.5 they are 8.5 and 27.5.
    icon->setPosition(x + kIcon * scale / 2, row.contentSize().height / 2);
    row.addChild(std::move(icon));
    x += kIcon * scale + 2;
  }
}

void firstVisit(ViewBase& view, std::string_view guideKey) {
  // The player id is part of the key, so each player on the same device gets the guide once.
  const std::string key = std::string(guideKey) + "_" + std::to_string(view.role().getGUID());
  Settings& settings = view.app().settings();
  if (settings.getBool(key)) return;
  // Set before the guide is looked up, so a key without a usable guide is marked as visited too.
  settings.setBool(key, true);
  const auto& data = view.role().data();
  const GuideEntry* entry = data.content ? data.content->guides().guide(guideKey) : nullptr;
  if (!entry || !ScreenRegistry::find(entry->viewName)) return;
  auto& guide = view.app().sharedProxy<NavHelpProxy>();
  // The data has to be in the shared proxy before showNext, which is handed the view taken from
  // it.
  guide.setData(Value::list({guideEntryValue(*entry)}));
  guide.showNext(guide.getView());
}

void enterBattle(ViewBase& view, std::string returnScene, BattleType type, const Value& retval,
                 const Value& extra) {
  BattleStartData start = BattleStartData::make(type, retval);
  // Extra fields are added after the reply has been turned into start data, in the order the
  // record lists them.
  for (const auto& [field, value] : extra.fields()) start.with(field, value);
  // The cast relies on the scene name belonging to the battleView class. When no scene comes back,
  // the battle is not started.
  auto* battle = static_cast<battleView*>(view.app().enterScene("battleView"));
  if (battle) battle->start(std::move(returnScene), std::move(start));
}

}  // namespace hm::challenge
