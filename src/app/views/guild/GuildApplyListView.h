#pragma once
// The applications to join the guild, with agree and refuse on each; a handled application
// leaves the list when the server has answered.
#include <vector>

#include "app/proxys/social/PlayerSummary.h"
#include "app/views/guild/GuildDialog.h"

namespace hm {

class TableView;

class GuildApplyListView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildApplyListView";

  void onCreate() override;
  const std::vector<PlayerSummary>& shownApplications() const { return shown_; }

 protected:
  void onGuild() override;
  void refresh() override;

 private:
  void fillRow(Widget& row, const PlayerSummary& application);
  void removeHandled(const Value& reply);
  void showCount();

  TableView* table_ = nullptr;
  std::vector<PlayerSummary> shown_;
};

}  // namespace hm
