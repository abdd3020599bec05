#pragma once
// The realm row the client reads (`Realm`), shared by the realm list and the sign-in reply.
#include <cstdint>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;
struct RealmRow;

// {id, name, ip, desc, code} and, when `account` has a role there, `char_name` and `level`.
// `ip` carries the port: every realm of this server answers at the server's own address.
Value describeRealm(CommandContext& context, const RealmRow& realm, int64_t account);

}  // namespace hm::realm
