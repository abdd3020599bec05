#pragma once
// The guild lobby of a player in no guild: the guild list with a search and an apply button
// on every guild, and founding a guild with a name and an icon. Opened by name from the hub,
// it first asks for the player's guild and hands over to the guild home screen when there
// is one; a founding hands over the same way.
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/social/GuildRecord.h"

namespace hm {

class GuildProxy;
class TableView;

class GuildView : public ViewBase {
 public:
  static constexpr const char* kClass = "GuildView";

  struct Params {
    std::shared_ptr<GuildProxy> proxy;
  };

  void onCreate() override;
  void update(const Params& params);
  // Opened by name: {window_list} is handed on to the home screen.
  void update(const Value& data) override;

  int tab() const { return tab_; }
  size_t shownGuilds() const { return list_.size(); }
  int selectedIcon() const { return icon_; }
  void showTab(int tab);

 private:
  void take(std::shared_ptr<GuildProxy> proxy);
  void showList();
  void fillRow(Widget& row, const GuildListRow& guild);
  void found();

  std::shared_ptr<GuildProxy> proxy_;
  TableView* table_ = nullptr;
  std::vector<GuildListRow> list_;
  Value windows_ = Value::list();
  int tab_ = 0;
  int icon_ = 1;
};

}  // namespace hm
