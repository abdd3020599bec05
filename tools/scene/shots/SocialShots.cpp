// The guild, friend, mail and chat screens, each opened as a player meets it: the veteran
// founds a guild once (which two of the realm's bots apply to), the boss screen opens from
// the guild's activities, the friends screen on its search, the chat after a read.
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildView.h"
#include "app/views/social/FriendView.h"
#include "base/Lifetime.h"
#include "scene/ShotRegistry.h"
#include "scene/shots/RealmShots.h"

namespace hm {

namespace {

// Founds the veteran's guild the first time a guild screen is shot; the screen's own load,
// sent after it, finds the guild. The founder takes in the first of the bots that apply, so
// that the members are more than one and one application still waits.
void ensureGuild(AppBase& app) {
  shots::useRealm(app);
  static bool founded = false;
  if (founded || app.role().getGuild() != 0) return;
  founded = true;
  // The founder writes both notices as soon as the guild stands.
  static Lifetime founding;
  auto guild = app.createProxy<GuildProxy>();
  guild->events().on<GuildCreateSuccess>(founding, [weak = std::weak_ptr<GuildProxy>(guild)](
                                                       const GuildCreateSuccess&) {
    if (auto founder = weak.lock()) {
      founder->modify(nullptr, "欢迎勇敢的领主加入炉边会！", "每晚九点一起打军团首领，记得上线。");
      founder->getApply();
    }
  });
  guild->events().on<GuildApplyGetSuccess>(
      founding, [weak = std::weak_ptr<GuildProxy>(guild)](const GuildApplyGetSuccess&) {
        static bool taken = false;
        auto founder = weak.lock();
        if (taken || !founder || founder->applications().empty()) return;
        taken = true;
        founder->agree(founder->applications().front().id);
      });
  guild->createGuild("炉边会", 5);
}

ViewBase* guildScreen(AppBase& app, const char* name, Value data = {}) {
  ensureGuild(app);
  return app.showModal(name, std::move(data));
}

}  // namespace

HM_REGISTER_SHOT(GuildView, [](AppBase& app) -> ViewBase* {
  shots::useRealm(app);
  return app.showModal<GuildView>({.proxy = app.createProxy<GuildProxy>()});
});

HM_REGISTER_SHOT(GuildDetailView,
                 [](AppBase& app) -> ViewBase* { return guildScreen(app, "GuildDetailView"); });

HM_REGISTER_SHOT(GuildBossView, [](AppBase& app) -> ViewBase* {
  Value windows = Value::list();
  windows.push(Value{{"window", "GuildBossView"}, {"data", GuildProxy::kBossId}});
  return guildScreen(app, "GuildDetailView", Value{{"window_list", windows}});
});

#define HM_GUILD_SHOT(Screen) \
  HM_REGISTER_SHOT(Screen, [](AppBase& app) -> ViewBase* { return guildScreen(app, #Screen); })
HM_GUILD_SHOT(GuildApplyListView);
HM_GUILD_SHOT(GuildMemberListView);
HM_GUILD_SHOT(GuildManageView);
HM_GUILD_SHOT(GuildModifyView);
HM_GUILD_SHOT(GuildSetupView);
HM_GUILD_SHOT(GuildChangeIconView);
HM_GUILD_SHOT(GuildChangeNameView);
HM_GUILD_SHOT(GuildLogView);
#undef HM_GUILD_SHOT

HM_REGISTER_SHOT(FriendView, [](AppBase& app) -> ViewBase* {
  shots::useRealm(app);
  auto* view = dynamic_cast<FriendView*>(app.showModal("FriendView"));
  if (view) view->showTab(FriendView::Tab::Search);
  return view;
});

// The society with a captain hired for the picture, once.
HM_REGISTER_SHOT(SocietyView, [](AppBase& app) -> ViewBase* {
  shots::useRealm(app);
  static bool hired = false;
  if (!hired && app.role().attached("captain").empty()) app.sharedProxy<AssociationProxy>().add();
  hired = true;
  return app.showModal("SocietyView");
});

HM_REGISTER_SHOT(ChatroomView, [](AppBase& app) -> ViewBase* {
  shots::useRealm(app);
  app.sharedProxy<ChatroomProxy>().read();
  return app.showModal("ChatroomView");
});

HM_REGISTER_SHOT(PeopleAroundView, [](AppBase& app) -> ViewBase* {
  shots::useRealm(app);
  return app.showModal("PeopleAroundView", Value{{"catalog", 2}});
});

// A robbery report as the sign-in load brings one: a robber held off, with what was won.
HM_REGISTER_SHOT(RobResultLogView, [](AppBase& app) -> ViewBase* {
  Value log = Value::list();
  log.push(Value{{"type", 1},
                 {"d_name", "寡言的海胆"},
                 {"level", 24},
                 {"head", 2},
                 {"frame", 1},
                 {"stamp", "2027-01-05 21:14"},
                 {"reward", "3 1 3000"}});
  log.push(Value{{"type", 2},
                 {"d_name", "暖和的海龟"},
                 {"level", 31},
                 {"head", 4},
                 {"frame", 2},
                 {"stamp", "2027-01-05 18:02"},
                 {"reward", "3 1 1200"}});
  app.role().attach("rob_log_show", log);
  return app.showModal("RobResultLogView");
});

HM_REGISTER_SHOT(MapChallengeAcceptView, [](AppBase& app) -> ViewBase* {
  return app.showModal("MapChallengeAcceptView", Value{{"catalog", 2},
                                                       {"info", Value{{"char_name", "寡言的海胆"},
                                                                      {"level", 24},
                                                                      {"head", 2},
                                                                      {"frame", 1},
                                                                      {"code", ""}}}});
});

HM_REGISTER_SHOT(MapChallengeLaunchView, [](AppBase& app) -> ViewBase* {
  return app.showModal("MapChallengeLaunchView", Value{{"catalog", 2},
                                                       {"info", Value{{"playerguid", 5},
                                                                      {"realm", 1},
                                                                      {"char_name", "暖和的海龟"},
                                                                      {"level", 31},
                                                                      {"prestige", 860},
                                                                      {"head", 4},
                                                                      {"frame", 2}}}});
});

#define HM_REALM_SHOT(Screen)                              \
  HM_REGISTER_SHOT(Screen, [](AppBase& app) -> ViewBase* { \
    shots::useRealm(app);                                  \
    return app.showModal(#Screen);                         \
  })
HM_REALM_SHOT(MailView);
HM_REALM_SHOT(MailDetailView);
HM_REALM_SHOT(RecruitView);
HM_REALM_SHOT(BindingView);
HM_REALM_SHOT(SocietyQuestSelectView);
#undef HM_REALM_SHOT

}  // namespace hm
