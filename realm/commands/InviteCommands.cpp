// The invitation family: every role's own invitation code, handed out on first request and
// kept in the role record, and binding another player's code once, which pays both sides the
// same gift, the newcomer at once and the inviter by mail. A role can bind neither its own
// code nor a code of another realm.
#include <string>

#include "base/Format.h"
#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/RealmTexts.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Mailbox.h"
#include "realm/commands/Payout.h"

namespace hm::realm {

namespace {

constexpr int kCodeLength = 8;
// Letters and digits that cannot be mistaken for each other when read aloud or typed.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// What binding a friend's code pays each side: 100 diamonds and 20000 gold.
constexpr std::string_view kBindingGift = "3 2 100,3 1 20000";

bool codeTaken(CommandContext& context, const std::string& code) {
  auto st = context.store.prepare("SELECT 1 FROM roles WHERE invite_code = ?");
  st.with(code);
  return st.step();
}

std::string newCode(CommandContext& context) {
  std::string code;
  do {
    code.clear();
    for (int i = 0; i < kCodeLength; ++i) {
      code += kCodeLetters[static_cast<size_t>(
          context.random.between(0, static_cast<int64_t>(kCodeLetters.size()) - 1))];
    }
  } while (codeTaken(context, code));
  return code;
}

bool bound(CommandContext& context) {
  auto st = context.store.prepare("SELECT 1 FROM invite_bindings WHERE guid = ?");
  st.with(context.guid);
  return st.step();
}

Outcome getInvite(CommandContext& context) {
  Roles roles(context.store);
  std::string code = roles.text(context.guid, "invite_code");
  if (code.empty()) {
    code = newCode(context);
    roles.setText(context.guid, "invite_code", code);
  }
  return Outcome::reply(Value{{"invite_code", code}});
}

// Only lets the binding dialog open: a role that has bound a code is told so here.
Outcome getBinding(CommandContext& context) {
  if (bound(context)) return Outcome::refuse(Refusal::InviteBound);
  return Outcome::reply();
}

Outcome binding(CommandContext& context) {
  if (bound(context)) return Outcome::refuse(Refusal::InviteBound);
  std::string code(trim(context.request["code"].text()));
  for (char& letter : code)
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (code.empty()) return Outcome::refuse(Refusal::UnknownInviteCode);
  auto st = context.store.prepare("SELECT guid FROM roles WHERE invite_code = ? AND realm_id = ?");
  st.with(code, context.realm->id);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownInviteCode);
  const int64_t inviter = st.integer(0);
  if (inviter == context.guid) return Outcome::refuse(Refusal::OwnInviteCode);
  context.store.prepare("INSERT INTO invite_bindings (guid, inviter, stamp) VALUES (?, ?, ?)")
      .with(context.guid, inviter, context.now())
      .run();
  Payout payout(context);
  payout.pay(kBindingGift, 1, "invite");
  postLetter(context, inviter,
             {.title = "INVITE_REWARD_TITLE",
              .text = "INVITE_REWARD_TEXT",
              .sender = "INVITE_SENDER",
              .args = {Value(Roles(context.store).text(context.guid, "char_name"))},
              .reward = std::string(kBindingGift)});
  return payout.reply(Value::record());
}

}  // namespace

void addInviteCommands(RealmSetup& setup) {
  setup.schema.push_back({"invite_bindings_1",
                          "CREATE TABLE invite_bindings ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  inviter INTEGER NOT NULL, stamp INTEGER NOT NULL);"});
  setup.commands.addSignedIn({
      {"invite.getInvite", getInvite},
      {"invite.getBinding", getBinding},
      {"invite.binding", binding},
  });
}

}  // namespace hm::realm
