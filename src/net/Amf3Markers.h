#pragma once
// The type markers and integer range of AMF3, shared by its reader and writer.
#include <cstdint>

namespace hm::amf3 {

enum Marker : uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDocument = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

// Integers are 29 bits, two's complement.
constexpr uint32_t kU29Max = 0x1FFFFFFF;
constexpr uint32_t kIntegerSignBit = 0x10000000;
constexpr int64_t kIntegerRange = 0x20000000;
constexpr double kIntegerMin = -268435456.0;  // -2^28
constexpr double kIntegerMax = 268435455.0;   // 2^28 - 1
// Lengths, counts and reference indexes share the U29 with a flag bit.
constexpr uint32_t kMaxLength = kU29Max >> 1;

}  // namespace hm::amf3
