/*
 * Sends the society commands and passes their replies on as events. The sign-in load, missions,
 * rewards, robberies and duels also change the values attached to the role: `captain`,
 * `prestige_obj` and `rob_log_show`. Edits of one captain or one counter go through changeCaptain
 * and changePrestige, which take the attached value, alter it and attach it again before the event
 * goes out, so a listener already reads the new state. The heartbeat side stands apart: addRobIdx
 * counts up, writeLog stores a robbery and restarts the count, and readLog announces what is
 * stored.
 */
#include "app/proxys/social/AssociationProxy.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Item.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/proxys/hub/ShowTips.h"
#include "base/Strings.h"

namespace hm {

HM_REGISTER_SERVICE(AssociationProxy);

namespace {

// What a captain is given when it is new, and what a finished or revived one returns to.
void makeIdle(Value& captain) {
  // `die_stamp` is cleared too, so a captain that passes through here carries no mark of an
  // earlier death.
  for (const char* field :
       {"quest_id", "start_stamp", "stamp", "die_stamp", "rob_times", "rob_times_all"}) {
    captain.set(field, 0);
  }
  captain.set("rob_player", "");
}

}  // namespace

void AssociationProxy::init() {
  call("association.getInit", Value::record(),
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         role().attach("prestige_obj", retval["prestige"]);
         // Anything but a list becomes an empty one, because changeCaptain and getReward later
         // walk this value and push to it.
         role().attach("captain", retval["captain"].isList() ? retval["captain"] : Value::list());
         role().attach("rob_log_show", retval["log"].isList() ? retval["log"] : Value::list());
         dispatch(AssociationPrestigeSuccess{});
       },
       {.loading = false});
}

// Leaves the same shapes as a sign-in without captains or robberies, so readers of the role find
// lists rather than nothing.
void AssociationProxy::clearData() {
  role().attach("prestige_obj", {});
  role().attach("captain", Value::list());
  role().attach("rob_log_show", Value::list());
}

// Finds the captain by its `idx` field, not by its place in the list, and stops at the first
// match. When no captain has that idx, `change` is not called and the list goes back as it was.
void AssociationProxy::changeCaptain(int64_t idx, const std::function<void(Value&)>& change) {
  Value captains = role().attached("captain");
  for (Value& captain : captains.mutableItems()) {
    if (captain["idx"].integer() != idx) continue;
    change(captain);
    break;
  }
  // The edit was made on the local value, so without this the role would not be given the changed
  // list.
  role().attach("captain", std::move(captains));
}

// `change` receives the current number and returns the one to store, so the same helper serves a
// step (old + 1) and a plain replacement (ignore the old).
void AssociationProxy::changePrestige(const char* field,
                                      const std::function<int64_t(int64_t)>& change) {
  Value prestige = role().attached("prestige_obj");
  prestige.set(field, change(prestige[field].integer()));
  role().attach("prestige_obj", std::move(prestige));
}

// Both callers run this after the captain list has been attached again, so the badge is worked out
// from the new missions.
void AssociationProxy::raiseBadge() {
  ShowTips tips(app());
  tips.raise(Badge::Association, tips.Association());
}

void AssociationProxy::reportDaily(int quest) {
  app().createProxy<QuestProxy>()->updateDaily(quest, 1);
}

void AssociationProxy::getInfo() {
  call("association.getInfo", Value::record(),
       [this](const Reply& reply) { dispatch(AssociationGetInfoSuccess{reply.retval()}); });
}

void AssociationProxy::go(int idx, int questId, Node* sender) {
  call("association.go", {{"idx", idx}, {"quest_id", questId}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // The callback runs before changeCaptain returns, so holding the reply by reference is
         // enough. The stamps come from the reply, not from a local clock.
         changeCaptain(retval["idx"].integer(), [&retval](Value& captain) {
           for (const char* field : {"die_stamp", "start_stamp", "quest_id", "stamp"}) {
             captain.set(field, retval[field].integer());
           }
         });
         dispatch(AssociationQuestSuccess{retval});
         raiseBadge();
       },
       {.sender = sender});
}

void AssociationProxy::add(Node* sender) {
  call("association.add", Value::record(),
       [this](const Reply& reply) { dispatch(AssociationAddCaptainSuccess{reply.retval()}); },
       {.sender = sender});
}

void AssociationProxy::getReward(int idx, Node* sender) {
  call("association.getReward", {{"idx", idx}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // A reply with `captain` brings a new captain as the reward; any other reply is shown as
         // a list of items. The captain sent on the mission is updated below in both cases.
         if (Value captain = retval["captain"]; captain.present()) {
           makeIdle(captain);
           // A new captain starts at level 1 without experience, whatever the reply's record holds
           // for these fields.
           captain.set("level", 1);
           captain.set("exp", 0);
           Value captains = role().attached("captain");
           captains.push(std::move(captain));
           // This must come before changeCaptain, which reads the attached list afresh; a list
           // held across that call and attached later would undo its edit.
           role().attach("captain", std::move(captains));
         } else {
           app().showModal("GetItemsListView", retval);
         }
         // Ends the mission: quest, stamps and robbery marks return to nothing, while level and
         // experience take the reply's totals. With idx 2, level 5 and exp 30 in the reply,
         // captain 2 becomes exactly level 5 with 30, not 30 more than before.
         changeCaptain(retval["idx"].integer(), [&retval](Value& captain) {
           captain.set("quest_id", 0);
           captain.set("start_stamp", 0);
           captain.set("stamp", 0);
           captain.set("level", retval["level"].integer());
           captain.set("exp", retval["exp"].integer());
           captain.set("rob_times", 0);
           captain.set("rob_player", "");
           captain.set("rob_times_all", 0);
         });
         dispatch(AssociationGetRewardSuccess{retval});
         reportDaily(static_cast<int>(DailyQuest::SocietyReward));
         raiseBadge();
       },
       {.sender = sender});
}

