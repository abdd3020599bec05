/*
 * Loads the friends and the applications into two optional lists and keeps them in step with the
 * commands that change them. A list that is not loaded stays unset, which differs from a loaded
 * list without rows, and the edits leave an unset list alone. Replies become PlayerSummary rows
 * whose id comes from a field that depends on the command, and local edits use the ids in the
 * reply. Except for clearData and the local helpers, changes are announced by an event once the
 * lists are up to date.
 */
#include "app/proxys/social/FriendProxy.h"

#include <algorithm>

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(FriendProxy);

namespace {

// Each kind of row carries its id under another name; reading a row with the wrong one would break
// later lookups and removals by id.
constexpr const char* kFriendId = "d_playerguid";
constexpr const char* kApplyId = "id";
constexpr const char* kFoundId = "guid";

std::vector<PlayerSummary> summaries(const Value& list, const char* idField) {
  std::vector<PlayerSummary> out;
  for (const Value& row : list.items()) out.push_back(PlayerSummary::fromValue(row, idField));
  return out;
}

// Removes the first row of that id; ids compare as numbers, since they may come as text.
void eraseFirst(std::optional<std::vector<PlayerSummary>>& list, int64_t id) {
  if (!list) return;
  auto found = std::find_if(list->begin(), list->end(),
                            [id](const PlayerSummary& row) { return row.id == id; });
  if (found != list->end()) list->erase(found);
}

}  // namespace

// The same request as getList, but its event carries no rows; readers use friends() or isFriend.
void FriendProxy::init() {
  call("friend.getList", Value::record(), [this](const Reply& reply) {
    friendList_ = summaries(reply.retval()["list"], kFriendId);
    dispatch(FriendInitSuccess{});
  });
}

// Back to unset rather than empty, so the lists count as not loaded again.
void FriendProxy::clearData() {
  friendList_.reset();
  applyList_.reset();
}

void FriendProxy::getList() {
  call("friend.getList", Value::record(), [this](const Reply& reply) {
    friendList_ = summaries(reply.retval()["list"], kFriendId);
    dispatch(FriendGetListSuccess{*friendList_});
  });
}

void FriendProxy::getApply() {
  call("friend.getApply", Value::record(), [this](const Reply& reply) {
    applyList_ = summaries(reply.retval()["list"], kApplyId);
    dispatch(FriendApplyListSuccess{*applyList_});
  });
}

void FriendProxy::solveApply(int64_t id, int result) {
  call("friend.solveApply", {{"id", id}, {"result", result}}, [this](const Reply& reply) {
    FriendApplySolveSuccess event{reply.retval()["id"].integer(), std::nullopt};
    deleteApplyById(event.id);
    // The reply names a player when a friend was gained; otherwise the event's `player` stays
    // empty.
    if (const Value& player = reply.retval()["player"]; player.present()) {
      event.player = PlayerSummary::fromValue(player, kFriendId);
      // Only a loaded list grows. Pushing into an unset one would make a single newcomer look like
      // the whole list.
      if (friendList_) friendList_->push_back(*event.player);
    }
    dispatch(event);
  });
}

void FriendProxy::search(std::optional<std::string> condition) {
  Value request = Value::record();
  // The key is left out entirely when there is no condition; an empty text would still be sent as
  // one.
  if (condition) request.set("condition", *condition);
  call("friend.search", std::move(request), [this](const Reply& reply) {
    dispatch(FriendSearchSuccess{summaries(reply.retval()["list"], kFoundId)});
  });
}

void FriendProxy::deleteFriend(int64_t guid) {
  call("friend.delete", {{"d_guid", guid}}, [this](const Reply& reply) {
    const int64_t removed = reply.retval()["d_guid"].integer();
    deleteByGuid(removed);
    dispatch(FriendDeleteSuccess{removed});
  });
}

void FriendProxy::sendApply(int64_t guid) {
  call("friend.sendApply", {{"d_guid", guid}}, [this](const Reply& reply) {
    dispatch(FriendApplySendSuccess{reply.retval()["d_guid"].integer()});
  });
}

void FriendProxy::battle(int64_t guid) {
  call("friend.battle", {{"d_guid", guid}},
       [this](const Reply& reply) { dispatch(FriendBattleSuccess{reply.retval()}); });
}

// Asks for the applications only after the friends have arrived, and announces once both are
// stored. If the second call fails, the new friends stay but no event follows.
void FriendProxy::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  const CallOptions quiet{.silent = true, .loading = false};
  // Both calls share this. Without it one failure would leave the flag set and turn every later
  // refresh away.
  const auto failed = [this](const CallFailure&) { refreshing_ = false; };
  call(
      "friend.getList", Value::record(),
      [this, quiet, failed](const Reply& reply) {
        friendList_ = summaries(reply.retval()["list"], kFriendId);
        call(
            "friend.getApply", Value::record(),
            [this](const Reply& applies) {
              refreshing_ = false;
              applyList_ = summaries(applies.retval()["list"], kApplyId);
              dispatch(FriendListsRefreshed{});
            },
            failed, quiet);
      },
      failed, quiet);
}

// False while the list is not loaded, so it does not prove that the player is no friend.
bool FriendProxy::isFriend(int64_t guid) const {
  return friendList_ && std::any_of(friendList_->begin(), friendList_->end(),
                                    [guid](const PlayerSummary& row) { return row.id == guid; });
}

void FriendProxy::deleteByGuid(int64_t guid) {
  eraseFirst(friendList_, guid);
}

void FriendProxy::deleteApplyById(int64_t id) {
  eraseFirst(applyList_, id);
}

}  // namespace hm
