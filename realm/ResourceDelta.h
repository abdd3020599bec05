#pragma once
// The resource changes of one command: each change is written to the store at once and noted,
// and `writeInto` puts the notes into the reply in the fields the client applies (`inc_gold`,
// `dec_item`, `inc_equip`, …). A spend that the role cannot afford, or of less than nothing,
// changes nothing and answers false, so that the handler can refuse and the transaction rolls
// back.
//
//   ResourceDelta delta(context);
//   if (!delta.spendStone(price, "inn")) return Outcome::refuse(Refusal::NotEnoughStone);
//   delta.addItem(2003, 1);
//   Value reply = Value::record();
//   delta.writeInto(reply);
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

class ResourceDelta {
 public:
  explicit ResourceDelta(CommandContext& context);

  void addGold(int64_t amount);
  bool spendGold(int64_t amount);
  // `reason` is what the client reports to analytics ("stoneType", "purchaseType").
  void addStone(int64_t amount, std::string_view reason);
  bool spendStone(int64_t amount, std::string_view purpose);
  void addHonor(int64_t amount);
  bool spendHonor(int64_t amount);
  void addPrestige(int64_t amount);

  // Items shown as gains; `fromHero` names the hero the gain stands for (a hero owned twice).
  void addItem(int64_t itemId, int64_t amount, int64_t fromHero = 0);
  // Items added without a gain entry.
  void addItemQuietly(int64_t itemId, int64_t amount);
  bool spendItem(int64_t itemId, int64_t amount);
  int64_t itemAmount(int64_t itemId);

  // A new piece of equipment; its piece id.
  int64_t addEquip(int64_t equipId, std::string_view enchant = "", int64_t stage = 0);
  // Removes a piece the role owns; false when it owns no such piece.
  bool removeEquip(int64_t pieceId);
  // A new hero; false (and nothing written) when the role owns that hero already.
  bool addHero(int64_t heroId, int64_t level = 1);

  // New action points and their stamp.
  void setActionPoints(int64_t points, int64_t stamp);

  bool empty() const;
  void writeInto(Value& reply) const;

  // Where the gains noted so far end; `writeGainsSince` puts the item, equipment and hero
  // gains noted after it into a record, in the fields of the reply (one sweep pass's loot).
  struct GainMark {
    size_t items = 0, extras = 0, equips = 0, heroes = 0;
  };
  GainMark gainMark() const;
  void writeGainsSince(const GainMark& mark, Value& record) const;

 private:
  bool spend(std::string_view field, int64_t amount, int64_t& spent);

  CommandContext& context_;
  int64_t incGold_ = 0, decGold_ = 0, incStone_ = 0, decStone_ = 0;
  int64_t incHonor_ = 0, decHonor_ = 0, incPrestige_ = 0;
  std::string stoneType_, purchaseType_;
  std::vector<std::string> incItem_, incItemExtra_, decItem_, incEquip_, decEquip_, incHero_;
  Value actionPoints_;
};

}  // namespace hm::realm
