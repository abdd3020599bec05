#include "net/Amf3Reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_set>

#include "net/Amf3Markers.h"
#include "net/MemberIndex.h"

namespace hm {

namespace {

using namespace amf3;

// Externalizable classes whose whole content is one ordinary value.
bool wrapsOneValue(std::string_view className) {
  return className == "flex.messaging.io.ArrayCollection" ||
         className == "flex.messaging.io.ObjectProxy";
}

// True when no name repeats: in a row for a few names, in a hash for many, so that hostile
// traits with a great many names cost no quadratic time.
bool allDistinct(const std::vector<std::string_view>& names) {
  constexpr size_t kInlineCheck = 16;
  if (names.size() <= kInlineCheck) {
    for (size_t i = 1; i < names.size(); ++i) {
      if (std::find(names.begin(), names.begin() + i, names[i]) != names.begin() + i) {
        return false;
      }
    }
    return true;
  }
  std::unordered_set<std::string_view> seen;
  for (std::string_view name : names) {
    if (!seen.insert(name).second) return false;
  }
  return true;
}

}  // namespace

Amf3Reader::Amf3Reader(ByteCursor& in, DecodeBudget& budget)
    : in_(in), budget_(budget), objects_(budget.limits()) {}

void Amf3Reader::reset() {
  strings_.clear();
  traits_.clear();
  objects_.clear();
}

bool Amf3Reader::refuse(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  return false;
}

bool Amf3Reader::truncated() {
  return refuse("AMF3 input ends in the middle of a value");
}

bool Amf3Reader::tooLarge() {
  return refuse("AMF3 value larger than allowed");
}

Status Amf3Reader::read(Value& out, Place place) {
  error_.clear();
  if (!value(out, place)) return fail(error_);
  return {};
}

bool Amf3Reader::readLongU29(uint8_t first, uint32_t& out) {
  uint8_t byte = first;
  out = byte & 0x7F;
  for (int i = 1; i < 3; ++i) {
    if (!in_.u8(byte)) return truncated();
    out = (out << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return true;
  }
  if (!in_.u8(byte)) return truncated();
  out = (out << 8) | byte;
  return true;
}

bool Amf3Reader::readHeader(uint32_t& out, bool& inlined) {
  uint32_t u29 = 0;
  if (!readU29(u29)) return false;
  inlined = u29 & 1;
  out = u29 >> 1;
  return true;
}

bool Amf3Reader::readString(std::string_view& out) {
  uint32_t header;
  bool inlined;
  if (!readHeader(header, inlined)) return false;
  if (!inlined) {
    if (header >= strings_.size()) return refuse("reference to a string not yet read");
    out = strings_[header];
    return true;
  }
  if (!in_.take(header, out)) return truncated();
  if (out.empty()) return true;  // the empty string is never kept for reference
  if (strings_.size() >= budget_.limits().maxReferences) return refuse("too many strings");
  if (!charge(sizeof(std::string_view))) return false;
  strings_.push_back(out);
  return true;
}

bool Amf3Reader::value(Value& out, Place place) {
  uint8_t marker;
  if (!in_.u8(marker)) return truncated();
  switch (marker) {
    case kUndefined:
      out = Value();
      break;
    case kNull:
      out = nullptr;
      break;
    case kFalse:
    case kTrue:
      out = marker == kTrue;
      break;
    case kInteger: {
      uint32_t u29 = 0;
      if (!readU29(u29)) return false;
      out = static_cast<int>((u29 & kIntegerSignBit) ? int64_t{u29} - kIntegerRange : u29);
      break;
    }
    case kDouble: {
      double d;
      if (!in_.f64(d)) return truncated();
      out = d;
      break;
    }
    case kString: {
      std::string_view text;
      if (!readString(text)) return false;
      out = Value(text);
      return charge(sizeof(Value) + text.size());
    }
    case kXmlDocument:
    case kXml:
    case kDate:
    case kByteArray:
    case kArray:
    case kObject:
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject:
    case kDictionary:
      if (!readReferenceable(marker, out, place)) return false;
      break;
    default:
      return refuse("unknown AMF3 marker " + std::to_string(marker));
  }
  // Texts and bytes were charged where they were read.
  return charge(sizeof(Value));
}

bool Amf3Reader::readReference(uint32_t index, Value& out) {
  Result<Value> copy = objects_.copy(index, budget_.depth(), budget_);
  if (!copy) return refuse(copy.error());
  out = std::move(copy).value();
  return true;
}

// Dates, XML, byte arrays, arrays, objects, vectors and dictionaries: each is a reference to
// an earlier one, or is read in place and kept in the object table for later references.
bool Amf3Reader::readReferenceable(uint8_t marker, Value& out, Place place) {
  uint32_t header;
  bool inlined;
  if (!readHeader(header, inlined)) return false;
  if (!inlined) return readReference(header, out);
  const bool leaf =
      marker == kDate || marker == kXml || marker == kXmlDocument || marker == kByteArray;
  std::optional<DepthGuard> depth;
  if (!leaf && !depth.emplace(budget_).ok()) return refuse("AMF3 value nested too deep");
  const auto entry = objects_.open(&out, place, budget_);
  if (!entry) return refuse("too many objects, or too large");
  const Parent parent{&objects_, *entry};
  bool read = false;
  switch (marker) {
    case kArray:
      read = readArray(header, out, parent);
      break;
    case kObject:
      read = readObject(header, out, place, parent);
      break;
    case kDictionary:
      read = readDictionary(header, out, parent);
      break;
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject:
      read = readVector(marker, header, out, parent);
      break;
    default:
      read = readLeaf(marker, header, out);
      break;
  }
  if (!read) return false;
  objects_.close(*entry);
  return true;
}

bool Amf3Reader::readLeaf(uint8_t marker, uint32_t length, Value& out) {
  if (marker == kDate) {
    double ms;
    if (!in_.f64(ms)) return truncated();
    out = Value::date(ms);
    return true;
  }
  std::string_view bytes;
  if (!in_.take(length, bytes)) return truncated();
  if (!charge(bytes.size())) return false;
  out = marker == kByteArray ? Value::bytes(std::string(bytes)) : Value(bytes);
  return true;
}

// Reads the next value into a slot that `make` adds to its container, from the arguments of
// a Value constructor. A scalar is built in its slot directly, with no temporary to move and
// destroy: most values of a reply are scalars, so this is most of the decoder's time.
template <class Make>
bool Amf3Reader::readSlot(Make&& make, Place place) {
  uint8_t marker;
  if (!in_.peek(marker)) return truncated();
  switch (marker) {
    case kNull:
    case kFalse:
    case kTrue:
      in_.skip(1);
      if (marker == kNull) {
        make(nullptr);
      } else {
        make(marker == kTrue);
      }
      return charge(sizeof(Value));
    case kInteger: {
      in_.skip(1);
      uint32_t u29;
      if (!readU29(u29)) return false;
      make(static_cast<int>((u29 & kIntegerSignBit) ? int64_t{u29} - kIntegerRange : u29));
      return charge(sizeof(Value));
    }
    case kDouble: {
      in_.skip(1);
      double d;
      if (!in_.f64(d)) return truncated();
      make(d);
      return charge(sizeof(Value));
    }
    case kString: {
      in_.skip(1);
      std::string_view text;
      if (!readString(text)) return false;
      make(text);
      return charge(sizeof(Value) + text.size());
    }
    default:
      return value(make(), place);
  }
}

bool Amf3Reader::appendMember(Members& fields, Parent parent, std::string_view name) {
  if (!charge(memberCost(name))) return false;
  const size_t slot = fields.size();
  return readSlot(
      [&](auto&&... args) -> Value& {
        return fields
            .emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                          std::forward_as_tuple(std::forward<decltype(args)>(args)...))
            .second;
      },
      parent.at(slot));
}

bool Amf3Reader::readMember(Members& fields, Parent parent, std::string_view name,
                            MemberIndex& index) {
  if (index.find(fields, name) == fields.size()) return appendMember(fields, parent, name);
  // Read into storage that stays put, so that later references to it still resolve.
  return value(objects_.keep(), {});
}

bool Amf3Reader::readTraits(uint32_t header, Traits*& out) {
  if (!(header & 1)) {
    const uint32_t index = header >> 1;
    if (index >= traits_.size()) return refuse("reference to traits not yet read");
    out = &traits_[index];
    return true;
  }
  Traits traits;
  traits.externalizable = header & 2;
  traits.dynamic = header & 4;
  const uint32_t sealedCount = traits.externalizable ? 0 : header >> 3;
  if (!readString(traits.className)) return false;
  if (sealedCount > in_.remaining()) return truncated();
  if (traits_.size() >= budget_.limits().maxReferences) return refuse("too many traits");
  if (!charge(sizeof(Traits) + size_t{sealedCount} * sizeof(std::string_view))) return false;
  traits.sealed.resize(sealedCount);
  for (auto& name : traits.sealed) {
    if (!readString(name)) return false;
  }
  traits.distinctSealed = allDistinct(traits.sealed);
  out = &traits_.emplace_back(std::move(traits));
  return true;
}

bool Amf3Reader::readObject(uint32_t header, Value& out, Place place, Parent parent) {
  Traits* traits = nullptr;
  if (!readTraits(header, traits)) return false;
  if (traits->externalizable) {
    if (!wrapsOneValue(traits->className)) {
      return refuse("cannot read externalizable class " + std::string(traits->className));
    }
    return value(out, place);
  }
  auto& fields = startRecord(out);
  if (!traits->className.empty()) out.setClassName(std::string(traits->className));
  return readMembers(fields, parent, *traits);
}

bool Amf3Reader::readMembers(Members& fields, Parent parent, Traits& traits) {
  MemberIndex index;
  fields.reserve(std::max(traits.sealed.size(), traits.lastSize));
  for (std::string_view name : traits.sealed) {
    if (!(traits.distinctSealed ? appendMember(fields, parent, name)
                                : readMember(fields, parent, name, index))) {
      return false;
    }
  }
  // Objects of one kind mostly repeat the member names of the one before, in order. While
  // they do, each name is known to differ from the earlier ones and needs no lookup. A member
  // that is itself an object of these traits neither uses nor changes those names: the outer
  // object is still comparing against them.
  const bool outermost = !traits.reading;
  struct Reading {
    bool& flag;
    bool was;
    ~Reading() { flag = was; }
  } reading{traits.reading, traits.reading};
  traits.reading = true;
  auto& names = traits.lastNames;
  size_t repeated = 0;
  bool repeating = outermost;
  while (traits.dynamic) {
    std::string_view name;
    if (!readString(name)) return false;
    if (name.empty()) break;
    if (repeating && repeated < names.size() && names[repeated] == name) {
      if (!appendMember(fields, parent, name)) return false;
      ++repeated;
      continue;
    }
    if (repeating) names.resize(repeated);
    repeating = false;
    const size_t before = fields.size();
    if (!readMember(fields, parent, name, index)) return false;
    if (outermost && fields.size() > before) names.push_back(name);
  }
  if (repeating) names.resize(repeated);
  if (outermost) traits.lastSize = fields.size();
  return true;
}

bool Amf3Reader::readArray(uint32_t dense, Value& out, Parent parent) {
  std::string_view name;
  if (!readString(name)) return false;
  if (dense > in_.remaining()) return truncated();
  if (name.empty()) {
    // Dense only: a list.
    if (!charge(size_t{dense} * sizeof(Value))) return false;
    auto& items = startList(out);
    // Reserved, so that the items being read stay put.
    items.reserve(dense);
    const auto make = [&items](auto&&... args) -> Value& {
      return items.emplace_back(std::forward<decltype(args)>(args)...);
    };
    for (uint32_t i = 0; i < dense; ++i) {
      if (!readSlot(make, parent.at(i))) return false;
    }
  } else {
    // Named members, and maybe a dense part too: a record, the dense part keyed by index.
    auto& fields = startRecord(out);
    MemberIndex index;
    while (!name.empty()) {
      if (!readMember(fields, parent, name, index)) return false;
      if (!readString(name)) return false;
    }
    for (uint32_t i = 0; i < dense; ++i) {
      if (!readMember(fields, parent, std::to_string(i), index)) return false;
    }
  }
  return true;
}

bool Amf3Reader::readVector(uint8_t marker, uint32_t count, Value& out, Parent parent) {
  uint8_t fixedLength;
  if (!in_.u8(fixedLength)) return truncated();
  std::string_view elementType;
  if (marker == kVectorObject && !readString(elementType)) return false;
  const size_t width = marker == kVectorDouble ? 8 : marker == kVectorObject ? 1 : 4;
  if (count > in_.remaining() / width) return truncated();
  if (!charge(size_t{count} * sizeof(Value))) return false;

  auto& items = startList(out);
  items.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The count was checked against the bytes left, so the fixed-width reads succeed.
    uint32_t u32 = 0;
    double d = 0;
    switch (marker) {
      case kVectorInt:
        (void)in_.u32(u32);
        items[i] = static_cast<int>(static_cast<int32_t>(u32));
        break;
      case kVectorUint:
        (void)in_.u32(u32);
        items[i] = u32;
        break;
      case kVectorDouble:
        (void)in_.f64(d);
        items[i] = d;
        break;
      default:
        if (!value(items[i], parent.at(i))) return false;
        break;
    }
  }
  return true;
}

bool Amf3Reader::readDictionary(uint32_t count, Value& out, Parent parent) {
  uint8_t weakKeys;
  if (!in_.u8(weakKeys)) return truncated();
  if (count > in_.remaining() / 2) return truncated();

  auto& fields = startRecord(out);
  MemberIndex index;
  for (uint32_t i = 0; i < count; ++i) {
    // Keys may be objects that later bytes refer to, so the table keeps them.
    Value& key = objects_.keep();
    if (!value(key, {})) return false;
    const std::string name =
        key.isText() || key.isNumber() || key.isBool() ? key.text() : describe(key);
    if (!readMember(fields, parent, name, index)) return false;
  }
  return true;
}

Result<Value> decodeAmf3(std::string_view bytes, const DecodeLimits& limits) {
  if (bytes.size() > limits.maxInputBytes) return fail("AMF3 input longer than allowed");
  ByteCursor in(bytes);
  DecodeBudget budget(limits, bytes.size());
  Amf3Reader reader(in, budget);
  Value out;
  if (Status s = reader.read(out); !s) return fail(s.error());
  if (!in.atEnd()) return fail("bytes left after the AMF3 value");
  return out;
}

}  // namespace hm
