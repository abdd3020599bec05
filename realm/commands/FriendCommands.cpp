// The friend family: the role's friends, shown with their current name, level and portrait.
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT r.guid, r.char_name, r.level, r.head, r.frame, r.power FROM friends f "
      "JOIN roles r ON r.guid = f.friend_guid WHERE f.guid = ? ORDER BY f.rowid");
  st.with(context.guid);
  return Outcome::reply(Value{{"list", replyRows(st, {{"d_playerguid"},
                                                      {"char_name", Column::Text},
                                                      {"level"},
                                                      {"head"},
                                                      {"frame"},
                                                      {"power"}})}});
}

}  // namespace

void addFriendCommands(RealmSetup& setup) {
  setup.schema.push_back({"friends_1",
                          "CREATE TABLE friends ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  friend_guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  PRIMARY KEY (guid, friend_guid));"});
  setup.commands.add({"friend.getList", Server::Realm, Access::SignedIn, getList});
}

}  // namespace hm::realm
