#pragma once
// Top-up orders as the payment side sees them. The local realm pays each order as it is made;
// a role that pays through an outside payment service instead has its orders wait until that
// service reports them paid (tests stand in for it, to pay late or never).
#include <cstdint>
#include <string_view>

namespace hm::realm {

struct CommandContext;

bool paysThroughPlatform(CommandContext& context, int64_t guid);
void setPaysThroughPlatform(CommandContext& context, int64_t guid);

// Marks an unpaid order paid and credits it to its role, once; false for an unknown order or
// one already paid.
bool markOrderPaid(CommandContext& context, std::string_view orderid);

}  // namespace hm::realm
