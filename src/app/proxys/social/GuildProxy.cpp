/*
 * Keeps the player's guild, its members, the applications and the list of guilds in step with the
 * server's replies. takeGuild and forgetGuild change the guild record and the role's `guild_id`
 * together, and loading, dismissing and quitting pass through them. The other commands patch the
 * stored rows with the ids and values of the reply, not with the arguments sent, and then dispatch
 * their event, so listeners find the new state. Members and applications are filled by getInfo or
 * refreshMembers; until then removals and title changes find no row and change nothing.
 */
#include "app/proxys/social/GuildProxy.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "engine/scene/Node.h"

namespace hm {

HM_REGISTER_SERVICE(GuildProxy);

namespace {

// Applications are keyed by their own id, not the player's, since reject and agree send that id
// back.
constexpr const char* kApplyId = "id";

std::vector<PlayerSummary> applicationsOf(const Value& list) {
  std::vector<PlayerSummary> rows;
  for (const Value& row : list.items()) rows.push_back(PlayerSummary::fromValue(row, kApplyId));
  return rows;
}

// Removes the first row of that id; the scan stops there. True when a row went.
template <class Row, class Id>
bool eraseFirst(std::vector<Row>& rows, int64_t id, Id idOf) {
  // `idOf` reads the id from a row, as members keep it inside `player` while applications hold it
  // directly.
  auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return idOf(r) == id; });
  if (found == rows.end()) return false;
  rows.erase(found);
  return true;
}

}  // namespace

// A reply without `info` means no guild: a player expelled or whose guild was dismissed
// meanwhile must stop sending the old guild id with chat and heartbeats.
void GuildProxy::takeGuild(const Value& info, bool withTitleName) {
  // An absent `info` and an empty one both count as having no guild.
  if (!info.present() || info.empty()) {
    forgetGuild();
    return;
  }
  // The whole record is replaced, so a value kept only on this side is lost unless the caller puts
  // it back.
  guild_ = GuildRecord::fromValue(info);
  role().mutableRecord().set("guild_id", guild_->id);
  if (withTitleName) {
    // Titles below 1 take the first text: title 0 asks for entry 1, title 3 for entry 3. The clamp
    // also keeps a negative title from turning into a huge size_t.
    guild_->titleName = texts().listItem(TextTable::Tips, "GUILD_TITLE",
                                         static_cast<size_t>(std::max(guild_->title, 1)));
  }
}

// 0 stands for no guild on the role; both places must change together, or the role would go on
// naming a guild that guild_ no longer has.
void GuildProxy::forgetGuild() {
  guild_.reset();
  role().mutableRecord().set("guild_id", 0);
}

// Null when no member has that id. The pointer leads into members_, so it must not be kept across
// a push, an erase or a reload.
GuildMember* GuildProxy::member(int64_t playerGuid) {
  auto found = std::find_if(members_.begin(), members_.end(), [playerGuid](const GuildMember& m) {
    return m.player.id == playerGuid;
  });
  return found == members_.end() ? nullptr : &*found;
}

void GuildProxy::init() {
  call("guild.init", Value::record(), [this](const Reply& reply) {
    takeGuild(reply.retval()["info"], true);
    dispatch(GuildInitSuccess{guild_});
  });
}

void GuildProxy::clearData() {
  // `guild_id` is written only when the role has a record to write to; the guild itself is dropped
  // in either case by the reset below.
  if (role().record().present()) forgetGuild();
  guild_.reset();
}

void GuildProxy::getInfo() {
  call(
      "guild.getInfo", Value::record(),
      [this](const Reply& reply) {
        const Value& retval = reply.retval();
        // The guild comes first, but the lists below are replaced even when the reply has no
        // guild, so rows of a former guild do not linger.
        takeGuild(retval["info"], false);
        members_ = rowsOf<GuildMember>(retval["members"]);
        apply_ = applicationsOf(retval["apply"]);
        list_ = rowsOf<GuildListRow>(retval["list"]);
        // Tells a reply that brought no list from one whose list has no rows; list_ is empty in
        // both cases.
        hasList_ = retval["list"].present();
        bossStart_ = retval["boss"]["startStamp"].integer();
        dispatch(GuildGetInfoSuccess{guild_});
      },
      [this](const CallFailure& failure) {
        // Passing a failure handler means the refusal is shown from here; the event then lets the
        // screen react to the load that did not come.
        showRefusal(failure);
        dispatch(GuildGetInfoFailed{});
      });
}

