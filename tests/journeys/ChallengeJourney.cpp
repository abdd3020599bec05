/*
 * Each helper here works on two sides at once: the realm's store, changed in a transaction, and
 * the running client, stepped until a screen or answer appears. A fight is followed by calling
 * replayToTheEnd first and leaveTheBattle next, since the latter waits for a result window.
 */
#include "ChallengeJourney.h"

#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/BossProxy.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/battleView.h"
#include "base/Lifetime.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {

void RankedJourney::sql(const std::string& statement) {
  const int64_t guid = role().getGUID();
  // Statements without a placeholder run unbound, so one helper serves both kinds.
  const bool bound = statement.find('?') != std::string::npos;
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare(statement);
    if (bound) st.with(guid);
    st.run();
  });
}

void RankedJourney::setLordLevel(int level) {
  sql("UPDATE roles SET level = " + std::to_string(level) + " WHERE guid = ?");
  // The statement above changes only the realm's row; the client's record is set separately so
  // both agree.
  role().mutableRecord().set("level", level);
}

Value RankedJourney::bossInfo() {
  auto boss = app().createProxy<BossProxy>();
  Value info;
  // The listener writes to a local by reference, so its Lifetime is local too.
  const Lifetime listening;
  boss->events().on<BossGetInfoSuccess>(listening,
                                        [&info](const BossGetInfoSuccess& e) { info = e.retval; });
  boss->getInfo(1);
  settle();
  return info;
}

int RankedJourney::replayToTheEnd() {
  // The battle can be on screen before its fight exists, so both are checked.
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 120, "the fight");
  waitForLoading();
  fightToTheEnd(9000);
  return battle()->settlement()->win();
}

void RankedJourney::leaveTheBattle() {
  // The result window's own close button, not the battle's way out beneath it.
  ViewBase* result = nullptr;
  stepUntil(
      [&] {
        for (const char* name :
             {"BattleResultWinView", "BattleResultLoseView", "BattleResultLogView"}) {
          if ((result = screen(name)) != nullptr) return true;
        }
        return false;
      },
      400, "the result window");
  ASSERT_NE(result, nullptr);
  // The window can be found before its button shows.
  stepUntil([&] { return result->widget("btnClose")->visibleInTree(); }, 400, "its close button");
  tap(result->widget("btnClose"));
  stepUntil([this] { return screen("mainView") != nullptr; }, 300, "the hub");
  step(10);
}

}  // namespace hm::test
