/*
 * Signs a test in and reads back what the realm holds, apart from the client's own role state.
 * Each stored read runs one realm transaction and carries its number out through a captured local.
 * They all take the GUID from role(), so signInAndLoad comes first.
 */
#include "app/proxys/ServiceFixture.h"

#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "realm/Realm.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"

namespace hm::test {

void ServiceTest::signInAndLoad(const Save& save) {
  signIn(save);
  stepUntil([this] { return app().isLogin(); }, 900, "the thirteen loads");
  stepUntil([this] { return screen("mainView") != nullptr; }, 60, "the hub");
  settle();
}

// Settling first lets a pending refusal raise its alert; closing it keeps the next call from
// reading the same text.
std::string ServiceTest::takeTip() {
  settle();
  ViewBase* alert = screen("AlertView");
  if (!alert) return {};
  std::string text = textOf("lblText");
  alert->close();
  step(2);
  return text;
}

int64_t ServiceTest::stored(std::string_view field) {
  int64_t value = 0;
  realm().transact([&](realm::CommandContext& context) {
    value = realm::Roles(context.store).number(role().getGUID(), field);
  });
  return value;
}

int64_t ServiceTest::storedItem(int64_t itemId) {
  int64_t amount = 0;
  realm().transact([&](realm::CommandContext& context) {
    context.guid = role().getGUID();
    amount = realm::ResourceDelta(context).itemAmount(itemId);
  });
  return amount;
}

// Binds the GUID to the statement's placeholder; without a result row, as for an UPDATE, it
// returns 0.
int64_t ServiceTest::storedCount(std::string_view sql) {
  int64_t value = 0;
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare(sql);
    st.with(role().getGUID());
    if (st.step()) value = st.integer(0);
  });
  return value;
}

}  // namespace hm::test
