#pragma once
// The notice editor: the guild's two notices, saved together; the dialog stays open and
// says so when the server has taken them.
#include "app/views/guild/GuildDialog.h"

namespace hm {

class GuildModifyView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildModifyView";
  void onCreate() override;

 protected:
  void onGuild() override;
  void refresh() override;
};

}  // namespace hm
