#include "realm/commands/LineUpPower.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "base/Value.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// The weights of the hero screens, so that the realm's figure is the one players see.
constexpr double kFactorSteps = 20;  // a star adds 4 twentieths to the growth, a stage one
constexpr double kStepsPerStar = 4;
constexpr double kHpPerPower = 24, kOtherPerPower = 3;
constexpr double kSkillPower = 24, kFatePower = 5, kGuildSkillPower = 2, kCarPower = 8;
constexpr double kPercent = 100, kRefinePercent = 10;  // a refine stage adds a tenth
constexpr int kFirstBase = 1, kLastBase = 4;
constexpr int kSkillSlots = 5, kFates = 3, kSlots = 6;
constexpr int kSuitPieces = 2;  // a suit pays from its second piece worn
constexpr int kSuitSteps = 3;

// Pairs of "id value" separated by commas ("1 120,3 15"); a pair that is not two numbers is
// skipped.
template <typename Each>
void eachAttribute(std::string_view list, Each each) {
  for (const std::string& entry : split(list, ',')) {
    const auto words = splitWords(entry);
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
      const Value id(words[i]);
      const Value value(words[i + 1]);
      if (id.isNumeric() && value.isNumeric()) each(id.toInt(), value.number());
    }
  }
}

double attributePower(int id, double value) {
  return value / (id == 1 ? kHpPerPower : kOtherPerPower);
}

// Rounds up what would be whole but for the last bits of a product.
double ceilOf(double value) {
  return std::ceil(value - 1e-6);
}

// A worn piece's share: its refined base values (one per attribute, the last one named
// counts) and its enchantments; and the suit it belongs to.
struct Piece {
  double power = 0;
  int suit = 0;
};

Piece piecePower(CommandContext& context, int64_t guid, int64_t piece) {
  auto st = context.store.prepare(
      "SELECT equip_id, equip_stage, equip_enchant FROM equips WHERE guid = ? AND id = ?");
  st.with(guid, piece);
  if (!st.step()) return {};
  const EquipRow* row =
      context.content().tables().equipment().equip(static_cast<int>(st.integer(0)));
  if (!row) return {};
  const auto stage = static_cast<double>(st.integer(1));
  std::map<int, double> values;
  eachAttribute(row->attribute, [&](int id, double value) {
    // Multiplied before dividing, so that 110% of 100 is 110 and not a hair above it.
    values[id] =
        std::ceil(stage > 0 ? value * (stage * kRefinePercent + kPercent) / kPercent : value);
  });
  Piece out{0, row->suit};
  for (const auto& [id, value] : values) {
    if (id >= kFirstBase && id <= kLastBase && value > 0) out.power += attributePower(id, value);
  }
  eachAttribute(st.text(2), [&](int, double value) { out.power += value; });
  return out;
}

// Two pieces of one suit pay its first bonus, three its second and the first, four its
// third and the two before.
double suitPower(CommandContext& context, const std::vector<int>& suits) {
  std::map<int, int> worn;
  for (int suit : suits) {
    if (suit > 0) ++worn[suit];
  }
  double power = 0;
  for (const auto& [suit, times] : worn) {
    const EquipSuitRow* row = context.content().tables().equipment().suit(suit);
    if (!row || times < kSuitPieces) continue;
    const std::array<const std::string*, kSuitSteps> effects{&row->effect1, &row->effect2,
                                                             &row->effect3};
    const int n = std::min(times - 1, kSuitSteps);
    for (int k = 0; k < n; ++k) {
      eachAttribute(*effects[static_cast<size_t>(k)],
                    [&](int id, double value) { power += attributePower(id, value); });
    }
  }
  return power;
}

// The four base attributes grown by level, star and stage.
double growthPower(const HeroRow& row, int64_t level, int64_t star, int64_t stage) {
  const double factor =
      kFactorSteps + static_cast<double>(star - 1) * kStepsPerStar + static_cast<double>(stage - 1);
  const auto levels = static_cast<double>(level - 1);
  const auto grown = [&](double base, double gain) {
    return (base + gain * levels) * factor / kFactorSteps;
  };
  return grown(row.getStr(), row.getStrUp()) + grown(row.getAgi(), row.getAgiUp()) +
         grown(row.getInt(), row.getIntUp()) + grown(row.getVit(), row.getVitUp());
}

}  // namespace

int64_t LineUpPower::of(int64_t guid) {
  auto troop = context_.store.prepare("SELECT troop FROM troops WHERE guid = ? AND idx = 1");
  troop.with(guid);
  const std::string line = troop.step() ? troop.text(0) : std::string();
  Roles roles(context_.store);
  double shared = 0;
  for (const std::string& level : splitWords(roles.text(guid, "guild_skill"))) {
    shared += kGuildSkillPower * Value(level).number();
  }
  shared += kCarPower * static_cast<double>(roles.number(guid, "car"));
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
    double power = growthPower(*row, st.integer(0), st.integer(1), st.integer(2));
    std::vector<int> suits;
    for (int e = 0; e < kSlots; ++e) {
      if (const int64_t piece = st.integer(11 + e); piece > 0) {
        const Piece worn = piecePower(context_, guid, piece);
        power += worn.power;
        suits.push_back(worn.suit);
      }
    }
    power += suitPower(context_, suits);
    for (int s = 0; s < kSkillSlots; ++s) {
      const auto level = static_cast<double>(st.integer(3 + s));
      if (row->slot(s)) power += kSkillPower * level * (level + 1);
    }
    for (int f = 0; f < kFates; ++f) {
      const int64_t level = st.integer(8 + f);
      if (level > 0) power += kFatePower * static_cast<double>(level);
    }
    total += static_cast<int64_t>(ceilOf(power + shared));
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
