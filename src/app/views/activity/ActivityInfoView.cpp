/*
 * Runs each information panel from one row of kSpecs, which names the layout, the header style and
 * the button's action. onCreate() builds the layout and binds the button, update() fills the
 * header and prepares the services some actions need, and act() carries the action out. update()
 * has to run before a touch on the beta claim or the top-up list, whose services it creates; the
 * arena's service is created on the first touch instead.
 */
#include "app/views/activity/ActivityInfoView.h"

#include <utility>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityRewardProxy.h"
#include "app/proxys/challenge/ArenaProxy.h"
#include "app/proxys/shop/ChargeProxy.h"
#include "app/views/activity/PanelRegistry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

using A = ActivityInfoView::Action;
constexpr const char* kArena = "activity/activityArenaView";
constexpr const char* kDoorDouble = "activity_door_double";
constexpr const char* kFirstCharge = "activity_first_charge";

}  // namespace

// The code branches on the action column, so a new kind of action needs a case in act(), and one
// in update() if it depends on the activity's row or needs a service beforehand.
const ActivityInfoView::Spec ActivityInfoView::kSpecs[] = {
    {"activity/ActivityArenaView", kArena, false, DateLine::Range, A::Arena},
    {"activity/ActivityBetaView", kArena, true, DateLine::Countdown, A::BetaReward},
    {"activity/ActivityCommonView", "activity/activityCommonView", false, DateLine::RangeChecked,
     A::None},
    {"activity/ActivityDailyLoginView", kArena, true, DateLine::RangeChecked, A::LoginSign},
    {"activity/ActivityDoubleView", kArena, true, DateLine::Countdown, A::TimeDoor},
    {"activity/ActivityFirstChargeDetailView", kArena, true, DateLine::RangeChecked,
     A::FirstCharge},
    {"activity/ActivityInnDiscountView", kArena, true, DateLine::Countdown, A::Inn},
    {"activity/ActivityQuestDailyView", kArena, true, DateLine::Countdown, A::QuestDaily},
    {"activity/ActivityChargeView", "activity/activityChargeView", false, DateLine::Range,
     A::Placeholder},
};

namespace {
// Evaluated while the program loads, for the effect of addAll(); the constant itself is not read.
[[maybe_unused]] const bool kRegistered = PanelRegistry<ActivityInfoView>::addAll();
}  // namespace

void ActivityInfoView::onCreate() {
  createUILayer(spec_.layout);
  if (spec_.action == A::Placeholder) {
    widget<Text>("lblName")->setText("test");
    widget<ImageView>("Image_11")->setPicture("images/activity/ExitButton.png");
    // The number advances only while the panel is visible, so it pauses when the panel is hidden.
    onUpdate([this](double) {
      if (visibleInTree()) widget<Text>("lblName")->setText(std::to_string(frames_++));
    });
    return;
  }
  // A layout without this button is accepted; where the button exists but the action is None, it
  // stays hidden.
  if (Widget* button = optionalWidget("btnChallenge")) {
    button->setVisible(spec_.action != A::None);
    onTap(*button, [this] { act(); });
  }
}

void ActivityInfoView::update(const ActivityConfig& row) {
  if (spec_.action == A::Placeholder) return;
  ActivityViewBase::update(row);
  if (spec_.fullHeader) {
    fillHeader(row, spec_.line, true);
  } else {
    if (auto* title = optionalWidget<Text>("lblTitle")) title->setText(row.title);
    if (auto* date = optionalWidget<Text>("lblDate")) {
      date->setText(rangeText(row, spec_.line == DateLine::RangeChecked, config(), texts()));
    }
    if (auto* content = optionalWidget<Text>("lblContent")) {
      content->setText(contentText(row.content));
    }
    if (auto* desc = optionalWidget<Text>("lblDesc")) desc->setVisible(false);
  }
  switch (spec_.action) {
    case A::BetaReward:
      rewards_ = app().createProxy<ActivityRewardProxy>(true);
      listen(rewards_, [](const BetaRewardSuccess&) {});
      break;
    case A::TimeDoor:
      // Only the activity whose id is kDoorDouble keeps the button; with another id the panel just
      // informs.
      widget("btnChallenge")->setVisible(row.id == kDoorDouble);
      break;
    case A::FirstCharge:
      charge_ = app().createProxy<ChargeProxy>();
      listen(charge_, [this](const ChargeListGetSuccess& e) {
        app().showModal("ChargeView", Value{{"data", e.data}});
      });
      break;
    default:
      break;
  }
}

void ActivityInfoView::act() {
  switch (spec_.action) {
    case A::Arena:
      // The service and its listener are set up once, on the first touch; later touches only send
      // the request again.
      if (!arena_) {
        arena_ = app().createProxy<ArenaProxy>();
        listen(arena_, [this](const ArenaInfoSuccess& e) {
          // retval is copied into the callback because it runs a frame later, when the event may
          // be gone.
          nextFrame([this, retval = e.retval] { app().showModal("ArenaView", retval); });
        });
      }
      arena_->getInfo();
      break;
    case A::BetaReward:
      rewards_->getBetaReward();
      break;
    case A::LoginSign:
      app().showModal("ActivityLoginSignView");
      break;
    case A::TimeDoor: {
      const int64_t level = config().getData()["open_level_limit_new"]["l_door"].integer();
      // With a limit of 30, level 29 gets the tip and level 30 opens the screen.
      if (role().getLevel() < level) {
        app().showTips(texts().tip("OPEN_REQ") + std::to_string(level));
      } else {
        app().showModal("TimeDoorView");
      }
      break;
    }
    case A::FirstCharge:
      if (row().id == kFirstCharge) {
        app().showModal("ActivityFirstChargeView");
      } else {
        // This only requests the list; the listener added in update() opens the top-up screen when
        // the list arrives.
        charge_->getList();
      }
      break;
    case A::Inn:
      app().showModal("InnView", Value::record());
      break;
    case A::QuestDaily:
      app().showModal("DailyActivityView");
      break;
    case A::None:
    case A::Placeholder:
      break;
  }
}

}  // namespace hm
