/*
 * Signs the role in or creates it, fills the shared `Role` from the reply, and then tells the
 * screens. The update calls store the value the server answers with, not the one that was sent.
 * The rest reads the tutorial bits and gathers account, role, realm, guild and friends into one
 * record for the platform.
 */
#include "app/proxys/login/RoleProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/social/FriendProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "base/Json.h"
#include "platform/GameAnalytics.h"
#include "platform/PlatformBridge.h"

namespace hm {

HM_REGISTER_SERVICE(RoleProxy);

namespace {
// The platform gets the account information only from builds above this version code: 11 sends it,
// 10 does not.
constexpr int kEventsVersionCode = 10;
constexpr const char* kRegisteredAccountType = "registered";
// The realm's refusal of a second role on one realm. The account has a role there after all (a
// sign-in answer without its `guid` sent it to the creation screen), so that role is signed in
// instead of leaving the player on a creation screen that can never succeed.
constexpr int64_t kRoleExists = 301;
// The tutorials that checkAllNavEnd asks for. The numbers have gaps (5, 6 and 9), so they are
// listed one by one; a tutorial added to `Guide` counts there only once it is added here too.
constexpr Guide kAllGuides[] = {Guide::Inn,         Guide::Map,       Guide::EquipLevelUp,
                                Guide::HeroLevelUp, Guide::Chip2Hero, Guide::SkillLevelUp,
                                Guide::EquipStarUp};
}  // namespace

void RoleProxy::login() {
  call("role.login", {{"uid", account().getSigUid()}},
       [this](const Reply& reply) {
         const Value& record = reply.retval();
         // Without a positive `guid` the account has no role on this realm: `Role` is left
         // untouched and the event says false.
         if (record["guid"].integer() <= 0) return dispatch(RoleLoginSuccess{false});
         // The role is filled before the event, so that listeners can read it.
         role().init(record);
         dispatch(RoleLoginSuccess{true});
         app().analytics().setAccountName(role().getCharName());
         app().analytics().setAccountType(kRegisteredAccountType);
         app().analytics().setLevel(role().getLevel());
         if (app().versionCode() > kEventsVersionCode) {
           // The information is gathered when the "exit" event comes, not now, so it shows the
           // state at that moment. An empty string is returned when there is no role or realm to
           // report.
           app().bridge().registerEventByScriptFunction("exit", app().lifetime(), [this](auto&) {
             auto info = getAccountInfo("exitServer");
             return info ? toJson(*info) : std::string();
           });
         }
       },
       {.loading = false});
}

void RoleProxy::createRole(const std::string& name) {
  call(
      "role.createRole", {{"uid", account().getSigUid()}, {"name", name}},
      [this](const Reply& reply) {
        const Value& record = reply.retval();
        if (record["guid"].integer() <= 0) {
          // No role was made: the player stays on the creation screen and may try again.
          app().showTips(texts().msg("ROLE_CREATE_FAILED"));
          return dispatch(RoleCreateSuccess{false});
        }
        role().init(record);
        dispatch(RoleCreateSuccess{true});
        app().analytics().setAccountName(role().getCharName());
        // Has to follow the role's init, since getAccountInfo gives nothing while the role has no
        // `guid`.
        uploadAccountInfo("createRole");
      },
      [this](const CallFailure& failure) {
        // Other failures send no event from here. For this one, login sends RoleLoginSuccess, not
        // RoleCreateSuccess.
        if (failure.kind == FailureKind::Command && failure.code() == kRoleExists) login();
      });
}

void RoleProxy::updatePower(int64_t power) {
  call("role.updatePower", {{"power", power}},
       [this](const Reply& reply) {
         // A reply without `power` leaves the stored value alone. No event is sent either way.
         if (reply.retval()["power"].present())
           role().mutableRecord().set("power", reply.retval()["power"]);
       },
       {.loading = false});
}

void RoleProxy::updateHead(int64_t id) {
  call("role.updateHead", {{"id", id}}, [this](const Reply& reply) {
    // Without `head` in the reply the old portrait stays and no event goes out; the frame and the
    // name below follow the same rule.
    if (!reply.retval()["head"].present()) return;
    role().mutableRecord().set("head", reply.retval()["head"].integer());
    dispatch(UpdateHeadSuccess{});
  });
}

void RoleProxy::updateFrame(int64_t id) {
  call("role.updateFrame", {{"id", id}}, [this](const Reply& reply) {
    if (!reply.retval()["frame"].present()) return;
    role().mutableRecord().set("frame", reply.retval()["frame"].integer());
    dispatch(UpdateFrameSuccess{});
  });
}

void RoleProxy::updateName(const std::string& name, Node* sender) {
  call("role.updateName", {{"str", name}},
       [this](const Reply& reply) {
         if (!reply.retval()["char_name"].present()) return;
         role().setCharName(reply.retval()["char_name"].text());
         dispatch(UpdateNameSuccess{});
       },
       {.sender = sender});
}

void RoleProxy::updateNav(Guide guide) {
  call("role.updateNav", {{"idx", static_cast<int>(guide)}},
       [this](const Reply& reply) {
         // The whole set of bits is replaced by the server's answer; the tutorial's bit is not set
         // locally, so checkNav still gives the old result until the reply is in.
         if (reply.retval()["nav"].present()) role().setNav(reply.retval()["nav"].integer());
       },
       {.loading = false});
}

// Tutorial n is bit n − 1. With `nav` 5 (binary 101), Inn (1) and EquipLevelUp (3) are done, while
// Map (2) shifts to binary 10, whose lowest bit is 0.
bool RoleProxy::checkNav(Guide guide) const {
  return (role().getNav() >> (static_cast<int>(guide) - 1)) & 1;
}

// True once bits 0, 1, 2, 3, 6, 7 and 9 are all set, so 719 is the smallest `nav` that passes.
// Other bits make no difference.
bool RoleProxy::checkAllNavEnd() const {
  return std::all_of(std::begin(kAllGuides), std::end(kAllGuides),
                     [this](Guide guide) { return checkNav(guide); });
}

std::optional<Value> RoleProxy::getAccountInfo(std::string_view type) const {
  // Before a role has signed in there is no role or realm to report.
  const auto& realm = account().getRealm();
  if (role().getGUID() <= 0 || !realm) return std::nullopt;
  const auto& guild = app().sharedProxy<GuildProxy>().guild();
  Value friends = Value::list();
  // Friends that have not been loaded give an empty list, the same as having none.
  if (const auto& loaded = app().sharedProxy<FriendProxy>().friends()) {
    for (const PlayerSummary& friendRow : *loaded) friends.push({{"id", friendRow.id}});
  }
  // `guild` and `friendList` are JSON text inside the record, not nested values; without a guild
  // the text is "null".
  return Value{{"guid", role().getGUID()},
               {"char_name", role().getCharName()},
               {"stone", role().getStone()},
               {"level", role().getLevel()},
               {"power", role().record()["power"].integer()},
               {"vip", role().getVip()},
               {"sig_uid", account().getSigUid()},
               {"username", account().getUsername()},
               {"realm", realm->id},
               {"realm_name", realm->name},
               {"registerTime", role().getRegisterTime()},
               {"guild", guild ? toJson(guild->toValue()) : "null"},
               {"friendList", toJson(friends)},
               {"type", type}};
}

void RoleProxy::uploadAccountInfo(std::string_view type) {
  passAccountInfo(getAccountInfo(type));
}

// Does nothing without information or on a build at or below the version limit, so callers need
// not check either.
void RoleProxy::passAccountInfo(const std::optional<Value>& info) {
  if (info && app().versionCode() > kEventsVersionCode) {
    app().bridge().callToPlatform("setAccountInfo", *info);
  }
}

}  // namespace hm
