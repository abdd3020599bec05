#pragma once
// Reads AMF3 values into Values: undefined, null, booleans, 29-bit integers, doubles, UTF-8
// strings, dense, associative and mixed arrays, anonymous, typed, sealed and dynamic
// objects, dates, byte arrays, XML (as text), vectors (as lists) and dictionaries (as
// records), with the string, object and trait reference tables. A typed object keeps its
// class name in Value::className(); an array with named members becomes a record whose dense
// part is keyed "0", "1", ...; a member name given twice keeps its first value. The tables
// live as long as the reader, so one reader reads one context: a message body, or one AMF0
// value that switches to AMF3.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Value.h"
#include "net/ByteCursor.h"
#include "net/DecodeLimits.h"
#include "net/ObjectTable.h"

namespace hm {

class MemberIndex;

class Amf3Reader {
 public:
  Amf3Reader(ByteCursor& in, DecodeBudget& budget);

  // Reads one value into `out`, which the caller keeps at `place` while the decode runs.
  Status read(Value& out, Place place = {});
  // Forgets every reference, for a new context.
  void reset();

 private:
  struct Traits {
    std::string_view className;
    std::vector<std::string_view> sealed;
    bool dynamic = false;
    bool externalizable = false;
    bool distinctSealed = true;  // no sealed name repeats, so members need no lookup
    size_t lastSize = 0;         // members of the last object of these traits, to reserve
    std::vector<std::string_view> lastNames;  // and the names of its dynamic members
    bool reading = false;                     // an object of these traits is being read
  };
  // The container being read, for the places of its children.
  struct Parent {
    ObjectTable* table;
    size_t entry;
    Place at(size_t slot) const { return table->childPlace(entry, slot); }
  };

  // Internal steps return false on failure, with the reason in error_.
  bool value(Value& out, Place place);
  bool refuse(std::string why);
  bool truncated();
  bool tooLarge();
  bool charge(size_t bytes) { return budget_.charge(bytes) || tooLarge(); }

  bool readU29(uint32_t& out) {
    uint8_t byte;
    if (!in_.u8(byte)) return truncated();
    if (byte & 0x80) return readLongU29(byte, out);
    out = byte;  // most numbers and headers are one byte
    return true;
  }
  bool readLongU29(uint8_t first, uint32_t& out);
  // The U29 header of a referenceable value: `inlined` with the value's length or count in
  // `out`, or not, with `out` the index of an earlier value.
  bool readHeader(uint32_t& out, bool& inlined);
  bool readString(std::string_view& out);
  bool readReference(uint32_t index, Value& out);
  template <class Make>
  bool readSlot(Make&& make, Place place);
  bool readTraits(uint32_t header, Traits*& out);
  bool readReferenceable(uint8_t marker, Value& out, Place place);
  // The kinds of referenceable values, after their header.
  bool readObject(uint32_t header, Value& out, Place place, Parent parent);
  bool readArray(uint32_t dense, Value& out, Parent parent);
  bool readVector(uint8_t marker, uint32_t count, Value& out, Parent parent);
  bool readDictionary(uint32_t count, Value& out, Parent parent);
  bool readLeaf(uint8_t marker, uint32_t length, Value& out);
  using Members = std::vector<ValueField>;
  bool readMembers(Members& fields, Parent parent, Traits& traits);
  // Adds a member known to be new.
  bool appendMember(Members& fields, Parent parent, std::string_view name);
  // Adds a member unless the name is taken; a repeated name's value is read and dropped.
  bool readMember(Members& fields, Parent parent, std::string_view name, MemberIndex& index);

  ByteCursor& in_;
  DecodeBudget& budget_;
  std::vector<std::string_view> strings_;
  std::deque<Traits> traits_;  // a deque, so that a Traits stays put while more are read
  ObjectTable objects_;
  std::string error_;
};

// Decodes one whole AMF3 value; bytes left after it are an error.
Result<Value> decodeAmf3(std::string_view bytes, const DecodeLimits& limits = {});

}  // namespace hm
