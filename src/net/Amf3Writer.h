#pragma once
// Writes Values as AMF3. Lists become dense arrays, records anonymous dynamic objects (Absent
// members left out), records with a class name typed sealed objects, dates and byte arrays
// their own kinds. Whole numbers that fit in 29 bits become integers, other numbers doubles.
// Repeated strings and traits are written as references; values are never shared in a Value
// tree, so objects are always written out. A text or byte array too long for AMF3 (256 MiB)
// is written as null and logged as an error.
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Value.h"
#include "net/ByteWriter.h"

namespace hm {

class Amf3Writer {
 public:
  explicit Amf3Writer(ByteWriter& out) : out_(out) {}

  void write(const Value& value);

 private:
  void writeU29(uint32_t value);
  void writeLength(size_t length) { writeU29(static_cast<uint32_t>(length << 1) | 1); }
  void writeString(std::string_view text);
  void writeNumber(double number);
  void writeRecord(const Value& record);
  void writeList(const Value& list);
  bool fits(size_t length);

  ByteWriter& out_;
  std::unordered_map<std::string, uint32_t> strings_;
  std::unordered_map<std::string, uint32_t> traits_;
};

std::string encodeAmf3(const Value& value);

}  // namespace hm
