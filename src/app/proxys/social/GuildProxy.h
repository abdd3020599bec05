#pragma once
// The guild service: loads the player's guild at sign-in; none without a guild. The shared
// instance keeps it, and the account information reads it.
#include "app/frame/ProxyBase.h"

namespace hm {

struct GuildInitSuccess {
  static constexpr const char* kName = "GUILD_INIT_SUCCESS";
};

class GuildProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "GuildProxy";

  void init() override;
  void clearData() override;
  const Value& guild() const { return guild_; }

 private:
  Value guild_;
};

}  // namespace hm
