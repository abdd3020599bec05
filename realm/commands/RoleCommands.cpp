// The role family of a realm server: signing a role in, creating one, and the small changes a
// player makes to how the role is shown (portrait, frame, name) and to its tutorial progress.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/DailyResets.h"
#include "realm/PlainText.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"
#include "realm/Sessions.h"
#include "realm/commands/Families.h"
#include "realm/commands/LineUpPower.h"
#include "realm/commands/OwnedHeroes.h"
#include "realm/commands/VipLevel.h"

namespace hm::realm {

namespace {

constexpr size_t kTroopSlots = 6;

// The tutorials whose completion is kept in the role's `nav` bits.
constexpr std::array kGuides{1, 2, 3, 4, 7, 8, 10};

// Names are shown to other players: printable, without blanks, of a bounded length. Names
// are trimmed first, as a stray blank typed at the end is no part of the name.
std::optional<Refusal> checkName(const CommandContext& context, std::string_view name) {
  if (name.empty()) return Refusal::RoleNameEmpty;
  if (!isPlainText(name)) return Refusal::RoleNameInvalid;
  const Value& rule = context.content().rules()["role_name"];
  const size_t length = isValidUtf8(name) ? codePointCount(name) : 0;
  if (length < static_cast<size_t>(rule["min"].integer(2)) ||
      length > static_cast<size_t>(rule["max"].integer(8))) {
    return Refusal::RoleNameInvalid;
  }
  size_t pos = 0;
  while (pos < name.size()) {
    const char32_t c = nextCodePoint(name, pos);
    const bool asciiSign = c < 0x80 && !(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') &&
                           !(c >= 'A' && c <= 'Z') && c != '_';
    if (asciiSign || (c >= 0x80 && c < 0xa0) || c == 0x3000 || c == 0xfffd) {
      return Refusal::RoleNameInvalid;
    }
  }
  return std::nullopt;
}

Outcome login(CommandContext& context) {
  const int64_t account = context.request["uid"].integer();
  const auto role = Roles(context.store).findOf(account, context.realm->id);
  if (!role) return Outcome::reply();  // no role on this realm yet: a success without `guid`
  Sessions(context.store, context.now()).signInRole(account, role->guid);
  context.guid = role->guid;
  context.services.resets.runDue(context, role->guid);
  return Outcome::reply(Roles(context.store).record(role->guid));
}

// The companions of the opening fight stay with the new lord, in both line-ups, at the level
// the team starts at (which caps every hero's), with the materials of the first stage-up that
// the tutorial teaches after the fifth stage, the skill points their levels earned, which the
// skill guide after the sixth spends, and all but one of the soul stones of the hero whose
// last stone the region's last stage pays, whom the summoning guide then calls.
void giveStartingParty(CommandContext& context, int64_t guid) {
  for (const Value& item : context.content().newRole()["items"].items()) {
    context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?)")
        .with(guid, item["id"].integer(), item["amount"].integer())
        .run();
  }
  std::vector<std::string> slots;
  for (const Value& hero : context.content().newRole()["heroes"].items()) {
    const int64_t heroId = hero["id"].integer();
    context.store
        .prepare(
            "INSERT OR IGNORE INTO heroes (guid, hero_id, level, star, skill_points) "
            "VALUES (?, ?, ?, ?, ?)")
        .with(guid, heroId, std::max<int64_t>(1, hero["level"].integer(1)),
              OwnedHeroes::joiningStar(context.content().heroes(), heroId),
              std::max<int64_t>(0, hero["skill_points"].integer(0)))
        .run();
    slots.push_back(std::to_string(heroId));
  }
  if (slots.empty()) return;
  slots.resize(kTroopSlots, "0");
  // Both line-ups: the arena's and the stages', so that the first stage shows who fights it.
  for (const int idx : {1, 2}) {
    context.store.prepare("INSERT OR REPLACE INTO troops (guid, idx, troop) VALUES (?, ?, ?)")
        .with(guid, idx, join(slots, " "))
        .run();
  }
}

Outcome createRole(CommandContext& context) {
  const int64_t account = context.request["uid"].integer();
  Roles roles(context.store);
  if (roles.findOf(account, context.realm->id)) return Outcome::refuse(Refusal::RoleExists);
  const std::string name(trim(context.request["name"].text()));
  if (auto refusal = checkName(context, name)) return Outcome::refuse(*refusal);
  if (roles.nameTaken(context.realm->id, name)) return Outcome::refuse(Refusal::RoleNameTaken);
  Value start = context.content().newRole()["role"];
  start.set("ap_stamp", context.now());
  const int64_t guid = roles.create(account, context.realm->id, name, start, context.now());
  giveStartingParty(context, guid);
  Sessions(context.store, context.now()).signInRole(account, guid);
  context.guid = guid;
  context.services.resets.runDue(context, guid);
  return Outcome::reply(roles.record(guid));
}

// The client says its line-up changed; the realm works the figure out again from its own
// records, whatever the request claims, and answers with it.
Outcome updatePower(CommandContext& context) {
  return Outcome::reply(Value{{"power", LineUpPower(context).refresh(context.guid)}});
}

// Whether the role owns a hero at the stage a hero's portrait asks for.
bool ownsHeroAtStage(CommandContext& context, int64_t heroId, int64_t stage) {
  auto st = context.store.prepare("SELECT stage FROM heroes WHERE guid = ? AND hero_id = ?");
  st.with(context.guid, heroId);
  return st.step() && st.integer(0) >= stage;
}

// Plain portraits are free; a hero's portrait opens once the hero reaches its stage.
Outcome updateHead(CommandContext& context) {
  const int64_t head = context.request["id"].integer();
  const Value& rules = context.content().rules();
  if (head < 1 || head > rules["head_count"].integer()) return Outcome::refuse(Refusal::HeadLocked);
  for (const Value& rule : rules["hero_heads"].items()) {
    if (rule["id"].integer() != head) continue;
    if (!ownsHeroAtStage(context, rule["hero"].integer(), rule["stage"].integer())) {
      return Outcome::refuse(Refusal::HeadLocked);
    }
  }
  Roles(context.store).setNumber(context.guid, "head", head);
  return Outcome::reply(Value{{"head", head}});
}

// Frames of the first group are free; the others open at a VIP level.
Outcome updateFrame(CommandContext& context) {
  const int64_t frame = context.request["id"].integer();
  Roles roles(context.store);
  for (const Value& rule : context.content().rules()["frames"].items()) {
    if (rule["id"].integer() != frame) continue;
    if (vipLevelFor(context, roles.number(context.guid, "vip_exp")) < rule["vip"].integer()) break;
    roles.setNumber(context.guid, "frame", frame);
    return Outcome::reply(Value{{"frame", frame}});
  }
  return Outcome::refuse(Refusal::FrameLocked);
}

// A rename costs the configuration's `change_name_req` diamonds.
Outcome updateName(CommandContext& context) {
  Roles roles(context.store);
  const std::string name(trim(context.request["str"].text()));
  if (auto refusal = checkName(context, name)) return Outcome::refuse(*refusal);
  if (roles.nameTaken(context.realm->id, name)) return Outcome::refuse(Refusal::RoleNameTaken);
  ResourceDelta delta(context);
  if (!delta.spendStone(context.config()["change_name_req"].integer(), "rename")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  roles.setText(context.guid, "char_name", name);
  Value reply{{"char_name", name}};
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome updateNav(CommandContext& context) {
  const int64_t guide = context.request["idx"].integer();
  if (std::find(kGuides.begin(), kGuides.end(), guide) == kGuides.end()) {
    return Outcome::refuse(Refusal::UnknownGuide);
  }
  Roles roles(context.store);
  const int64_t nav = roles.number(context.guid, "nav") | (int64_t{1} << (guide - 1));
  roles.setNumber(context.guid, "nav", nav);
  return Outcome::reply(Value{{"nav", nav}});
}

}  // namespace

void addRoleCommands(RealmSetup& setup) {
  setup.commands.add({"role.login", Server::Realm, Access::RealmEntered, login});
  setup.commands.add({"role.createRole", Server::Realm, Access::RealmEntered, createRole});
  setup.commands.addSignedIn({
      {"role.updatePower", updatePower},
      {"role.updateHead", updateHead},
      {"role.updateFrame", updateFrame},
      {"role.updateName", updateName},
      {"role.updateNav", updateNav},
  });
  // The purchase and draw counters of a day start again at midnight.
  setup.resets.add("role_daily_counters", 0, [](CommandContext& context, int64_t guid) {
    Roles roles(context.store);
    for (const char* field : {"buy_ap", "buy_gold", "equip_twisted"}) {
      roles.setNumber(guid, field, 0);
    }
    roles.setText(guid, "shop_refresh_times", "0 0 0 0");
    roles.setText(guid, "timedoor", "0 0");
  });
}

}  // namespace hm::realm
