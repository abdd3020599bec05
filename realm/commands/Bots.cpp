#include "realm/commands/Bots.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/Strings.h"

#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Store.h"
#include "realm/commands/OwnedHeroes.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// A blank is never allowed in a user name, so no player can ever take a bot's account.
std::string botAccountName(int64_t realm, int index) {
  return "bot " + std::to_string(realm) + " " + std::to_string(index);
}

// Levels from a newcomer's to a veteran's, a few heroes each, stronger with the level.
constexpr int kLevels[Bots::kCount] = {6, 9, 12, 15, 18, 21, 24, 27, 30, 34, 38, 42};
constexpr int kHeroPool[] = {1, 2, 3, 4, 6, 8, 11, 12, 13, 5, 7, 9, 10, 14, 15, 16};

}  // namespace

Bots::Bots(CommandContext& context) : context_(context) {}

std::vector<int64_t> Bots::ensure() {
  const int64_t realm = context_.realm ? context_.realm->id : 1;
  std::vector<int64_t> guids;
  for (int i = 0; i < kCount; ++i) {
    auto st = context_.store.prepare(
        "SELECT r.guid FROM roles r JOIN accounts a ON a.id = r.account_id "
        "WHERE a.username = ? AND r.realm_id = ?");
    st.with(botAccountName(realm, i), realm);
    guids.push_back(st.step() ? st.integer(0) : makeBot(i, realm));
  }
  giveRenown(realm);
  return guids;
}

// A player earns renown from the society's missions, opened at its level: a few missions for
// every level past it, each worth what an average mission pays. A bot that has none yet (a new
// one, or one of a save made before bots had any) gets what a player of its level would have;
// renown already there is kept.
void Bots::giveRenown(int64_t realm) {
  const auto& missions = context_.content().tables().quests().missions();
  int64_t total = 0;
  for (const MissionRow& mission : missions) total += mission.prestige;
  const int64_t average = missions.empty() ? 0 : total / static_cast<int64_t>(missions.size());
  const int64_t opens = context_.config()["open_level_limit_new"]["l_society"].integer();
  context_.store
      .prepare(
          "INSERT OR IGNORE INTO role_society (guid, prestige3) "
          "SELECT r.guid, MAX(0, r.level - ? + 1) * ? * ? FROM roles r "
          "JOIN accounts a ON a.id = r.account_id WHERE a.platform = 'bot' AND r.realm_id = ?")
      .with(opens, kMissionsPerLevel, average, realm)
      .run();
}

bool Bots::isBot(int64_t guid) {
  auto st = context_.store.prepare(
      "SELECT 1 FROM roles r JOIN accounts a ON a.id = r.account_id "
      "WHERE r.guid = ? AND a.platform = 'bot'");
  st.with(guid);
  return st.step();
}

int64_t Bots::makeBot(int index, int64_t realm) {
  context_.store
      .prepare(
          "INSERT INTO accounts (username, password_hash, platform, created) "
          "VALUES (?, '!', 'bot', ?)")
      .with(botAccountName(realm, index), context_.now())
      .run();
  const int64_t account = context_.store.lastInsertId();
  Roles roles(context_.store);
  const auto& profile = context_.content().tables().profile();
  std::string name;
  for (int attempt = 0; name.empty() || roles.nameTaken(realm, name); ++attempt) {
    name = profile.composeName(context_.random.between(1, 1'000'000'000));
    if (attempt > 20) name = profile.composeName(attempt) + std::to_string(index);
  }
  const int level = kLevels[index];
  const int heroes = 3 + index / 3;
  // Those who may climb the tower have climbed a few floors, three for every four levels
  // past its opening: the tower's board has rivals, and the veteran's twelve still lead it.
  const int64_t towerFrom = context_.config()["open_level_limit_new"]["l_tower"].integer();
  const int64_t floors = level >= towerFrom ? 1 + (level - towerFrom) * 3 / 4 : 0;
  const Value start{{"level", level}, {"gold", 1000 * level}, {"head", 1 + index % 9},
                    {"frame", 1},     {"power", 0},           {"tower", floors}};
  const int64_t guid = roles.create(account, realm, name, start, context_.now());
  int64_t power = 0;
  std::vector<std::string> troop(6, "0");
  for (int h = 0; h < heroes; ++h) {
    const int heroId = kHeroPool[(index * 5 + h * 3) % std::size(kHeroPool)];
    const int heroLevel = std::max(1, level - h);
    const int stage = 1 + level / 10;
    context_.store
        .prepare(
            "INSERT OR IGNORE INTO heroes (guid, hero_id, level, star, stage) "
            "VALUES (?, ?, ?, ?, ?)")
        .with(guid, heroId, heroLevel,
              std::max<int64_t>(OwnedHeroes::joiningStar(context_.content().heroes(), heroId),
                                1 + level / 15),
              stage)
        .run();
    power += heroLevel * 35 + stage * 120;
    troop[static_cast<size_t>(h)] = std::to_string(heroId);
  }
  roles.setNumber(guid, "power", power);
  for (int idx : {1, 2}) {
    context_.store.prepare("INSERT OR REPLACE INTO troops (guid, idx, troop) VALUES (?, ?, ?)")
        .with(guid, idx, join(troop, " "))
        .run();
  }
  return guid;
}

}  // namespace hm::realm
