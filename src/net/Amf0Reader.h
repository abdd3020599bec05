#pragma once
// Reads AMF0 values, the outer encoding of remoting packets: numbers, booleans, short and
// long strings, anonymous and typed objects, ECMA and strict arrays, dates, XML, references,
// and the switch to AMF3 (marker 0x11). One top-level value is one reference context for
// both encodings.
#include <string>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"
#include "net/Amf3Reader.h"
#include "net/ByteCursor.h"
#include "net/DecodeLimits.h"
#include "net/ObjectTable.h"

namespace hm {

class Amf0Reader {
 public:
  Amf0Reader(ByteCursor& in, DecodeBudget& budget);

  // Reads one top-level value, with fresh reference tables.
  Status readTopLevel(Value& out);

 private:
  // Internal steps return false on failure, with the reason in error_.
  bool value(Value& out, Place place);
  bool refuse(std::string why);
  bool truncated();
  bool readText(std::string_view& out, bool longForm);
  bool readContainer(uint8_t marker, Value& out, Place place);
  bool readMembers(Value& out, size_t entry);

  ByteCursor& in_;
  DecodeBudget& budget_;
  ObjectTable objects_;
  Amf3Reader amf3_;
  std::string error_;
};

}  // namespace hm
