#include "realm/commands/LineUpPower.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// The weights the hero screens use, so that the realm's figure matches the one players see.
constexpr double kFactorSteps = 20;  // a star adds 4 twentieths to the growth, a stage one
constexpr double kStepsPerStar = 4;
constexpr double kHpPerPower = 24, kOtherPerPower = 3;
constexpr double kSkillPower = 24, kFatePower = 5, kGuildSkillPower = 2, kCarPower = 8;
constexpr int64_t kRefinePercent = 10;  // a piece's refine stage adds a tenth of its base
constexpr int kFirstBase = 1, kLastBase = 4;

// Pairs of "id value" separated by commas ("1 120,3 15").
template <typename Each>
void eachAttribute(std::string_view list, Each each) {
  for (const std::string& entry : split(list, ',')) {
    const auto words = splitWords(entry);
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
      each(static_cast<int>(toInteger(words[i], 0)),
           static_cast<double>(toInteger(words[i + 1], 0)));
    }
  }
}

double piecePower(CommandContext& context, int64_t guid, int64_t piece) {
  auto st = context.store.prepare(
      "SELECT equip_id, equip_stage, equip_enchant FROM equips WHERE guid = ? AND id = ?");
  st.with(guid, piece);
  if (!st.step()) return 0;
  const EquipRow* row =
      context.content().tables().equipment().equip(static_cast<int>(st.integer(0)));
  if (!row) return 0;
  const int64_t stage = st.integer(1);
  double power = 0;
  eachAttribute(row->attribute, [&](int id, double value) {
    if (id < kFirstBase || id > kLastBase || value <= 0) return;
    const double refined =
        stage > 0 ? std::ceil(value * static_cast<double>(100 + stage * kRefinePercent) / 100)
                  : std::ceil(value);
    power += refined / (id == 1 ? kHpPerPower : kOtherPerPower);
  });
  eachAttribute(st.text(2), [&](int, double value) { power += value; });
  return power;
}

}  // namespace

int64_t LineUpPower::of(int64_t guid) {
  auto troop = context_.store.prepare("SELECT troop FROM troops WHERE guid = ? AND idx = 1");
  troop.with(guid);
  const std::string line = troop.step() ? troop.text(0) : std::string();
  Roles roles(context_.store);
  double shared = kCarPower * static_cast<double>(roles.number(guid, "car"));
  for (const std::string& level : splitWords(roles.text(guid, "guild_skill"))) {
    shared += kGuildSkillPower * static_cast<double>(toInteger(level, 0));
  }
  int64_t total = 0;
  for (const std::string& id : splitWords(line)) {
    const int64_t heroId = toInteger(id, 0);
    if (heroId == 0) continue;
    auto st = context_.store.prepare(
        "SELECT level, star, stage, mskill_level, skill1_level, skill2_level, skill3_level, "
        "skill4_level, fate1_level, fate2_level, fate3_level, equip1, equip2, equip3, equip4, "
        "equip5, equip6 FROM heroes WHERE guid = ? AND hero_id = ?");
    st.with(guid, heroId);
    const HeroRow* row = context_.content().heroes().hero(static_cast<int>(heroId));
    if (!st.step() || !row) continue;
    const double levels = static_cast<double>(st.integer(0) - 1);
    const double factor = kFactorSteps + static_cast<double>(st.integer(1) - 1) * kStepsPerStar +
                          static_cast<double>(st.integer(2) - 1);
    double power =
        (row->getStr() + row->getStrUp() * levels + row->getAgi() + row->getAgiUp() * levels +
         row->getInt() + row->getIntUp() * levels + row->getVit() + row->getVitUp() * levels) *
        factor / kFactorSteps;
    for (int s = 0; s < 5; ++s) {
      const double level = static_cast<double>(st.integer(3 + s));
      if (row->slot(s)) power += kSkillPower * level * (level + 1);
    }
    for (int f = 0; f < 3; ++f) power += kFatePower * static_cast<double>(st.integer(8 + f));
    for (int e = 0; e < 6; ++e) {
      if (const int64_t piece = st.integer(11 + e); piece > 0) {
        power += piecePower(context_, guid, piece);
      }
    }
    total += static_cast<int64_t>(std::ceil(power + shared));
  }
  return total;
}

int64_t LineUpPower::refresh(int64_t guid) {
  const int64_t power = of(guid);
  Roles(context_.store).setNumber(guid, "power", power);
  return power;
}

void LineUpPower::refreshEach(const std::string& guidQuery, int64_t param) {
  std::vector<int64_t> guids;
  auto st = context_.store.prepare(guidQuery);
  st.with(param);
  while (st.step()) guids.push_back(st.integer(0));
  for (int64_t guid : guids) refresh(guid);
}

}  // namespace hm::realm
