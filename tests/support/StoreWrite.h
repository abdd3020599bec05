#pragma once
// Setting rows of the realm's store before a step, for the tests of the realm and the
// journeys alike. The statement is the test's own text, whose tables and columns are written
// into it; every value goes in through a bound "?", never into the text.
#include <string_view>

#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {

// Runs one statement in a transaction of its own, its "?" bound to `values` in order.
template <class... Values>
void writeStore(realm::Realm& realm, std::string_view sql, const Values&... values) {
  realm.transact(
      [&](realm::CommandContext& context) { context.store.prepare(sql).with(values...).run(); });
}

}  // namespace hm::test
