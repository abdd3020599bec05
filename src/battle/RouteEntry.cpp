/*
 * Turns route entries into lists of plain values and back. A list starts with the kind's code and
 * the frame, and the items after them depend on the kind, so fromValue and toValue must agree on
 * their order. Reading checks outside data: numbers are clamped to a range that fits an int, a bad
 * required item gives an error, and optional ones stay empty. A whole route is read or written by
 * running its entries through these two methods in order.
 */
#include "battle/RouteEntry.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleRecord.h"

namespace hm {
namespace {

// Guards the cast to RouteKind in fromValue: a code outside these, 3 included, becomes Unknown.
bool isKnown(int code) {
  return (code >= 1 && code <= 19 && code != 3);
}

// Record numbers may arrive as text; anything that does not read as a number is a fault.
bool number(const Value& item, double& out) {
  if (!item.isNumeric()) return false;
  out = item.number();
  // On failure out may already hold the unusable number, so callers must not read it after false.
  if (!std::isfinite(out)) return false;
  out = std::clamp(out, -1e9, 1e9);  // no later product of two leaves the doubles
  return true;
}

// A whole number from outside, kept within what the engine counts in; non-numbers are 0.
int whole(double v) {
  // Must come before the cast, because converting a NaN or an infinity to int is undefined. The
  // cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// The forgiving counterpart of number: a value that is not finite becomes 0 instead of an error.
double finite(const Value& item) {
  const double v = item.number();
  return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0;
}

// Both numbers are required here, while the unit reference inside a hit or a buff is read without
// an error.
Result<UnitRef> unitRef(const Value& item) {
  double index = 0;
  double side = 0;
  if (!item.isList() || !number(item[0], index) || !number(item[1], side)) {
    return fail("expected a unit reference [index, side], got " + describe(item));
  }
  return UnitRef{whole(index), whole(side)};
}

Value refValue(const UnitRef& ref) {
  return Value(ValueList{Value(ref.index), Value(ref.side)});
}

// A flag item: true, or a number above 0 (1 on the wire).
bool flagOf(const Value& item) {
  return item.isBool() ? item.boolean() : item.number() > 0;
}

}  // namespace

// Sets the code along with the kind, because toValue picks the items by kind but writes the code.
// Setting kind alone would leave the two at odds.
RouteEntry RouteEntry::of(RouteKind kind) {
  RouteEntry entry;
  entry.kind = kind;
  entry.code = static_cast<int>(kind);
  return entry;
}

Result<RouteEntry> RouteEntry::fromValue(const Value& item) {
  RouteEntry e;
  double kind = 0;
  double frame = 0;
  if (!item.isList() || !number(item[0], kind) || !number(item[1], frame)) {
    return fail("expected [kind, frame, ...], got " + describe(item));
  }
  e.code = whole(kind);
  e.frame = whole(frame);
  // An unknown entry keeps its number in code, so toValue can still write its code and frame,
  // though not its further items.
  e.kind = isKnown(e.code) ? static_cast<RouteKind>(e.code) : RouteKind::Unknown;
  auto num = [&](size_t i, double& out) -> Status {
    if (!number(item[i], out)) {
      // Items are counted from 1 in messages, so a failure at index 2 is reported as item 3.
      return fail("kind " + std::to_string(e.code) + ", item " + std::to_string(i + 1) +
                  ": expected a number, got " + describe(item[i]));
    }
    return {};
  };
  // An absent item and one that does not read as a number both give nothing, without an error.
  auto optNum = [&](size_t i) -> std::optional<double> {
    double v = 0;
    if (!item[i].present() || !number(item[i], v)) return std::nullopt;
    return v;
  };
  double v = 0;
  switch (e.kind) {
    case RouteKind::Walk:
    case RouteKind::Run:
      if (Status s = num(2, v); !s) return Error{s.error()};
      // A run longer than any battle is as long as a battle.
      e.duration = std::clamp(whole(v), 0, 1000000);
      if (Status s = num(3, e.step); !s) return Error{s.error()};
      break;
    case RouteKind::Cast: {
      if (Status s = num(2, v); !s) return Error{s.error()};
      e.skillId = whole(v);
      // An absent list leaves the targets empty, but a present item of another type, or one bad
      // reference in the list, fails the entire entry.
      if (item[3].present()) {
        if (!item[3].isList()) return fail("kind 4, item 4: expected a list of unit references");
        for (const Value& ref : item[3].items()) {
          auto r = unitRef(ref);
          if (!r) return fail("kind 4, item 4: " + r.error());
          e.targets.push_back(*r);
        }
      }
      e.targetX = optNum(4);
      if (item[5].present()) {
        if (!item[5].isList()) return fail("kind 4, item 6: expected a list of unit records");
        for (const Value& record : item[5].items()) {
          auto summon = BattleUnitRecord::fromValue(record);
          if (!summon) return fail("kind 4, summon: " + summon.error());
          e.summons.push_back(std::move(summon).value());
        }
      }
      break;
    }
    case RouteKind::Hit: {
      // The amount is the only item of a hit that can fail it; the others are converted without a
      // check.
      if (Status s = num(2, e.amount); !s) return Error{s.error()};
      e.other = UnitRef{whole(item[3].number()), whole(item[4].number())};
      e.skillId = whole(item[5].number());
      // Miss, block, crit and first need exactly 1, while reduce and immune accept anything above
      // 0. An item of 2 therefore sets reduce but not crit.
      e.miss = item[6].number() == 1;
      e.block = item[7].number() == 1;
      e.crit = item[8].number() == 1;
      e.reduce = item[9].number() > 0;
      e.immune = item[10].number() > 0;
      e.first = item[11].number() == 1;
      break;
    }
    case RouteKind::Buff: {
      if (Status s = num(2, v); !s) return Error{s.error()};
      e.buffId = whole(v);
      e.other = UnitRef{whole(item[3].number()), whole(item[4].number())};
      e.skillId = whole(item[5].number());
      // Without this item endFrame stays empty, which is not the same as ending at frame 0.
      if (auto end = optNum(6)) e.endFrame = whole(*end);
      break;
    }
    case RouteKind::Heal:
    case RouteKind::Anger:
    case RouteKind::Place:
      if (Status s = num(2, e.amount); !s) return Error{s.error()};
      break;
    case RouteKind::Switch:
      // Only a real boolean counts here, so a 1 reads as false, unlike the flag of a Status entry.
      // toValue pushes the bool itself to match.
      e.flag = item[2].isBool() ? item[2].boolean() : false;
      e.x = optNum(3);
      break;
    case RouteKind::KnockBack:
      e.amount = finite(item[2]);
      // Kept as it came, without interpretation, so that toValue can write it back.
      e.passThrough = item[3];
      e.x = optNum(4);
      break;
    case RouteKind::Status:
      if (Status s = num(2, v); !s) return Error{s.error()};
      e.status = whole(v);
      e.flag = flagOf(item[3]);
      break;
    // The remaining kinds carry nothing beyond code and frame, and further items are ignored.
    default:
      break;
  }
  return e;
}

Value RouteEntry::toValue() const {
  ValueList items{Value(code), Value(frame)};
  auto bit = [](bool b) { return Value(b ? 1 : 0); };
  switch (kind) {
    case RouteKind::Walk:
    case RouteKind::Run:
      items.push_back(duration);
      items.push_back(step);
      break;
    case RouteKind::Cast: {
      items.push_back(skillId);
      ValueList refs;
      for (const UnitRef& t : targets) refs.push_back(refValue(t));
      items.push_back(Value::list(std::move(refs)));
      // A missing x is written as null rather than left out, so that the summons stay at index 5,
      // where fromValue looks for them.
      items.push_back(targetX ? Value(*targetX) : Value(nullptr));
      ValueList records;
      for (const BattleUnitRecord& s : summons) records.push_back(s.toValue());
      items.push_back(Value::list(std::move(records)));
      break;
    }
    case RouteKind::Hit:
      // These ten items fill indexes 2 to 11 in the order fromValue reads them; a new one belongs
      // at the end, or the later ones would be misread.
      items.insert(items.end(),
                   {Value(amount), Value(other.index), Value(other.side), Value(skillId), bit(miss),
                    bit(block), bit(crit), bit(reduce), bit(immune), bit(first)});
      break;
    case RouteKind::Buff:
      items.insert(items.end(), {Value(buffId), Value(other.index), Value(other.side),
                                 Value(skillId), endFrame ? Value(*endFrame) : Value(nullptr)});
      break;
    case RouteKind::Heal:
    case RouteKind::Anger:
    case RouteKind::Place:
      items.push_back(amount);
      break;
    case RouteKind::Switch:
      items.push_back(flag);
      items.push_back(x ? Value(*x) : Value(nullptr));
      break;
    case RouteKind::KnockBack:
      items.push_back(amount);
      // Null holds the place of an absent item, so that x stays at index 4.
      items.push_back(passThrough.present() ? passThrough : Value(nullptr));
      items.push_back(x ? Value(*x) : Value(nullptr));
      break;
    case RouteKind::Status:
      items.push_back(status);
      items.push_back(bit(flag));
      break;
    default:
      break;
  }
  return Value::list(std::move(items));
}

// The first bad entry fails the whole route, and its position is given counting from 1. An empty
// list is a valid, empty route; the frames are not checked for order.
Result<std::vector<RouteEntry>> parseRoute(const Value& list) {
  std::vector<RouteEntry> route;
  if (!list.isList()) return fail("expected a list of route entries, got " + describe(list));
  route.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    auto entry = RouteEntry::fromValue(list[i]);
    if (!entry) return fail("route entry " + std::to_string(i + 1) + ": " + entry.error());
    route.push_back(std::move(entry).value());
  }
  return route;
}

Value routeToValue(const std::vector<RouteEntry>& route) {
  ValueList items;
  items.reserve(route.size());
  for (const RouteEntry& e : route) items.push_back(e.toValue());
  return Value::list(std::move(items));
}

}  // namespace hm
