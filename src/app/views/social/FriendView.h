#pragma once
// The friends screen: the friend list with a friendly fight and removal on each friend, the
// applications received with agree and refuse, and a search for players to befriend. It
// works on a friend service of its own; a friendly fight replays in the battle scene and
// ends in the hub.
#include <memory>
#include <set>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/social/PlayerSummary.h"

namespace hm {

class FriendProxy;
class TableView;

class FriendView : public ViewBase {
 public:
  static constexpr const char* kClass = "FriendView";
  enum class Tab { Friends = 1, Applications = 2, Search = 3 };

  void onCreate() override;
  void update(const Value& data) override;

  void showTab(Tab tab);
  Tab tab() const { return tab_; }
  size_t shownRows() const { return shown_.size(); }

 private:
  void listenToFriends();
  void show(std::vector<PlayerSummary> rows);
  void fillRow(Widget& row, const PlayerSummary& player);

  std::shared_ptr<FriendProxy> friends_;
  TableView* table_ = nullptr;
  std::vector<PlayerSummary> shown_;
  // Players of the search to whom an application was accepted.
  std::set<int64_t> sent_;
  Tab tab_ = Tab::Friends;
};

}  // namespace hm