// Here, as in bury and revive, the captain list on the role is not touched; the reply travels to
// the listeners in the event.
void AssociationProxy::fire(int idx, Node* sender) {
  call("association.fire", {{"idx", idx}},
       [this](const Reply& reply) { dispatch(AssociationFireSuccess{reply.retval()}); },
       {.sender = sender});
}

void AssociationProxy::bury(int idx, Node* sender) {
  call("association.bury", {{"idx", idx}},
       [this](const Reply& reply) { dispatch(AssociationBurySuccess{reply.retval()}); },
       {.sender = sender});
}

void AssociationProxy::revive(int idx, Node* sender) {
  call("association.revive", {{"idx", idx}},
       [this](const Reply& reply) { dispatch(AssociationReviveSuccess{reply.retval()}); },
       {.sender = sender});
}

void AssociationProxy::getRob() {
  call("association.getRob", Value::record(),
       [this](const Reply& reply) { dispatch(AssociationGetRobSuccess{reply.retval()}); });
}

// The same command as getRob under another event, so a listener can tell a refresh from the first
// load.
void AssociationProxy::refresh_rob() {
  call("association.getRob", Value::record(),
       [this](const Reply& reply) { dispatch(AssociationRefreshRobSuccess{reply.retval()}); });
}

void AssociationProxy::rob(int64_t otherGuid, int captainId, Node* sender) {
  call("association.rob", {{"d_guid", otherGuid}, {"captain_id", captainId}},
       [this](const Reply& reply) {
         // The reply's count is not consulted; each successful robbery adds one locally, before
         // the event, so listeners see the new count.
         changePrestige("rob_times", [](int64_t times) { return times + 1; });
         dispatch(AssociationRobSuccess{reply.retval()});
         reportDaily(static_cast<int>(DailyQuest::Rob));
       },
       {.sender = sender});
}

void AssociationProxy::challenge(int64_t otherGuid, int64_t otherRealm, Node* sender) {
  call("association.challenge", {{"d_guid", otherGuid}, {"d_realm", otherRealm}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // The server's count replaces the local one. Without the field the old count stays, where
         // reading it regardless would overwrite the count.
         if (retval.has("challenge_times")) {
           const int64_t times = retval["challenge_times"].integer();
           changePrestige("challenge_times", [times](int64_t) { return times; });
         }
         reportDaily(static_cast<int>(DailyQuest::MapDuel));
         dispatch(AssociationBattleSuccess{retval});
       },
       {.sender = sender});
}

void AssociationProxy::getLog(Node* sender) {
  call("association.getLog", Value::record(),
       [this](const Reply& reply) { dispatch(GetLogSuccess{reply.retval()}); }, {.sender = sender});
}

void AssociationProxy::getLogResult(int64_t logId) {
  call("association.getLogResult", {{"id", logId}},
       [this](const Reply& reply) { dispatch(GetLogResultSuccess{reply.retval()}); });
}

void AssociationProxy::getRoleCar(int64_t otherGuid, int64_t otherRealm) {
  call("association.getRoleCar", {{"d_guid", otherGuid}, {"d_realm", otherRealm}},
       [this](const Reply& reply) { dispatch(GetRoleCarSuccess{reply.retval()}); });
}

void AssociationProxy::getLogResultByCode(const std::string& code) {
  call("association.getLogResultByCode", {{"code", code}},
       [this](const Reply& reply) { dispatch(GetLogCodeResultSuccess{reply.retval()}); });
}

// A missing step counts as one: from 4, no step gives 5 and a step of 3 gives 7. In region 1 the
// index stands still.
void AssociationProxy::addRobIdx(std::optional<int64_t> step, int catalog) {
  if (catalog == kSafeRegion) return;
  robIdx_ += step.value_or(1);
}

// Keeps one robbery only, so a second one replaces a first that has not been taken yet. With
// `d_loot` "12 3,15 1" and 5 of item 12 held, 2 remain; with 2 held, 2 - 3 is raised from -1 to 0.
void AssociationProxy::writeLog(const Value& log) {
  logObj_ = log;
  robIdx_ = 0;
  changePrestige("robot_times", [](int64_t times) { return times + 1; });
  // The items lost, as "id amount" entries; a lone id or an item not owned is skipped. A loss
  // larger than what is held (a stale or repeated record) leaves none, never a debt.
  for (const std::string& entry : split(log["d_loot"].text(), ',')) {
    const auto values = splitWords(entry);
    if (values.size() < 2) continue;
    if (Item* item = role().getItemById(static_cast<int>(toInteger(values[0], 0)))) {
      item->setAmount(std::max<int64_t>(0, item->getAmount() - toInteger(values[1], 0)));
    }
  }
}

// The robbery stays stored after the event, so this can announce it repeatedly until takeLog
// empties it.
void AssociationProxy::readLog() {
  if (logObj_.present()) dispatch(HeartLogSuccess{logObj_});
}

}  // namespace hm
