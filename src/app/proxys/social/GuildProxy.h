#pragma once
// The guild service: the player's guild with its members, applications and the guild list,
// and every command of the guild (founding, joining, officers' management, notices, talents,
// skills, the log and the guild boss). The sign-in load fills the shared instance, which the
// account information reads; the hub makes an instance of its own and hands it to every guild
// screen, so that they all hear each other's results. Events carry the reply, or the kept
// value where said.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ProxyBase.h"
#include "app/proxys/social/GuildRecord.h"

namespace hm {

class Node;

// The player's guild; none without one.
struct GuildInitSuccess {
  static constexpr const char* kName = "GUILD_INIT_SUCCESS";
  std::optional<GuildRecord> guild;
};
struct GuildGetInfoSuccess {
  static constexpr const char* kName = "GUILD_GET_INFO_SUCCESS";
  std::optional<GuildRecord> guild;
};
// The guild did not load (after the server link's tip or alert): a screen that waited for it
// to know what to show closes.
struct GuildGetInfoFailed {
  static constexpr const char* kName = "GUILD_GET_INFO_FAILED";
};
struct GuildGetListSuccess {
  static constexpr const char* kName = "GUILD_GET_LIST_SUCCESS";
  std::vector<GuildListRow> list;
};
// A quiet look at the guild while its screen is open: the record, members and applications
// as the realm now has them (other players join and leave meanwhile).
struct GuildMembersRefreshed {
  static constexpr const char* kName = "GUILD_MEMBERS_REFRESHED";
};
// The icon chosen in the picker before a guild is founded; the picker sends it, the lobby
// listens.
struct GuildChangeIconByCreate {
  static constexpr const char* kName = "GUILD_CHANGE_ICON_BY_CREATE";
  int icon = 0;
};

// The events that carry the reply itself.
#define HM_GUILD_REPLY_EVENT(Type, Name)       \
  struct Type {                                \
    static constexpr const char* kName = Name; \
    Value retval;                              \
  };
HM_GUILD_REPLY_EVENT(GuildCreateSuccess, "GUILD_CREATE_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildApplySuccess, "GUILD_APPLY_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildApplyGetSuccess, "GUILD_APPLY_GET_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildApplyRejectSuccess, "GUILD_APPLY_REJECT_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildApplyAgreeSuccess, "GUILD_APPLY_AGREE_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildKickSuccess, "GUILD_KICK_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildTitleUpSuccess, "GUILD_TITLE_UP_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildTitleDownSuccess, "GUILD_TITLE_DOWN_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildModifySuccess, "GUILD_MODIFY_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildSetupSuccess, "GUILD_SETUP_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildDismissSuccess, "GUILD_DISMISS_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildTalentUpSuccess, "GUILD_TALENT_UP_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildSkillUpSuccess, "GUILD_SKILL_UP_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildChangeIconSuccess, "GUILD_CHANGE_ICON_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildChangeNameSuccess, "GUILD_CHANGE_NAME_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildGetLog, "GUILD_GET_LOG")
HM_GUILD_REPLY_EVENT(GuildBossGetInfoSuccess, "GUILD_BOSS_GETINFO_SUCCESS")
HM_GUILD_REPLY_EVENT(GuildBossFightSuccess, "GUILD_BOSS_FIGHT_SUCCESS")
#undef HM_GUILD_REPLY_EVENT

class GuildProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "GuildProxy";
  // There is one guild boss, whatever id a caller names.
  static constexpr int kBossId = 1;

  void init() override;
  void clearData() override;
  void getInfo();
  // "guild.getInfo" without the loading layer or an alert; dispatches GuildMembersRefreshed
  // rather than GUILD_GET_INFO_SUCCESS, which opens screens. One at a time.
  void refreshMembers();
  void getList(const std::string& guildName = {});
  void createGuild(const std::string& guildName, int icon);
  void apply(int64_t guildId, Node* sender = nullptr);
  void getApply(Node* sender = nullptr);
  void reject(int64_t applicationId, Node* sender = nullptr);
  void agree(int64_t applicationId, Node* sender = nullptr);
  void kick(int64_t playerGuid, Node* sender = nullptr);
  void titleUp(int64_t playerGuid, Node* sender = nullptr);
  void titleDown(int64_t playerGuid, Node* sender = nullptr);
  // The notices dialog gives no join level, and then none is sent.
  void modify(Node* sender, const std::string& notice1, const std::string& notice2,
              std::optional<int64_t> level = std::nullopt);
  void setup(Node* sender, int64_t level);
  void dismiss(Node* sender = nullptr);
  // Asks first; only the confirmation sends.
  void quit(Node* sender = nullptr);
  void talent_up(int talent, int way, Node* sender = nullptr);
  void skillUp(int skill, Node* sender = nullptr);
  void changeIcon(int icon, Node* sender = nullptr);
  void changeName(const std::string& name, Node* sender = nullptr);
  void getLog();
  // Sent only while the player has a guild.
  void getBossInfo(int bossId = kBossId);
  void bossFight(int bossId, int64_t guildId);

  const std::optional<GuildRecord>& guild() const { return guild_; }
  const std::vector<GuildMember>& members() const { return members_; }
  const std::vector<PlayerSummary>& applications() const { return apply_; }
  const std::vector<GuildListRow>& list() const { return list_; }
  // False until a reply brought a guild list, even an empty one.
  bool hasList() const { return hasList_; }
  int64_t bossStart() const { return bossStart_; }

 private:
  void takeGuild(const Value& info, bool withTitleName);
  void forgetGuild();
  void sendQuit(Node* sender);
  GuildMember* member(int64_t playerGuid);

  std::optional<GuildRecord> guild_;
  std::vector<GuildMember> members_;
  std::vector<PlayerSummary> apply_;  // `id` is the application's id
  std::vector<GuildListRow> list_;
  bool hasList_ = false;
  bool refreshing_ = false;
  int64_t bossStart_ = 0;
};

}  // namespace hm
