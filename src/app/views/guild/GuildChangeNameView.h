#pragma once
// Renaming the guild for diamonds: the price is shown and confirmed; the server checks the
// diamonds and the name, and the dialog closes once it has taken the new one.
#include "app/views/guild/GuildDialog.h"

namespace hm {

class GuildChangeNameView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildChangeNameView";
  void onCreate() override;

 protected:
  void onGuild() override;

 private:
  void confirm();
};

}  // namespace hm
