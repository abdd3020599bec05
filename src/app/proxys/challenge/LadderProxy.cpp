/*
 * Fetches ranking boards and holds them in a map by name, stamped with the role and realm they
 * belong to. Storing and reading both compare the stamp with the present owner first, so boards of
 * two owners never mix.
 */
#include "app/proxys/challenge/LadderProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Account.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(LadderProxy);

std::pair<int64_t, int64_t> LadderProxy::owner() const {
  const auto& realm = account().getRealm();
  return {role().getGUID(), realm ? realm->id : 0};
}

void LadderProxy::keep(const std::string& name, const Value& retval) {
  if (owner() != owner_) clearData();
  owner_ = owner();
  boards_[name] = retval;
}

void LadderProxy::getLadder(const std::string& name) {
  call("ladder." + name, Value::record(), [this, name](const Reply& reply) {
    // A reply without a result leaves the board kept earlier in place and announces nothing.
    if (!reply.retval().present()) return;
    keep(name, reply.retval());
    dispatch(GetListByNameSuccess{reply.retval(), name});
  });
}

void LadderProxy::arenaLadder() {
  call("ladder.arena", Value::record(), [this](const Reply& reply) {
    if (!reply.retval().present()) return;
    keep("arena", reply.retval());
    dispatch(GetArenaSuccess{reply.retval()});
  });
}

// The pointer leads into the map: use it at once, since a later `clearData` or owner change ends
// its life.
const Value* LadderProxy::cached(const std::string& name) {
  // Signing out leaves no role; whoever signs in next sees none of these boards.
  if (owner() != owner_) clearData();
  const auto found = boards_.find(name);
  return found == boards_.end() ? nullptr : &found->second;
}

void LadderProxy::clearData() {
  boards_.clear();
  owner_ = owner();
}

}  // namespace hm
