/*
 * Fills a realm's store with ready-made accounts and roles. Both public functions do their writing
 * inside a single Realm::transact call and fill a result struct from within the callback, so the
 * struct is complete once transact has returned. The veteran role is built in layers: account
 * first, then the role row, whose guid the hero, equipment, item, troop and mail rows all carry.
 * Most of those rows go in through plain SQL, so a change to one of these tables has to be
 * followed here.
 */
#include "realm/RealmSaves.h"

#include <algorithm>

#include "realm/Accounts.h"
#include "realm/Realm.h"
#include "realm/Roles.h"
#include "realm/commands/OwnedHeroes.h"

namespace hm::realm {

namespace {

// Every tutorial of the role's `nav` bits done.
constexpr int64_t kAllGuidesDone = 719;

// An empty result from create is taken to mean that the username exists, and the throw leaves the
// transact callback before anything else is written. The result keeps the password as given,
// because the caller signs in with it.
SavedAccount createAccount(CommandContext& context, const std::string& username,
                           const std::string& password) {
  auto account = Accounts(context.store)
                     .create(username, password, "local", context.services.hashCost, context.now());
  if (!account) throw StoreError("prepared save: account " + username + " exists");
  return {account->id, username, password};
}

void giveHeroes(CommandContext& context, int64_t guid) {
  const struct {
    // The star listed here is a floor, not the final value: hero 5 is listed with 1, but is stored
    // with 2 if its joining star is 2.
    int heroId, level, star, stage;
  } heroes[] = {{1, 30, 3, 5}, {2, 28, 2, 4}, {3, 26, 2, 3}, {5, 24, 1, 2}};
  for (const auto& hero : heroes) {
    context.store
        .prepare(
            "INSERT INTO heroes (guid, hero_id, level, star, stage, skill_points, "
            "skill1_level) VALUES (?, ?, ?, ?, ?, 3, 1)")
        .with(guid, hero.heroId, hero.level,
              std::max<int64_t>(hero.star,
                                OwnedHeroes::joiningStar(context.content().heroes(), hero.heroId)),
              hero.stage)
        .run();
  }
}

// Six pieces, the first three worn by hero 1.
void giveEquipment(CommandContext& context, int64_t guid) {
  // The stage is equipId % 3, so pieces 1 to 6 get stages 1, 2, 0, 1, 2, 0 and both staged and
  // plain pieces occur.
  for (int equipId = 1; equipId <= 6; ++equipId) {
    context.store
        .prepare(
            "INSERT INTO equips (guid, equip_id, equip_stage, equip_enchant, equip_hero) "
            "VALUES (?, ?, ?, ?, ?)")
        .with(guid, equipId, equipId % 3, equipId == 2 ? "33 12" : "", equipId <= 3 ? 1 : 0)
        .run();
    const int64_t piece = context.store.lastInsertId();
    // Wearing is recorded on both sides: equip_hero on the piece, and the piece's row id in the
    // hero's equip1 to equip3. The hero row must exist already, or this UPDATE matches nothing.
    if (equipId <= 3) {
      context.store
          .prepare("UPDATE heroes SET equip" + std::to_string(equipId) +
                   " = ? WHERE guid = ? AND hero_id = 1")
          .with(piece, guid)
          .run();
    }
  }
}

void giveItemsAndTroops(CommandContext& context, int64_t guid) {
  const struct { int item, amount; } items[] = {{1001, 12}, {1011, 5}, {2001, 40}, {2003, 8}};
  for (const auto& item : items) {
    context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?)")
        .with(guid, item.item, item.amount)
        .run();
  }
  // Both line-ups name only heroes that giveHeroes inserts, with zeros filling up the six places.
  context.store.prepare("INSERT INTO troops (guid, idx, troop) VALUES (?, 1, '1 2 3 5 0 0')")
      .with(guid)
      .run();
  context.store.prepare("INSERT INTO troops (guid, idx, troop) VALUES (?, 2, '2 1 3 0 0 0')")
      .with(guid)
      .run();
}

}  // namespace

SavedAccount RealmSaves::newAccount(Realm& realm, const std::string& username,
                                    const std::string& password) {
  SavedAccount saved;
  realm.transact(
      [&](CommandContext& context) { saved = createAccount(context, username, password); });
  return saved;
}

SavedRole RealmSaves::veteran(Realm& realm, const std::string& username,
                              const std::string& password) {
  SavedRole saved;
  realm.transact([&](CommandContext& context) {
    saved.account = createAccount(context, username, password);
    // Needs at least one realm in the content, since front() of an empty list is undefined.
    saved.realm = realm.content().realms().front().id;
    saved.name = "老练的领主";
    Value start = context.content().newRole()["role"];
    const Value played{{"level", 25},
                       {"exp", 120},
                       {"gold", 486000},
                       {"stone", 2380},
                       {"honor", 640},
                       {"vip_exp", 220},
                       {"action_point", 85},
                       {"ap_stamp", context.now()},
                       {"nav", kAllGuidesDone},
                       // Signed in today: the hub does not bring up the month calendar.
                       {"sign", "1 0 " + std::to_string(context.now())},
                       {"head", 3},
                       {"tower", 12}};
    // Fields that `played` does not name keep the values of a new role.
    for (const auto& [field, value] : played.fields()) start.set(field, value);
    Roles roles(context.store);
    // Registered 30 days ago, which is 2,592,000 seconds before now.
    saved.guid = roles.create(saved.account.account, saved.realm, saved.name, start,
                              context.now() - int64_t{30} * 24 * 3600);
    Accounts(context.store).setLastRealm(saved.account.account, saved.realm);
    giveHeroes(context, saved.guid);
    giveEquipment(context, saved.guid);
    giveItemsAndTroops(context, saved.guid);
    context.store
        .prepare(
            "INSERT INTO mails (guid, title, content, sender, stamp, reward) "
            "VALUES (?, ?, ?, ?, ?, ?)")
        .with(saved.guid, "冒险补给", "领主大人，这是王国送来的补给，请查收。", "王国信使",
              "2027-01-05 10:00:00", "3 1 5000,1 1001 2")
        .run();
  });
  return saved;
}

}  // namespace hm::realm
