/*
 * Decodes AMF0 bytes into a tree of Values. value() reads a marker, handles simple types itself
 * and passes objects and arrays to readContainer(), which calls value() again for their contents.
 * Containers are registered in objects_ so that later references can name them by index, and a
 * shared budget limits nesting and total size. Failure travels up as false, with the reason in
 * error_, until readTopLevel() turns it into a Status.
 */
#include "net/Amf0Reader.h"

#include <string>
#include <tuple>

#include "net/MemberIndex.h"

namespace hm {

namespace {

enum Marker : uint8_t {
  kNumber = 0x00,
  kBoolean = 0x01,
  kString = 0x02,
  kObject = 0x03,
  kMovieClip = 0x04,
  kNull = 0x05,
  kUndefined = 0x06,
  kReference = 0x07,
  kEcmaArray = 0x08,
  kObjectEnd = 0x09,
  kStrictArray = 0x0A,
  kDate = 0x0B,
  kLongString = 0x0C,
  kUnsupported = 0x0D,
  kXmlDocument = 0x0F,
  kTypedObject = 0x10,
  kSwitchToAmf3 = 0x11,
};

}  // namespace

Amf0Reader::Amf0Reader(ByteCursor& in, DecodeBudget& budget)
    : in_(in), budget_(budget), objects_(budget.limits()), amf3_(in, budget) {}

// References and the error belong to one top-level value, so both are cleared before each read,
// along with the AMF3 reader's state.
Status Amf0Reader::readTopLevel(Value& out) {
  objects_.clear();
  amf3_.reset();
  error_.clear();
  if (!value(out, {})) return fail(error_);
  return {};
}

// Keeps the first reason given, and returns false so that callers can refuse and return in one
// statement.
bool Amf0Reader::refuse(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  return false;
}

bool Amf0Reader::truncated() {
  return refuse("AMF0 input ends in the middle of a value");
}

bool Amf0Reader::readText(std::string_view& out, bool longForm) {
  uint32_t length = 0;
  if (longForm) {
    if (!in_.u32(length)) return truncated();
  } else {
    uint16_t shortLength;
    if (!in_.u16(shortLength)) return truncated();
    length = shortLength;
  }
  return in_.take(length, out) || truncated();
}

// Name and value pairs up to the empty name and the end marker. A name given twice keeps its
// first value; the later one is read into storage that stays put, for references to it.
bool Amf0Reader::readMembers(Value& out, size_t entry) {
  MemberIndex index;
  for (;;) {
    std::string_view name;
    if (!readText(name, false)) return false;
    if (name.empty()) {
      uint8_t end;
      if (!in_.u8(end)) return truncated();
      return end == kObjectEnd || refuse("AMF0 object without its end marker");
    }
    auto& fields = out.mutableFields();
    const size_t slot = index.find(fields, name);
    if (slot < fields.size()) {
      // A repeated name's value must still be decoded, or the cursor would stop in front of it and
      // the next name would be read from its bytes.
      if (!value(objects_.keep(), {})) return false;
      continue;
    }
    if (!budget_.charge(memberCost(name))) return refuse("AMF0 value larger than allowed");
    fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(name), std::tuple<>());
    if (!value(fields.back().second, objects_.childPlace(entry, slot))) return false;
  }
}

bool Amf0Reader::readContainer(uint8_t marker, Value& out, Place place) {
  DepthGuard depth(budget_);
  if (!depth.ok()) return refuse("AMF0 value nested too deep");
  std::string_view className;
  uint32_t count = 0;
  if (marker == kTypedObject && !readText(className, false)) return false;
  if ((marker == kEcmaArray || marker == kStrictArray) && !in_.u32(count)) return truncated();
  // Registered before its contents are read, so an outer object comes before the ones nested in it
  // in the order references use.
  const auto entry = objects_.open(&out, place, budget_);
  if (!entry) return refuse("too many objects, or too large");
  if (marker == kStrictArray) {
    // Each element takes at least its marker byte, so a count above the bytes left cannot be true.
    // A count of 1,000,000 with 20 bytes left is refused here, before any storage is made.
    if (count > in_.remaining()) return truncated();
    if (!budget_.charge(size_t{count} * sizeof(Value))) {
      return refuse("AMF0 value larger than allowed");
    }
    auto& items = startList(out);
    // Sized once before the loop, so the elements do not move while nested containers register
    // their addresses.
    items.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (!value(items[i], objects_.childPlace(*entry, i))) return false;
    }
  } else {
    // An ECMA array's count is only a hint; its members end like an object's.
    startRecord(out);
    if (!className.empty()) out.setClassName(std::string(className));
    if (!readMembers(out, *entry)) return false;
  }
  objects_.close(*entry);
  return true;
}

bool Amf0Reader::value(Value& out, Place place) {
  uint8_t marker;
  if (!in_.u8(marker)) return truncated();
  switch (marker) {
    case kNumber: {
      double d;
      if (!in_.f64(d)) return truncated();
      out = d;
      break;
    }
    case kBoolean: {
      uint8_t b;
      if (!in_.u8(b)) return truncated();
      out = b != 0;
      break;
    }
    case kString:
    case kLongString:
    case kXmlDocument: {
      std::string_view text;
      // Long strings and XML documents carry a 32-bit length, plain strings a 16-bit one, which
      // ends at 65,535 bytes.
      if (!readText(text, marker != kString)) return false;
      out = Value(text);
      break;
    }
    case kNull:
      out = nullptr;
      break;
    case kUndefined:
    case kUnsupported:
      out = Value();
      break;
    case kReference: {
      uint16_t index;
      if (!in_.u16(index)) return truncated();
      Result<Value> copy = objects_.copy(index, budget_.depth(), budget_);
      if (!copy) return refuse(copy.error());
      out = std::move(copy).value();
      break;
    }
    case kDate: {
      double ms;
      uint16_t timeZone;
      // The time zone is read only to move the cursor past it; the date keeps just the
      // milliseconds.
      if (!in_.f64(ms) || !in_.u16(timeZone)) return truncated();
      out = Value::date(ms);
      break;
    }
    case kObject:
    case kTypedObject:
    case kEcmaArray:
    case kStrictArray:
      if (!readContainer(marker, out, place)) return false;
      break;
    case kSwitchToAmf3:
      if (Status s = amf3_.read(out, place); !s) return refuse(s.error());
      break;
    case kMovieClip:
    default:
      return refuse("unknown AMF0 marker " + std::to_string(marker));
  }
  // Every value read successfully ends here and pays its own cost, so many small values also use
  // up the budget.
  return budget_.charge(ownCost(out)) || refuse("AMF0 value larger than allowed");
}

}  // namespace hm
