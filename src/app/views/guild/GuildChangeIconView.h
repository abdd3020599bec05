#pragma once
// The guild icon picker, five icons a row. For a guild being founded it only tells the lobby
// the icon chosen and closes; for the player's guild it asks the server and closes once the
// server has taken the icon.
#include "app/views/guild/GuildDialog.h"

namespace hm {

class TableView;

class GuildChangeIconView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildChangeIconView";
  static constexpr int kColumns = 5;

  void onCreate() override;
  // Picks icon `icon` (1 to the configuration's count), as a touch on its cell does.
  void pick(int icon);

 protected:
  void onGuild() override;
  void refresh() override;

 private:
  int64_t iconCount() const;
  TableView* table_ = nullptr;
};

}  // namespace hm
