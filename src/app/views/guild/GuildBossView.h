#pragma once
// The guild boss: its hit points, the guild's damage ranking, the player's own rank and
// damage, and the fight button with the player's cooldown. The server decides every fight;
// its record is replayed in the battle scene, which brings the player back here.
#include "app/views/common/BossFigure.h"
#include "app/views/guild/GuildDialog.h"

namespace hm {

class TableView;

class GuildBossView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildBossView";

  void onCreate() override;
  // The fight button by the server's now: the cooldown in seconds, or ready; disabled once
  // the boss is down.
  void refreshFightButton();

 protected:
  void onGuild() override;
  void refresh() override;

 private:
  void fillRow(Widget& row, size_t index);
  void fight();
  void showFigure(bool fallen);

  TableView* table_ = nullptr;
  BossFigure figure_;
  bool ticking_ = false;
};

}  // namespace hm
