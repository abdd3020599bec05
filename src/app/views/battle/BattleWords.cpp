/*
 * Builds the words and numbers of a hit as nodes that stand still until someone moves them. A word
 * runs from picture name through stem() and word() to text and a colour, and floatWords() stacks
 * the results. An amount becomes a whole number that is drawn from a digit strip when its picture
 * exists and as an outlined label otherwise. Nothing is kept between calls, so the caller owns
 * what it gets, and it must expect null from floatWords(). animateNumber() comes last, because it
 * ends by removing the node.
 */
#include "app/views/battle/BattleWords.h"

#include <cmath>

#include "app/frame/TextTables.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/DigitNumber.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace hm {

namespace {

constexpr float kWordSpacing = 40;
constexpr Color kInk{46, 26, 16, 255};
constexpr Color kGood{132, 236, 96, 255};
constexpr Color kBad{255, 110, 90, 255};
constexpr Color kPlain{255, 246, 226, 255};
constexpr Color kCritical{255, 168, 46, 255};
constexpr Color kSkill{255, 226, 94, 255};
constexpr Color kHeal{126, 232, 96, 255};

// Strips the ending and the prefix independently, so a name lacking either still works:
// "lan_bt_text_12_up.png" gives "12_up", and "miss" stays "miss".
std::string stem(std::string_view image) {
  std::string name(image);
  if (name.ends_with(".png")) name.resize(name.size() - 4);
  constexpr std::string_view kPrefix = "lan_bt_text_";
  if (name.starts_with(kPrefix)) name = name.substr(kPrefix.size());
  return name;
}

// The anchor is the middle of the text's foot, so a position gives where the words stand, and
// labels of different lengths line up on one centre.
std::unique_ptr<Label> styled(std::string text, float size, Color colour, float outline) {
  auto label = std::make_unique<Label>(std::move(text), size, "Bold");
  label->setTextColor(colour);
  label->setOutline(kInk, outline);
  label->setShadow({0, 0, 0, 110}, {0, -2});
  label->setAnchor({0.5f, 0});
  return label;
}

}  // namespace

// Fixed names are tried first, then the attribute pattern. A name that fits neither gives an empty
// text, which floatWords() takes as "skip this one".
BattleWords::Word BattleWords::word(const TextTables& texts, std::string_view image) {
  const std::string name = stem(image);
  if (name == "miss") return {texts.tip("BATTLE_WORD_MISS"), false};
  if (name == "block") return {texts.tip("BATTLE_WORD_BLOCK"), true};
  if (name == "reduce") return {texts.tip("BATTLE_WORD_REDUCE"), true};
  if (name == "immune") return {texts.tip("BATTLE_WORD_IMMUNE"), true};
  // Accepts any tail after "add_angry". It has to come before the split below, which would read
  // "add" as an attribute id and drop the word.
  if (name.starts_with("add_angry")) return {texts.tip("BATTLE_WORD_ANGER"), true};
  // "<attribute id>_up" or "<attribute id>_down"
  const size_t cut = name.rfind('_');
  // The last underscore divides id from direction: "12_up" has cut 2, id "12" and way "up".
  // Without an underscore there is nothing to look up.
  if (cut == std::string::npos) return {};
  const std::string id = name.substr(0, cut);
  const std::string way = name.substr(cut + 1);
  const Value number = Value(id);
  if (!number.isNumeric() || (way != "up" && way != "down")) return {};
  const int attribute = number.toInt();
  // Attribute ids count from 1, so 0 and ids past the end of the list give no word instead of a
  // lookup outside it.
  if (attribute < 1 ||
      static_cast<size_t>(attribute) > texts.entry(TextTable::Tips, "HERO_ATTRIBUTE").size()) {
    return {};
  }
  const std::string label =
      texts.listItem(TextTable::Tips, "HERO_ATTRIBUTE", static_cast<size_t>(attribute));
  // The colour follows the direction alone: a rise of any attribute counts as good and a fall as
  // bad.
  const bool up = way == "up";
  return {texts.formatTip(up ? "BATTLE_WORD_UP" : "BATTLE_WORD_DOWN", {label}), up};
}

std::unique_ptr<Node> BattleWords::floatWords(const TextTables& texts,
                                              const std::vector<std::string>& images) {
  auto stack = std::make_unique<Node>();
  float y = 0;
  for (const std::string& image : images) {
    const Word w = word(texts, image);
    // y moves on only for words that are shown, so an unknown name leaves no gap: known, unknown,
    // known stand at 0 and 40.
    if (w.text.empty()) continue;
    auto label = styled(w.text, 22, w.good ? kGood : kBad, 2);
    label->setPosition({0, y});
    stack->addChild(std::move(label));
    y += kWordSpacing;
  }
  // Null rather than an empty node, so the caller must test the result before adding or animating
  // it.
  if (stack->childCount() == 0) return nullptr;
  return stack;
}

