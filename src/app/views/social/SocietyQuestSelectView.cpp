/*
 * Copies the role's offered mission ids into a list, shows one row for each and sends the captain
 * on the picked one. Both update() forms end in the one taking Params, which replaces captain and
 * offers together and drops the old selection. A touched cell stores its row number, which
 * accept() turns back into an offer. The role is not changed here; the service's success event
 * closes the dialog.
 */
#include "app/views/social/SocietyQuestSelectView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/social/CaptainState.h"
#include "app/views/social/SocialRows.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(SocietyQuestSelectView);

void SocietyQuestSelectView::onCreate() {
  createUILayer("social/societyQuestSelectView");
  society_ = &app().sharedProxy<AssociationProxy>();
  onTap("btnClose", [this] { close(); });
  onTap("btnAccept", [this] { accept(); });
  table_ = SocialRows::bind(
      *this, "svList", "pnlTemplate", [this] { return offers_.size(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
  // Cells count from 0 and select() from 1: cell 0 becomes row 1, which leaves 0 free to mean no
  // choice.
  table_->onCellTouched([this](TableCell& cell) { select(cell.index() + 1); });
  listen(*society_, [this](const AssociationQuestSuccess&) { close(); });
}

void SocietyQuestSelectView::update(const Params& params) {
  captain_ = params.captain;
  offers_.clear();
  for (const std::string& id : splitWords(role().getAssociation())) {
    offers_.push_back(static_cast<int>(toInteger(id, 0)));
  }
  selected_ = 0;
  table_->reload(false);
}

// Takes the first idle captain in the role's order. With none idle the offers still show, but
// captain_ is a default Value, which accept() tests with present().
void SocietyQuestSelectView::update(const Value& /*data*/) {
  for (const Value& captain : role().attached("captain").items()) {
    if (captainState(captain, config().now()) == CaptainState::Idle) {
      return update(Params{.captain = captain});
    }
  }
  update(Params{});
}

void SocietyQuestSelectView::select(size_t row) {
  // Keeps selected_ within 1..offers_.size(), so that selected_ - 1 in accept() is a valid index.
  if (row == 0 || row > offers_.size()) return;
  selected_ = row;
  table_->reload();
}

void SocietyQuestSelectView::fillRow(Widget& row, size_t index) {
  row.find<Widget>("imgSelected")->setVisible(index + 1 == selected_);
  const GameData& data = role().data();
  const MissionRow* mission =
      data.content ? data.content->quests().mission(offers_[index]) : nullptr;
  // A reused clone still holds the labels of its previous entry, so they are blanked before an
  // unknown mission id can end the fill.
  for (const char* label : {"lblRewards", "lblTime", "lblPrestige", "lblRatio"}) {
    row.find<Text>(label)->setText({});
  }
  if (!mission) return;
  row.find<Text>("lblRewards")
      ->setText(SocialRows::missionRewardName(texts(), *mission) + " x" +
                std::to_string(mission->reward));
  row.find<Text>("lblTime")->setText(formatCountdown(mission->time));
  row.find<Text>("lblPrestige")->setText(std::to_string(mission->prestige));
  row.find<Text>("lblRatio")->setText(std::to_string(mission->success1) + "%");
  auto* icon = row.find<ImageView>("imgQuest");
  icon->setPicture(SocialRows::missionIcon(mission->icon));
  if (auto* frame = icon->findOptional<ImageView>("imgFrame")) {
    frame->setPicture(SocialRows::qualityFrame(mission->class_));
  }
}

void SocietyQuestSelectView::accept() {
  if (selected_ == 0 || !captain_.present()) return;
  society_->go(static_cast<int>(captain_["idx"].integer()), offers_[selected_ - 1],
               widget<Button>("btnAccept"));
}

}  // namespace hm
