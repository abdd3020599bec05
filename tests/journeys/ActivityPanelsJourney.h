#pragma once
// The activity journeys' fixture: the veteran in the hub, the activity list opened on one
// activity by touch, and reads of the claim records and the items the realm has saved.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/views/activity/ActivityView.h"
#include "engine/ui/TableView.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/Journey.h"

namespace hm::test {

class ActivityPanelsJourney : public Journey {
 protected:
  void enterHub() {
    signInToHub();
    step(5);
    closeCalendar();
  }
  // Opens the list from the hub and chooses the activity of that id.
  void openActivity(const std::string& id) {
    tap("btnAcitivity");
    stepUntil([this] { return list() != nullptr; }, 60, "the activity list");
    settle();
    const auto& shown = list()->shown();
    size_t index = shown.size();
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].id == id) index = i;
    }
    ASSERT_LT(index, shown.size()) << id << " is not listed";
    list()->widget<TableView>("svItems")->scrollToIndex(index);
    step(2);
    tapInRow(index, "imgBg");
    settle();
    ASSERT_EQ(list()->selected(), index);
  }
  ActivityView* list() const { return dynamic_cast<ActivityView*>(screen("ActivityView")); }
  struct Record {
    int64_t sort = -1;
    std::string data;
  };
  Record stored(int catalog) {
    Record record;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(
          "SELECT sort, data FROM activity_rewards WHERE guid = ? AND catalog = ?");
      st.with(role().getGUID(), catalog);
      if (st.step()) record = {st.integer(0), st.text(1)};
    });
    return record;
  }
  // Items the player is given before the hub opens, so that the client loads them too.
  void giveBeforeSignIn(int item, int64_t amount) {
    before_.push_back([this, item, amount](realm::CommandContext& context) {
      context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?)")
          .with(role().getGUID(), item, amount)
          .run();
    });
  }
  // A change to the veteran's saved role, made before the hub opens.
  void changeBeforeSignIn(std::string sql) {
    before_.push_back([this, sql = std::move(sql)](realm::CommandContext& context) {
      context.store.prepare(sql).with(role().getGUID()).run();
    });
  }
  void signInAfterChanges() {
    signInToHub();
    realm().transact([&](realm::CommandContext& context) {
      for (const auto& change : before_) change(context);
    });
    comeBackLater();
  }
  // The game and the realm started again, and the stored sign-in taken to the hub.
  void comeBackLater() {
    signInAgain();
    step(5);
    closeCalendar();
  }

 private:
  std::vector<std::function<void(realm::CommandContext&)>> before_;
};

}  // namespace hm::test
