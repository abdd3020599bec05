#pragma once
// The officers' member list: each member with level, power, title and last sign-in, and the
// kick, demote and promote buttons the player's own title allows on that member. The server
// decides every change; the list shows the titles its replies return.
#include <string>
#include <vector>

#include "app/proxys/social/GuildRecord.h"
#include "app/views/guild/GuildDialog.h"

namespace hm {

class TableView;

class GuildMemberListView : public GuildDialog {
 public:
  static constexpr const char* kClass = "GuildMemberListView";

  // Which buttons a member's row shows, by the player's own title and the member's.
  struct Actions {
    bool kick = false;
    bool demote = false;
    bool promote = false;
  };
  static Actions actionsFor(int own, int theirs);
  // "Just now", hours or days since `lastLogin`, by the server's now.
  std::string lastLoginText(int64_t lastLogin) const;

  void onCreate() override;
  size_t shownMembers() const { return shown_.size(); }

 protected:
  void onGuild() override;
  void refresh() override;

 private:
  void fillRow(Widget& row, const GuildMember& member);
  void confirmKick(const GuildMember& member, Widget* button);
  void retitle();

  TableView* table_ = nullptr;
  std::vector<GuildMember> shown_;
};

}  // namespace hm
