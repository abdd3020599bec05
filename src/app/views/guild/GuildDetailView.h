#pragma once
// The guild home screen of a member: five tabs on one layout, the guild list (1), the
// guild's notices and members (2), guild skills (3) and talents (4), and the guild's
// activities with the guild boss (5). It opens on tab 2; the officers' manage button carries
// a badge while applications wait. Every dialog it opens works on its guild service.
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/social/GuildRecord.h"
#include "base/Scheduler.h"

namespace hm {

class AppBase;
class GuildGrowthTabs;
class GuildProxy;
class TableView;

class GuildDetailView : public ViewBase {
 public:
  static constexpr const char* kClass = "GuildDetailView";
  static constexpr int kTabs = 5;

  struct Params {
    std::shared_ptr<GuildProxy> proxy;
    // Screens to reopen, {window, data}; a "GuildBossView" entry asks for the boss again.
    Value windowList = Value::list();
  };
  static GuildDetailView* open(AppBase& app, std::shared_ptr<GuildProxy> proxy,
                               Value windowList = Value::list());

  GuildDetailView();
  ~GuildDetailView() override;

  void onCreate() override;
  void update(const Params& params);
  // Opened by name: a guild service of its own, loaded first.
  void update(const Value& data) override;

  void showTab(int tab);
  int tab() const { return tab_; }
  size_t shownMembers() const { return members_.size(); }
  GuildProxy& proxy() const { return *proxy_; }

 private:
  void listenToGuild();
  void fillDetail();
  void showMembers(bool keepPosition = false);
  void fillMember(Widget& row, const GuildMember& member);
  void fillGuild(Widget& row, const GuildListRow& guild);
  void setBadge();
  void manage();
  void replayWindows(const Value& list);
  // Tab 5: the activities with the boss countdown.
  void showActivities();
  void tickCountdown();

  std::shared_ptr<GuildProxy> proxy_;
  std::unique_ptr<GuildGrowthTabs> growth_;
  TableView* guilds_ = nullptr;
  TableView* memberTable_ = nullptr;
  std::vector<GuildListRow> list_;
  std::vector<GuildMember> members_;
  int tab_ = 0;
  TimerId countdown_ = 0;
  bool listening_ = false;
};

}  // namespace hm
