/*
 * Draws the captains held in the role as table rows and turns button presses into calls on the
 * society service. The service's success events reach the listeners set up in update(); those for
 * hiring, firing, burying and reviving first edit the role's "captain" list, then reload the
 * table. The view keeps no list of its own, so whatever changes the role shows at the next redraw.
 * Rows run in a fixed order: captains, then the hire slot, then free seats. A captain's state is
 * worked out from the clock at each draw and again in press() and dismiss(), since it can change
 * between the two.
 */
#include "app/views/social/SocietyView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/common/DescView.h"
#include "app/views/social/CaptainState.h"
#include "app/views/social/SocialRows.h"
#include "app/views/social/SocietyQuestSelectView.h"
#include "base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(SocietyView);

namespace {
// Shown when the captain's icon leads to no hero.
constexpr const char* kStranger = "images/head/unknown.png";
}  // namespace

std::string SocietyView::clockText(int64_t seconds) {
  return formatCountdown(seconds);
}

void SocietyView::onCreate() {
  createUILayer("social/societyView");
  initTopPanel();
  onTap("btnClose", [this] { close(); });
  onTap("btnRule", [this] {
    // Without content loaded there is no rule page to show, and the tap does nothing.
    if (const auto& content = role().data().content) {
      app().showModal<DescView>(
          {.detail = content->rulePages().page(RulePageKind::Society).detail});
    }
  });
  onTap("btnLadder", [this] { app().showModal("LadderView", Value{{"index", 3}}); });
  onTap("btnCatalog2", [this] { app().showModal("ShopView", Value{{"index", 4}}); });
  // The count covers the free seats too; fillRow() tells the three kinds of row apart by index
  // alone.
  table_ = SocialRows::bind(
      *this, "svList", "pnlTemplate", [this] { return rowCount() + emptySeats(); },
      [this](Widget& row, size_t i) { fillRow(row, i); });
}

// Opened by the hub or by the daily quests: the shared society service either way.
void SocietyView::update(const Value& /*data*/) {
  // The listeners and the timer are set up once. A second pass would register them again, and one
  // hire would then push its captain into the role twice.
  if (society_) return;
  society_ = &app().sharedProxy<AssociationProxy>();
  AssociationProxy& society = *society_;
  const auto rebuild = [this] { table_->reload(); };
  listen(society, [rebuild](const AssociationQuestSuccess&) { rebuild(); });
  listen(society, [rebuild](const AssociationGetRewardSuccess&) { rebuild(); });
  listen(society, [this, rebuild](const AssociationAddCaptainSuccess& added) {
    Value captain = added.retval["captain"];
    if (captain.present()) {
      // The record from the reply gets the fields of a captain who has done nothing yet, so the
      // state and level the rows read are defined at once.
      for (const char* field :
           {"quest_id", "start_stamp", "stamp", "die_stamp", "exp", "rob_times", "rob_times_all"}) {
        captain.set(field, 0);
      }
      captain.set("level", 1);
      captain.set("rob_player", "");
      Value list = captains();
      // A role that has had no captain may hold no list yet, so one is started before the push.
      if (!list.isList()) list = Value::list();
      list.push(std::move(captain));
      role().attach("captain", std::move(list));
    }
    rebuild();
  });
  // Shared by firing and burying, which both answer with the captain's idx. The list is rebuilt
  // without the first captain of that idx; the others keep their order, and with no match it stays
  // as it was.
  const auto remove = [this, rebuild](const Value& reply) {
    const int64_t idx = reply["idx"].integer();
    Value kept = Value::list();
    bool removed = false;
    for (const Value& captain : captains().items()) {
      if (!removed && captain["idx"].integer() == idx) {
        removed = true;
        continue;
      }
      kept.push(captain);
    }
    role().attach("captain", std::move(kept));
    rebuild();
  };
  listen(society, [remove](const AssociationFireSuccess& fired) { remove(fired.retval); });
  listen(society, [remove](const AssociationBurySuccess& buried) { remove(buried.retval); });
  // Clears the mission, death and robbery fields of the matching captain only. Unlike the hire
  // above it leaves "level" and "exp" alone, so a revived captain keeps both.
  listen(society, [this, rebuild](const AssociationReviveSuccess& revived) {
    const int64_t idx = revived.retval["idx"].integer();
    Value list = captains();
    for (Value& captain : list.mutableItems()) {
      if (captain["idx"].integer() != idx) continue;
      for (const char* field :
           {"quest_id", "start_stamp", "stamp", "die_stamp", "rob_times", "rob_times_all"}) {
        captain.set(field, 0);
      }
      captain.set("rob_player", "");
      break;
    }
    role().attach("captain", std::move(list));
    rebuild();
  });
  table_->reload(false);
  if (!ticking_) {
    ticking_ = true;
    // The reload each second moves the countdown and also lets a captain's row change state when
    // its mission's time runs out.
    every(1.0, [this] { table_->reload(); });
  }
}