// A quiet reload of guild, members and applications through the getInfo command. The guild list,
// hasList_ and bossStart_ keep their values, and a call made while one is under way is ignored.
void GuildProxy::refreshMembers() {
  if (refreshing_) return;
  refreshing_ = true;
  call(
      "guild.getInfo", Value::record(),
      [this](const Reply& reply) {
        refreshing_ = false;
        const Value& retval = reply.retval();
        // The title's text is the sign-in's; the record keeps it.
        std::string titleName = guild_ ? guild_->titleName : std::string();
        takeGuild(retval["info"], false);
        // The text was read before takeGuild replaced the record. If the player has lost the guild
        // meanwhile, there is no record to put it on.
        if (guild_) guild_->titleName = std::move(titleName);
        members_ = rowsOf<GuildMember>(retval["members"]);
        apply_ = applicationsOf(retval["apply"]);
        dispatch(GuildMembersRefreshed{});
      },
      [this](const CallFailure&) { refreshing_ = false; }, {.silent = true, .loading = false});
}

void GuildProxy::getList(const std::string& guildName) {
  call("guild.getList", {{"guild_name", guildName}}, [this](const Reply& reply) {
    list_ = rowsOf<GuildListRow>(reply.retval()["list"]);
    // Set even when the search finds nothing, since an empty answer is still a loaded list.
    hasList_ = true;
    dispatch(GuildGetListSuccess{list_});
  });
}

void GuildProxy::createGuild(const std::string& guildName, int icon) {
  // guild_ is not filled here; the new guild enters it with the next load that passes through
  // takeGuild.
  call("guild.create", {{"guild_name", guildName}, {"icon", icon}},
       [this](const Reply& reply) { dispatch(GuildCreateSuccess{reply.retval()}); });
}

void GuildProxy::apply(int64_t guildId, Node* sender) {
  call("guild.apply", {{"id", guildId}},
       [this](const Reply& reply) { dispatch(GuildApplySuccess{reply.retval()}); },
       {.sender = sender});
}

void GuildProxy::getApply(Node* sender) {
  call("guild.getApply", Value::record(),
       [this](const Reply& reply) {
         apply_ = applicationsOf(reply.retval()["list"]);
         dispatch(GuildApplyGetSuccess{reply.retval()});
       },
       {.sender = sender});
}