namespace {

// The baked digit strips, when there: damage, skill damage, critical damage and healing.
std::unique_ptr<Node> digitNumber(long long shown, HpNumber kind) {
  // The last branch has no test of its own: whatever is not one of the three damage kinds takes
  // the healing strip.
  const char* strip = kind == HpNumber::Damage           ? "images/battle/fonts/dec_hp.png"
                      : kind == HpNumber::SkillDamage    ? "images/battle/fonts/dec_hp_skill.png"
                      : kind == HpNumber::CriticalDamage ? "images/battle/fonts/dec_hp_crit.png"
                                                         : "images/battle/fonts/add_hp.png";
  // Null here sends number() on to its label styles.
  if (!DigitNumber::available(strip)) return nullptr;
  auto holder = std::make_unique<Node>();
  // The burst is an extra: without its picture the critical digits still show. Its order of -1
  // puts it behind them.
  if (kind == HpNumber::CriticalDamage && BattleArt::hasPicture("images/battle/crit.png")) {
    auto burst = std::make_unique<Sprite>("images/battle/crit.png");
    burst->setAnchor({0.5f, 0.5f});
    burst->setPosition({0, 14});
    burst->setScale(1.3f);
    holder->addChild(std::move(burst), -1);
  }
  auto digits = std::make_unique<DigitNumber>(strip, shown);
  // Read before the move below, after which `digits` no longer holds the node.
  const float width = digits->contentSize().width;
  holder->addChild(std::move(digits));
  // The digits are centred on 0, so -width / 2 is their left edge, and the plus is anchored by its
  // right side to end there. With a width of 60 it ends at -30; the digits stay centred as if it
  // were not there.
  if (kind == HpNumber::Heal) {
    auto plus = styled("+", 24, kHeal, 2);
    plus->setAnchor({1, 0});
    plus->setPosition({-width / 2, -2});
    holder->addChild(std::move(plus));
  }
  return holder;
}

}  // namespace

std::unique_ptr<Node> BattleWords::number(const TextTables& texts, double amount, HpNumber kind) {
  // Rounds to the nearest whole number but shows at least 1: 2.5 gives 3, while 0.3, 0 and
  // negative amounts give 1.
  const long long shown = std::max(1LL, std::llround(amount));
  if (auto digits = digitNumber(shown, kind)) return digits;
  auto holder = std::make_unique<Node>();
  switch (kind) {
    case HpNumber::Damage:
      holder->addChild(styled(std::to_string(shown), 24, kPlain, 2));
      break;
    case HpNumber::SkillDamage:
      holder->addChild(styled(std::to_string(shown), 28, kSkill, 2.5f));
      break;
    case HpNumber::CriticalDamage: {
      holder->addChild(styled(std::to_string(shown), 36, kCritical, 3));
      auto tag = styled(texts.tip("BATTLE_WORD_CRIT"), 18, Color{255, 236, 200, 255}, 2);
      tag->setPosition({0, 38});
      holder->addChild(std::move(tag));
      break;
    }
    case HpNumber::Heal:
      holder->addChild(styled("+" + std::to_string(shown), 24, kHeal, 2));
      break;
  }
  return holder;
}

// animateNumber() lifts by this same value, so a caller that reserves room for the rise should ask
// here and not repeat the figures.
float BattleWords::numberRise(HpNumber kind) {
  return kind == HpNumber::CriticalDamage ? 56.f : 44.f;
}

// The pop takes 0.08 + 0.06 seconds and the rise 0.7. The fade waits 0.45 and lasts 0.25, so it
// ends with the rise, and the node goes after about 0.84 seconds. Pointers to it must not be used
// beyond that.
void BattleWords::animateNumber(Node& number, HpNumber kind) {
  const bool big = kind == HpNumber::CriticalDamage;
  number.setScale(0.4f);
  number.runAction(sequence(
      easeOut(scaleTo(0.08, big ? 1.45f : 1.2f), 2), scaleTo(0.06, 1),
      spawn(easeOut(moveBy(0.7, {0, numberRise(kind)}), 2), sequence(delay(0.45), fadeOut(0.25))),
      removeSelf()));
}

// Here `key` is a key of the text table, not a picture name as word() takes.
std::unique_ptr<Node> BattleWords::statusWord(const TextTables& texts, std::string_view key) {
  return styled(texts.tip(key), 18, Color{214, 170, 255, 255}, 2);
}

}  // namespace hm