const Value& SocietyView::captains() const {
  return role().attached("captain");
}

// With two captains, one of them out on kHireMission, the third seat is kept for the captain that
// mission brings, so no hire is offered. Two captains on other missions leave the slot open, and
// three close it.
bool SocietyView::hasHireSlot() const {
  const Value& list = captains();
  const auto count = static_cast<int64_t>(list.size());
  if (count >= kMostCaptains) return false;
  if (count == kMostCaptains - 1) {
    for (const Value& captain : list.items()) {
      if (captain["quest_id"].integer() == kHireMission) return false;
    }
  }
  return true;
}

size_t SocietyView::rowCount() const {
  return captains().size() + (hasHireSlot() ? 1 : 0);
}

// Fills the list up to three. No captains give one hire row and two free seats; two captains with
// one on kHireMission give two rows and one free seat. The comparison comes first because the
// subtraction is unsigned and would wrap if the role held more than three.
size_t SocietyView::emptySeats() const {
  const size_t rows = rowCount();
  return rows < static_cast<size_t>(kMostCaptains) ? static_cast<size_t>(kMostCaptains) - rows : 0;
}

// Only a player with no captain pays gold, by level: level 12 pays 12 * 10000 = 120000. With one
// captain or more the price is the config's "add_captain". inGold is output only; its value on
// entry is ignored.
int64_t SocietyView::hirePrice(bool& inGold) const {
  inGold = captains().empty();
  return inGold ? role().getLevel() * kGoldPerLevel : config().data()["add_captain"].integer();
}

// One clone may show a captain now and a free seat after the next reload, so each path sets the
// visibility of the seat, detail and hire parts itself and relies on nothing left from before.
void SocietyView::fillRow(Widget& row, size_t index) {
  const Value& list = captains();
  row.find<Widget>("pnlSeat")->setVisible(index >= rowCount());
  if (index >= rowCount()) {
    // A seat still free: no buttons, only what it is for.
    row.find<Widget>("pnlDetail")->setVisible(false);
    row.find<Button>("btnHire")->setVisible(false);
    return;
  }
  if (index < list.size()) {
    fillCaptain(row, list[index]);
  } else {
    fillHire(row);
  }
  // Set again at each fill, because a reused row may stand for another index. The hire row gets
  // them as well, but there the index equals the list's size and press() and dismiss() return at
  // once.
  row.find<Button>("btnGet")->onTap([this, index] { press(index); });
  row.find<Button>("btnDelete")->onTap([this, index] { dismiss(index); });
}

void SocietyView::fillHire(Widget& row) {
  row.find<Widget>("pnlDetail")->setVisible(false);
  auto* hire = row.find<Button>("btnHire");
  hire->setVisible(true);
  bool inGold = true;
  const int64_t price = hirePrice(inGold);
  hire->find<Text>("lblPrice")->setText(formatText(texts().msg("SOCIETY_HIRE_PRICE"), {price}));
  hire->find<ImageView>("icon")->setPicture(inGold ? "images/ui/icon_gold.png"
                                                   : "images/ui/icon_diamond.png");
  hire->onTap([this, hire] { society_->add(hire); });
}

