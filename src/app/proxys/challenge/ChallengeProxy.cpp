/*
 * Sends the stage commands and brings the role's challenge points up to date from the replies.
 * Fights, sweeps and bought attempts go through `writeOutcome` before their event, so a listener
 * that redraws from the role sees the new state. The two info calls and the start of an NPC stage
 * only announce their reply.
 */
#include "app/proxys/challenge/ChallengeProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"

namespace hm {

HM_REGISTER_SERVICE(ChallengeProxy);

namespace {

Value stageRequest(int64_t catalog, int64_t mapid, int64_t sort) {
  return Value{{"catalog", catalog}, {"mapid", mapid}, {"sort", sort}};
}

}  // namespace

// The point is found from the reply's own `catalog` and `map_id`, not from the request. If the
// role lacks the region or the point, nothing is written, yet the caller still dispatches its
// event.
void ChallengeProxy::writeOutcome(const Value& result, Outcome outcome) {
  MapData* region = role().getMapByCatalog(result["catalog"].toInt());
  MapItemData* point = region ? region->getItemById(result["map_id"].toInt()) : nullptr;
  if (!point) return;
  Value& record = point->mutableRecord();
  // An absent field keeps its old value instead of being blanked.
  const auto copy = [&](const char* field) {
    if (result[field].present()) record.set(field, result[field]);
  };
  switch (outcome) {
    case Outcome::Fight:
      // A lost fight leaves the point untouched: with `win` 0, even `data` or `open` in the reply
      // is ignored.
      if (result["win"].toInt() != 1) return;
      if (result["star_str"].present()) point->setStar(result["star_str"]);
      copy("data");
      copy("open");
      break;
    case Outcome::Sweep:
      copy("data");
      break;
    case Outcome::AddTimes:
      copy("data");
      copy("data2");
      break;
  }
}

// Adds one per reply, whatever the result, so a lost fight counts as well as a won one.
void ChallengeProxy::reportStage() {
  app().createProxy<QuestProxy>()->updateDaily(DailyQuest::Challenge, 1);
}

void ChallengeProxy::getInfo(int64_t catalog, int64_t mapid) {
  call("challenge.getInfo", Value{{"catalog", catalog}, {"mapid", mapid}},
       [this](const Reply& reply) { dispatch(ChallengeGetInfoSuccess{reply.retval()}); });
}

void ChallengeProxy::getList(Node* sender) {
  call(
      "challenge.getList", Value::record(),
      [this](const Reply& reply) { dispatch(ChallengeGetListSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

void ChallengeProxy::fight(int64_t catalog, int64_t mapid, int64_t sort, Node* sender) {
  call(
      "challenge.fight_challenge", stageRequest(catalog, mapid, sort),
      [this](Reply& reply) {
        writeOutcome(reply.retval(), Outcome::Fight);
        reportStage();
        dispatch(ChallengeFightSuccess{reply.retval()});
        return AfterReply::CallerShowsLevelUp;
      },
      CallOptions{.sender = sender});
}

// Writes no outcome and counts no quest; both wait for `fight_end`.
void ChallengeProxy::fight_star(int64_t catalog, int64_t mapid, int64_t sort, Node* sender) {
  call(
      "challenge.fight_start", stageRequest(catalog, mapid, sort),
      [this, sort](const Reply& reply) {
        dispatch(ChallengeFightStartSuccess{reply.retval(), sort});
      },
      CallOptions{.sender = sender});
}

void ChallengeProxy::fight_end(int64_t catalog, int64_t mapid, int64_t sort, int win, int star) {
  Value request = stageRequest(catalog, mapid, sort);
  // `win` and `star` go to the server only. `writeOutcome` reads `win` and `star_str` from the
  // reply, so the role records what the server answered.
  request.set("win", win);
  request.set("star", star);
  // The stage was fought on this screen, so its result is no secret: a level-up it brought
  // shows with this reply.
  call("challenge.fight_end", std::move(request), [this](Reply& reply) {
    writeOutcome(reply.retval(), Outcome::Fight);
    reportStage();
    dispatch(ChallengeSubmitSuccess{reply.retval()});
  });
}

void ChallengeProxy::sweep(int64_t catalog, int64_t mapid, int64_t sort, Node* sender) {
  call(
      "challenge.sweep", stageRequest(catalog, mapid, sort),
      [this](const Reply& reply) {
        writeOutcome(reply.retval(), Outcome::Sweep);
        reportStage();
        dispatch(ChallengeSweepSuccess{reply.retval()});
      },
      CallOptions{.sender = sender});
}

void ChallengeProxy::addTimes(int64_t catalog, int64_t mapid, int64_t sort, Node* sender) {
  call(
      "challenge.addTimes", stageRequest(catalog, mapid, sort),
      [this](const Reply& reply) {
        // Buying attempts is not a stage fought, so no daily report follows.
        writeOutcome(reply.retval(), Outcome::AddTimes);
        dispatch(ChallengeAddTimesSuccess{reply.retval()});
      },
      CallOptions{.sender = sender});
}

}  // namespace hm
