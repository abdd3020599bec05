/*
 * Lists the players who can be robbed and turns a finished robbery into a battle replay. The list
 * comes either with the opening data or from a reply of the society service, and both ways end in
 * show(), the one place that replaces targets_. The table's callbacks read targets_ by index, so
 * it has to be in place before the table reloads. The region is kept in catalog_ until a robbery
 * reply needs it.
 */
#include "app/views/social/PeopleAroundView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/battle/battleView.h"
#include "app/views/social/SocialRows.h"
#include "base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(PeopleAroundView);

void PeopleAroundView::onCreate() {
  createUILayer("social/peopleAroundView");
  initTopPanel();
  onTap("btnClose", [this] { close(); });
  society_ = &app().sharedProxy<AssociationProxy>();
  onTap("btnRefresh", [this] { society_->refresh_rob(); });
  table_ = SocialRows::bind(
      *this, "svList", "pnlTemplate", [this] { return targets_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

void PeopleAroundView::update(const Value& data) {
  catalog_ = data["catalog"].integer();
  // Handlers are attached once per view; a second set would enter the battle scene twice for one
  // robbery.
  if (!listening_) {
    listening_ = true;
    listen(*society_, [this](const AssociationRefreshRobSuccess& got) { show(got.retval); });
    listen(*society_, [this](const AssociationGetRobSuccess& got) { show(got.retval); });
    listen(*society_, [this](const AssociationRobSuccess& robbed) {
      auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
      battle->start(
          "MapView",
          BattleStartData::make(BattleType::Rob, robbed.retval).with("catalog", catalog_));
    });
  }
  if (data["data"].present()) {
    show(data["data"]);
  } else {
    // An empty record has no list, so this clears the rows of an earlier opening and shows the
    // empty label until the reply arrives.
    show(Value::record());
    society_->getRob();
  }
}

std::string PeopleAroundView::robsLeftText() const {
  const int64_t allowed = config().data()["rob_times"].integer();
  const int64_t used = role().attached("prestige_obj")["rob_times"].integer();
  // The message gets the allowance first and the remainder second: 5 allowed and 2 used fill in 5
  // and 3.
  return fillPlaceholders(texts().msg("ROB_DESC"), {Value(allowed), Value(allowed - used)});
}

void PeopleAroundView::show(const Value& reply) {
  // Whatever is not a list becomes an empty one, so that targets_ can always be counted and
  // indexed.
  targets_ = reply["list"].isList() ? reply["list"] : Value::list();
  widget<Text>("lblTimes")->setText(robsLeftText());
  widget("lblEmpty")->setVisible(targets_.empty());
  table_->reload(false);
}

void PeopleAroundView::fillRow(Widget& row, size_t index) {
  const Value& target = targets_[index];
  row.find<Text>("lblName")->setText(target["char_name"].text());
  row.find<Text>("lblPrestige")->setText(target["prestige"].text());
  row.find<Text>("lblLevel")->setText(texts().formatMsg("LEVEL_STRING", {target["level"].toInt()}));
  row.find<Text>("lblTimes")->setText(target["rob_times"].text());
  SocialRows::showPortrait(role().data(), row, target["head"].toInt(), target["frame"].toInt(),
                           "imgPeople");
  const GameData& data = role().data();
  // Null without content tables or for a quest id they do not know; the row then hides its reward
  // and keeps the rest.
  const MissionRow* mission =
      data.content ? data.content->quests().mission(target["quest_id"].toInt()) : nullptr;
  auto* reward = row.find<ImageView>("imgReward");
  reward->setVisible(mission != nullptr);
  if (mission) {
    reward->setPicture(SocialRows::missionIcon(mission->icon));
    // Frame and amount are optional parts of the template, and a layout without them still works.
    if (auto* frame = reward->findOptional<ImageView>("imgFrame")) {
      frame->setPicture(SocialRows::qualityFrame(mission->class_));
    }
    if (auto* amount = reward->findOptional<Text>("lblAmount")) {
      amount->setText(std::to_string(mission->reward));
    }
  }
  // Copied out for the tap handler: target refers into targets_, which the next show() replaces
  // while the button may still be there.
  const int64_t guid = target["guid"].integer();
  const int captain = target["captain_id"].toInt();
  auto* rob = row.find<Button>("btnChallenge");
  // The handler also hands over the row's own button with the request. Setting it at each fill
  // ties the button to the player now in the row.
  rob->onTap([this, guid, captain, rob] { society_->rob(guid, captain, rob); });
}

}  // namespace hm