// Shares its command with agree: type 2 refuses and type 1 accepts.
void GuildProxy::reject(int64_t applicationId, Node* sender) {
  call("guild.apply_manage", {{"type", 2}, {"id", applicationId}},
       [this](const Reply& reply) {
         eraseFirst(apply_, reply.retval()["id"].integer(),
                    [](const PlayerSummary& row) { return row.id; });
         dispatch(GuildApplyRejectSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::agree(int64_t applicationId, Node* sender) {
  call("guild.apply_manage", {{"type", 1}, {"id", applicationId}},
       [this](const Reply& reply) {
         eraseFirst(apply_, reply.retval()["id"].integer(),
                    [](const PlayerSummary& row) { return row.id; });
         // The application goes in any case, but a member is added only when the reply carries the
         // `role` record.
         if (reply.retval()["role"].present()) {
           members_.push_back(GuildMember::fromValue(reply.retval()["role"]));
           // The guild's head count follows its members, so every screen counts the newcomer.
           if (guild_) ++guild_->number;
         }
         dispatch(GuildApplyAgreeSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::kick(int64_t playerGuid, Node* sender) {
  call("guild.kick", {{"playerguid", playerGuid}},
       [this](const Reply& reply) {
         const bool left = eraseFirst(members_, reply.retval()["d_guid"].integer(),
                                      [](const GuildMember& m) { return m.player.id; });
         // The count falls only if a row really went. From 10 members a kick gives 9; a second
         // reply for the same player finds no row and leaves 9.
         if (left && guild_) --guild_->number;
         dispatch(GuildKickSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::titleUp(int64_t playerGuid, Node* sender) {
  call("guild.titleUp", {{"playerguid", playerGuid}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // A title can change for someone whose row is not loaded; then only the event carries it.
         if (GuildMember* m = member(retval["d_guid"].integer()))
           m->title = retval["d_title"].toInt();
         // A promotion can change a second player's title as well. When the reply has both `guid`
         // and `title`, that row is updated too; checking both keeps a reply about one player from
         // touching another row.
         if (retval.has("guid") && retval.has("title")) {
           if (GuildMember* m = member(retval["guid"].integer()))
             m->title = retval["title"].toInt();
         }
         dispatch(GuildTitleUpSuccess{retval});
       },
       {.sender = sender});
}

void GuildProxy::titleDown(int64_t playerGuid, Node* sender) {
  call("guild.titleDown", {{"playerguid", playerGuid}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         if (GuildMember* m = member(retval["d_guid"].integer()))
           m->title = retval["d_title"].toInt();
         dispatch(GuildTitleDownSuccess{retval});
       },
       {.sender = sender});
}

void GuildProxy::modify(Node* sender, const std::string& notice1, const std::string& notice2,
                        std::optional<int64_t> level) {
  Value request{{"notice1", notice1}, {"notice2", notice2}};
  // Without a level the key is not sent, so the request speaks of the notices alone.
  if (level) request.set("level", *level);
  call("guild.modify", std::move(request),
       [this](const Reply& reply) {
         if (guild_) {
           // The notices are taken from the reply, so the record shows the text the server
           // returned even if it differs from what was typed.
           guild_->notice1 = reply.retval()["notice1"].text();
           guild_->notice2 = reply.retval()["notice2"].text();
         }
         dispatch(GuildModifySuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::setup(Node* sender, int64_t level) {
  call("guild.setup", {{"level", level}},
       [this](const Reply& reply) {
         // Sent as `level` but read back as `req_level`, the level required of applicants.
         if (guild_) guild_->reqLevel = reply.retval()["req_level"].integer();
         dispatch(GuildSetupSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::dismiss(Node* sender) {
  call("guild.dismiss", Value::record(),
       [this](const Reply& reply) {
         forgetGuild();
         dispatch(GuildDismissSuccess{reply.retval()});
       },
       {.sender = sender});
}

// Asks first; nothing is sent unless the player confirms.
void GuildProxy::quit(Node* sender) {
  // The alert can stay open longer than the screen, so the button is held weakly and looked up
  // again only when the answer comes.
  WeakNode<Node> button(sender);
  app().showAlert({.text = texts().msg("GUILD_EXIT_CONFIRM_TEXT"),
                   .callback =
                       [self = shared_from_this(), this, button](bool confirmed) {
                         if (confirmed) sendQuit(button.get());
                       },
                   .btnOk = {.title = texts().msg("GUILD_BUTTON_EXIT_TEXT")},
                   .btnClose = {.title = texts().msg("ALERT_BUTTON_TEXT_CANCEL")}});
}

void GuildProxy::sendQuit(Node* sender) {
  call("guild.quit", Value::record(),
       [this](const Reply& reply) {
         forgetGuild();
         // Quitting raises the same event as dismissing, so one listener handles both ways of
         // losing the guild. forgetGuild runs first, so it finds no guild left.
         dispatch(GuildDismissSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::talent_up(int talent, int way, Node* sender) {
  call("guild.talent_up", {{"idx", talent}, {"type", way}},
       [this](const Reply& reply) {
         // The guild may have been lost between request and reply; then the record is left alone
         // and the event still goes out.
         if (guild_) {
           guild_->talent = reply.retval()["talent"].text();
           guild_->talentExp = reply.retval()["talent_exp"].text();
           guild_->talentTimes = reply.retval()["talent_times"].integer();
         }
         dispatch(GuildTalentUpSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::skillUp(int skill, Node* sender) {
  call("guild.skillUp", {{"id", skill}},
       [this](const Reply& reply) { dispatch(GuildSkillUpSuccess{reply.retval()}); },
       {.sender = sender});
}

void GuildProxy::changeIcon(int icon, Node* sender) {
  call("guild.changeIcon", {{"icon", icon}},
       [this](const Reply& reply) {
         // A reply without a usable icon keeps the present one instead of falling to 0.
         if (guild_) guild_->icon = reply.retval()["icon"].toInt(guild_->icon);
         dispatch(GuildChangeIconSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::changeName(const std::string& name, Node* sender) {
  call("guild.changeName", {{"name", name}},
       [this](const Reply& reply) {
         if (guild_) guild_->guildName = reply.retval()["guild_name"].text();
         dispatch(GuildChangeNameSuccess{reply.retval()});
       },
       {.sender = sender});
}

void GuildProxy::getLog() {
  call("guild.getLog", Value::record(),
       [this](const Reply& reply) { dispatch(GuildGetLog{reply.retval()}); });
}

void GuildProxy::getBossInfo(int /*bossId*/) {
  // The request needs the guild's id, so without a guild nothing is sent and no event follows.
  if (!guild_) return;
  call("guild.getBossInfo", {{"bossId", kBossId}, {"guildId", guild_->id}},
       [this](const Reply& reply) { dispatch(GuildBossGetInfoSuccess{reply.retval()}); });
}

// kBossId is sent whatever number is passed, as in getBossInfo, but the guild id comes from the
// caller, so no loaded guild is needed.
void GuildProxy::bossFight(int /*bossId*/, int64_t guildId) {
  call("guild.bossFight", {{"bossId", kBossId}, {"guildId", guildId}},
       [this](const Reply& reply) { dispatch(GuildBossFightSuccess{reply.retval()}); });
}

}  // namespace hm
