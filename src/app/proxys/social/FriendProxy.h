#pragma once
// The friend service: the friends and the applications received, a search for players, and
// the commands on them (agree, refuse, remove, apply, a friendly fight). The sign-in load
// fills the shared instance, which the account information reads; the friends screen works
// on an instance of its own, loading each list the first time it is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ProxyBase.h"
#include "app/proxys/social/PlayerSummary.h"

namespace hm {

struct FriendInitSuccess {
  static constexpr const char* kName = "FRIEND_INIT_SUCCESS";
};
// Friends keyed by their role id (`d_playerguid`).
struct FriendGetListSuccess {
  static constexpr const char* kName = "FRIEND_GET_LIST_SUCCESS";
  std::vector<PlayerSummary> list;
};
// Applications keyed by their id.
struct FriendApplyListSuccess {
  static constexpr const char* kName = "FRIEND_APPLY_LIST_SUCCESS";
  std::vector<PlayerSummary> list;
};
struct FriendApplySolveSuccess {
  static constexpr const char* kName = "FRIEND_APPLY_SOLVE_SUCCESS";
  int64_t id = 0;
  std::optional<PlayerSummary> player;  // the new friend, when agreed
};
// Players found, keyed by their role id (`guid`).
struct FriendSearchSuccess {
  static constexpr const char* kName = "FRIEND_SEARCH_SUCCESS";
  std::vector<PlayerSummary> list;
};
struct FriendDeleteSuccess {
  static constexpr const char* kName = "FRIEND_DELETE_SUCCESS";
  int64_t dGuid = 0;
};
struct FriendApplySendSuccess {
  static constexpr const char* kName = "FRIEND_APPLY_SEND_SUCCESS";
  int64_t dGuid = 0;
};
// A quiet look at the friends and the applications while the screen is open: other players
// accept, apply and remove meanwhile.
struct FriendListsRefreshed {
  static constexpr const char* kName = "FRIEND_LISTS_REFRESHED";
};
// The decided fight, as the battle scene replays a recorded one.
struct FriendBattleSuccess {
  static constexpr const char* kName = "FRIEND_BATTLE_SUCCESS";
  Value retval;
};

class FriendProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "FriendProxy";

  void init() override;
  void clearData() override;
  void getList();
  void getApply();
  // `result` 1 agrees, 0 refuses.
  void solveApply(int64_t id, int result);
  // Without a condition the realm suggests players.
  void search(std::optional<std::string> condition = std::nullopt);
  // Removes a friend ("friend.delete").
  void deleteFriend(int64_t guid);
  void sendApply(int64_t guid);
  void battle(int64_t guid);
  // Both lists again, without the loading layer or an alert; FriendListsRefreshed follows the
  // second reply. One look at a time.
  void refresh();

  bool isFriend(int64_t guid) const;
  void deleteByGuid(int64_t guid);
  void deleteApplyById(int64_t id);
  // Nothing until loaded.
  const std::optional<std::vector<PlayerSummary>>& friends() const { return friendList_; }
  const std::optional<std::vector<PlayerSummary>>& applies() const { return applyList_; }

 private:
  std::optional<std::vector<PlayerSummary>> friendList_;
  std::optional<std::vector<PlayerSummary>> applyList_;
  bool refreshing_ = false;
};

}  // namespace hm
