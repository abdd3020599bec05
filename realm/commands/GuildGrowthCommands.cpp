// The guild's growth: the five talents every member raises by donating gold or diamonds (a
// few donations a day, each paying guild coins, more from VIP 10 on), and the guild skills each
// member buys with those coins once the guild's talents allow. A skill level adds to every hero's
// power.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/GuildRecords.h"
#include "realm/commands/Payout.h"
#include "realm/commands/VipLevel.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// From VIP 10 on, a donation pays a tenth more guild coins for each VIP level from 9.
constexpr int64_t kVipBonusFrom = 10;
constexpr int64_t kVipBonusPercentPerLevel = 10;

// The division comes last and rounds down. VIP 12 gives 100 + (12 - 10 + 1) * 10 = 130 percent, so
// 55 coins become 71; at VIP 9 the 55 stay as they are.
int64_t donatedCoins(const CommandContext& context, int64_t coins) {
  const int64_t vip = vipLevelOf(context);
  if (vip < kVipBonusFrom) return coins;
  return coins * (100 + (vip - kVipBonusFrom + 1) * kVipBonusPercentPerLevel) / 100;
}

// One donation to a talent: gold or diamonds for talent experience and guild coins.
Outcome talentUp(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  const int64_t talent = context.request["idx"].integer();
  const int64_t way = context.request["type"].integer();
  const Value& donation = context.config()["guild_talent_req"][static_cast<size_t>(way - 1)];
  // Both numbers count from 1 and become vector or row indices below, so the bounds must hold
  // before `levels[t]` is touched. Way 1 pays gold, way 2 diamonds.
  if (talent < 1 || talent > GuildRecords::kTalents || (way != 1 && way != 2)) {
    return Outcome::refuse(Refusal::BadDonation);
  }
  if (guilds.donationsToday() >= context.config()["talent_times"].integer()) {
    return Outcome::refuse(Refusal::DonationsUsed);
  }
  auto st = context.store.prepare("SELECT talent, talent_exp FROM guilds WHERE id = ?");
  st.with(mine->guild);
  st.step();
  // Both columns hold one number for each talent as blank-separated text. The parsed vectors stay
  // index-aligned, so `t` picks the level and the experience of the same talent.
  auto levels = GuildRecords::levels(st.text(0));
  auto exps = GuildRecords::levels(st.text(1));
  const auto& tables = context.content().tables().guild();
  const auto t = static_cast<size_t>(talent - 1);
  const GuildTalentRow* row = tables.talent(static_cast<int>(talent), static_cast<int>(levels[t]));
  // The row of the current level holds the experience needed to leave it; no row, or a need of
  // zero, marks the top. Refusing here, before the payment, keeps a member from paying for a
  // finished talent.
  if (!row || row->exp <= 0) return Outcome::refuse(Refusal::TalentAtTop);
  Payout payout(context);
  // Paying is the last step that can refuse. The guild's talents, the day's count and the coins
  // change only below it.
  const bool paid = way == 1 ? payout.delta().spendGold(donation["req"].integer())
                             : payout.delta().spendStone(donation["req"].integer(), "guild");
  if (!paid) return Outcome::refuse(way == 1 ? Refusal::NotEnoughGold : Refusal::NotEnoughStone);
  exps[t] += donation["exp"].integer();
  // One donation may pass several levels, and the rest carries over. With 90 stored, 50 donated
  // and a need of 100, the level rises by one and 40 remain to be held against the next row's
  // need. The row must be fetched again after each step, or the old need would be charged twice.
  while (row && row->exp > 0 && exps[t] >= row->exp) {
    exps[t] -= row->exp;
    ++levels[t];
    row = tables.talent(static_cast<int>(talent), static_cast<int>(levels[t]));
  }
  // Experience left over at the top has no level to go to and is dropped.
  if (!row || row->exp <= 0) exps[t] = 0;
  context.store.prepare("UPDATE guilds SET talent = ?, talent_exp = ? WHERE id = ?")
      .with(joinIntegers(levels), joinIntegers(exps), mine->guild)
      .run();
  context.store.prepare("UPDATE guild_members SET talent_times = talent_times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  payout.delta().addItem(GuildRecords::kGuildCoin,
                         donatedCoins(context, donation["amount"].integer()));
  guilds.log(mine->guild, GuildLogKind::Donated,
             Roles(context.store).text(context.guid, "char_name"));
  // The count is read again from the store, so the client gets it with this donation included.
  return payout.reply(Value{{"talent", joinIntegers(levels)},
                            {"talent_exp", joinIntegers(exps)},
                            {"talent_times", guilds.donationsToday()}});
}

// A guild skill's next level, for its price in guild coins, once the guild's talent allows.
Outcome skillUp(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  const auto& tables = context.content().tables().guild();
  const int64_t skill = context.request["id"].integer();
  if (skill < 1 || skill > static_cast<int64_t>(tables.skills().size())) {
    return Outcome::refuse(Refusal::BadDonation);
  }
  Roles roles(context.store);
  auto skills = GuildRecords::levels(roles.text(context.guid, "guild_skill"));
  skills.resize(std::max(skills.size(), tables.skills().size()), 0);
  const auto s = static_cast<size_t>(skill - 1);
  const GuildSkillRow* row = tables.skill(static_cast<int>(skill), static_cast<int>(skills[s]));
  // The price and the condition stand on the row of the current level, but the following row must
  // exist too, or coins would buy a level the table doesn't have.
  if (!row || !tables.skill(static_cast<int>(skill), static_cast<int>(skills[s] + 1))) {
    return Outcome::refuse(Refusal::SkillAtTop);
  }
  auto talents = context.store.prepare("SELECT talent FROM guilds WHERE id = ?");
  talents.with(mine->guild);
  talents.step();
  const auto levels = GuildRecords::levels(talents.text(0));
  // A condition is two words, the talent and its least level: "2 10" refuses while talent 2 is at
  // 9 and passes at 10. With another number of words `t` becomes 0 and no talent is asked for.
  const auto need = splitWords(row->condition);
  const auto t = need.size() == 2 ? toInteger(need[0], 0) : 0;
  if (t >= 1 && t <= GuildRecords::kTalents &&
      levels[static_cast<size_t>(t - 1)] < toInteger(need[1], 0)) {
    return Outcome::refuse(Refusal::TalentTooLow);
  }
  Payout payout(context);
  // The row's `exp` is the price in guild coins. The level goes up only after it is paid.
  if (!payout.delta().spendItem(GuildRecords::kGuildCoin, row->exp)) {
    return Outcome::refuse(Refusal::NotEnoughItems);
  }
  ++skills[s];
  roles.setText(context.guid, "guild_skill", joinIntegers(skills));
  return payout.reply(Value{{"id", skill}, {"guild_skill", joinIntegers(skills)}});
}

// Registered below for hour 0. The count lives on the membership row, so for a role outside a
// guild the update matches nothing.
void renewDonations(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE guild_members SET talent_times = 0 WHERE guid = ?")
      .with(guid)
      .run();
}

}  // namespace

void addGuildGrowthCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"guild.talent_up", talentUp},
      {"guild.skillUp", skillUp},
  });
  setup.resets.add("guild_donations", 0, renewDonations);
}

}  // namespace hm::realm