void SocietyView::fillCaptain(Widget& row, const Value& captain) {
  row.find<Button>("btnHire")->setVisible(false);
  row.find<Widget>("pnlDetail")->setVisible(true);
  const GameData& data = role().data();
  const CaptainRow* facts =
      data.content ? data.content->guild().captain(captain["captain_id"].toInt()) : nullptr;
  // A captain id the tables do not know leaves name, class, talent and picture as the row had
  // them; level and state below are still drawn.
  if (facts) {
    row.find<Text>("lblName")->setText(facts->name);
    row.find<Text>("lblIntelligence")
        ->setText(texts().listItem(TextTable::Tips, "CAPTAIN_CLASS",
                                   static_cast<size_t>(std::max(facts->class_, 1))));
    row.find<Text>("lblTalent")->setText(facts->desc);
    const auto hero = heroFacts(data, facts->icon);
    auto* picture = row.find<ImageView>("imgHero");
    picture->setPicture(hero ? "images/heros/" + hero->skin + ".png" : kStranger);
    if (auto* frame = picture->findOptional<ImageView>("imgFrame")) {
      frame->setPicture(SocialRows::qualityFrame(facts->class_));
    }
  }
  row.find<Text>("lblLevel")
      ->setText(texts().formatMsg("LEVEL_STRING", {captain["level"].toInt()}));

  auto* get = row.find<Button>("btnGet");
  auto* remove = row.find<Button>("btnDelete");
  auto* reward = row.find<ImageView>("imgReward");
  // Everything that depends on the state is hidden first and each branch shows only its own parts,
  // so a row going from running to finished loses its countdown.
  for (Widget* hidden :
       {static_cast<Widget*>(get), static_cast<Widget*>(remove), row.find<Widget>("pnlTime"),
        row.find<Widget>("lblRewards"), row.find<Widget>("lblRob")}) {
    hidden->setVisible(false);
  }
  const int64_t now = config().now();
  const CaptainState state = captainState(captain, now);
  if (state == CaptainState::Idle) {
    get->setVisible(true);
    get->setTitle(texts().msg("SOCIETY_START_QUESTION"));
    remove->setVisible(true);
    reward->setVisible(false);
    // An idle captain has no mission, so the reward lookup below is skipped.
    return;
  }
  reward->setVisible(true);
  row.find<Widget>("lblRewards")->setVisible(true);
  if (state == CaptainState::Finished) {
    get->setVisible(true);
    get->setTitle(texts().msg("SOCIETY_GET"));
  } else if (state == CaptainState::Fallen) {
    get->setVisible(true);
    get->setTitle(texts().msg("SOCIETY_REVIVE"));
    remove->setVisible(true);
    auto* lament = row.find<Text>("lblRob");
    lament->setText(fallenLine(texts(), captain));
    lament->setVisible(true);
  } else {
    row.find<Widget>("pnlTime")->setVisible(true);
    const int64_t start = captain["start_stamp"].integer();
    const int64_t length = captain["stamp"].integer();
    row.find<Text>("lblRemainTime")->setText(clockText(start + length - now));
    // Started at 1000 with a length of 600, at 1150 this gives 150 * 100 / 600 = 25. A length of 0
    // counts as done, which also avoids dividing by zero, and the clamp holds the bar within
    // 0..100 if the clock is outside the mission's span.
    const int64_t percent =
        length > 0 ? std::clamp<int64_t>((now - start) * 100 / length, 0, 100) : 100;
    row.find<ProgressBar>("pbRemainTime")->setPercent(static_cast<float>(percent));
  }
  const MissionRow* mission =
      data.content ? data.content->quests().mission(captain["quest_id"].toInt()) : nullptr;
  if (!mission) return;
  reward->setPicture(SocialRows::missionIcon(mission->icon));
  if (auto* frame = reward->findOptional<ImageView>("imgFrame")) {
    frame->setPicture(SocialRows::qualityFrame(mission->class_));
  }
  if (auto* amount = reward->findOptional<Text>("lblAmount")) {
    amount->setText(std::to_string(mission->reward));
  }
  row.find<Text>("lblRewards")->setText(SocialRows::missionRewardText(texts(), *mission));
}

std::string SocietyView::fallenLine(const TextTables& texts, const Value& captain) {
  const size_t count = texts.entry(TextTable::Msg, "ASSOCIATION_DIE").items().size();
  if (count == 0) return {};
  const auto draw =
      static_cast<uint64_t>(captain["die_stamp"].integer() * 31 + captain["idx"].integer());
  return texts.listItem(TextTable::Msg, "ASSOCIATION_DIE", draw % count + 1);
}

void SocietyView::press(size_t index) {
  const Value& list = captains();
  // The list may have shrunk since the row was drawn.
  if (index >= list.size()) return;
  const Value captain = list[index];
  const int idx = static_cast<int>(captain["idx"].integer());
  // The state is read at the tap, not taken from the button's title: a mission that ended after
  // the last redraw is claimed at once.
  switch (captainState(captain, config().now())) {
    case CaptainState::Idle:
      app().showModal<SocietyQuestSelectView>({.captain = captain}, {.opacity = kNoBackdrop});
      break;
    case CaptainState::Finished:
      society_->getReward(idx);
      break;
    case CaptainState::Fallen:
      society_->revive(idx);
      break;
    case CaptainState::OnMission:
      break;
  }
}

void SocietyView::dismiss(size_t index) {
  const Value& list = captains();
  if (index >= list.size()) return;
  const Value captain = list[index];
  const CaptainState state = captainState(captain, config().now());
  // A captain on a mission or with a reward waiting cannot be dismissed, even if the row was drawn
  // in an earlier state.
  if (state != CaptainState::Idle && state != CaptainState::Fallen) return;
  const int idx = static_cast<int>(captain["idx"].integer());
  // Captain and action are fixed before the question is asked, so the answer applies to that idx
  // even if the rows have moved meanwhile.
  const bool bury = state == CaptainState::Fallen;
  app().showAlert({.text = texts().msg("CAPTAIN_FIRE_TIPS"),
                   .callback =
                       [self = WeakNode<SocietyView>(this), idx, bury](bool ok) {
                         // The view can be gone by the time the alert is answered, hence the weak
                         // reference.
                         SocietyView* view = self.get();
                         if (!ok || !view) return;
                         bury ? view->society_->bury(idx) : view->society_->fire(idx);
                       },
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_CANCEL")}});
}

}  // namespace hm
