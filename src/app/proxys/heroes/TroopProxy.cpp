/*
 * Moves line-ups between the server and the role as text, with the line-up's `idx` as the key.
 * Loading and saving both end in Role::setTroop, while another player's line-up travels only
 * inside its event and never touches the role.
 */
#include "app/proxys/heroes/TroopProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(TroopProxy);

// The event goes out once, after the whole list is stored, so a listener can read any loaded
// line-up from the role.
void TroopProxy::init() {
  call("troop.getTemp", Value::record(),
       [this](const Reply& reply) {
         for (const Value& lineUp : reply.retval()["list"].items()) {
           role().setTroop(lineUp["idx"].toInt(), lineUp["troop"].text());
         }
         dispatch(TroopTempInfoSuccess{});
       },
       {.loading = false});
}

void TroopProxy::clearData() {
  role().clearTroops();
}

// Without `refused` the failure handler stays empty and the call is left to its usual handling.
// With it, the handler has to show the refusal itself before running the callback.
void TroopProxy::saveTempTroop(const TroopString& troop, int idx, Node* sender,
                               std::function<void()> refused) {
  FailureHandler onFailure;
  if (refused) {
    // The same words the server link would show, then the editor's own undoing.
    onFailure = [this, refused = std::move(refused)](const CallFailure& failure) {
      showRefusal(failure);
      refused();
    };
  }
  call("troop.saveTempTroop", {{"troop", troop.text()}, {"idx", idx}},
       [this](const Reply& reply) {
         // A reply without an `idx` leaves the role's line-up as it was, yet the save event still
         // goes out.
         const Value& saved = reply.retval();
         if (saved.present() && saved.has("idx")) {
           role().setTroop(saved["idx"].toInt(), saved["troop"].text());
         }
         dispatch(TroopTempSaveSuccess{});
       },
       std::move(onFailure), {.sender = sender});
}  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the failure handler moves into call()

// The answer keeps the server's order, and an empty list still dispatches an event, with no heroes
// in it.
void TroopProxy::getHeroByTroop(int64_t playerGuid) {
  call("troop.getHeroByTroop", {{"idx", kOpponentLineUp}, {"d_guid", playerGuid}},
       [this](const Reply& reply) {
         GetTroopHeroSuccess event;
         for (const Value& hero : reply.retval()["list"].items()) {
           event.list.push_back({hero["hero_id"].toInt(), hero["stage"].toInt(),
                                 hero["star"].toInt(), hero["level"].toInt()});
         }
         dispatch(event);
       });
}

}  // namespace hm
