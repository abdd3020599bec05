#pragma once
// The officer menu of the leader and the deputies: the applications (loaded before the list
// opens), the members, the notices, the settings, and dismissing the guild (the leader) or
// leaving it (a deputy). Every choice but closing opens the next dialog and closes the menu.
#include "app/views/guild/GuildDialog.h"

namespace hm {

class GuildManageView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildManageView";

  void onCreate() override;

 protected:
  void onGuild() override;
  void refresh() override;

 private:
  void dismiss();
};

}  // namespace hm
