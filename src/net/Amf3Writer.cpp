#include "net/Amf3Writer.h"

#include <cmath>

#include "base/Log.h"
#include "net/Amf3Markers.h"

namespace hm {

using namespace amf3;

namespace {

// Header of an inline object with inline traits: bits 0-1 set, bit 3 dynamic, then the count
// of sealed members.
uint32_t traitsHeader(size_t sealedCount, bool dynamic) {
  return static_cast<uint32_t>(sealedCount << 4) | (dynamic ? 0x08 : 0) | 0x03;
}

}  // namespace

void Amf3Writer::writeU29(uint32_t v) {
  v &= kU29Max;
  if (v < 0x80) {
    out_.u8(static_cast<uint8_t>(v));
  } else if (v < 0x4000) {
    out_.u8(static_cast<uint8_t>((v >> 7) | 0x80));
    out_.u8(static_cast<uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    out_.u8(static_cast<uint8_t>((v >> 14) | 0x80));
    out_.u8(static_cast<uint8_t>(((v >> 7) & 0x7F) | 0x80));
    out_.u8(static_cast<uint8_t>(v & 0x7F));
  } else {
    out_.u8(static_cast<uint8_t>((v >> 22) | 0x80));
    out_.u8(static_cast<uint8_t>(((v >> 15) & 0x7F) | 0x80));
    out_.u8(static_cast<uint8_t>(((v >> 8) & 0x7F) | 0x80));
    out_.u8(static_cast<uint8_t>(v & 0xFF));
  }
}

bool Amf3Writer::fits(size_t length) {
  if (length <= kMaxLength) return true;
  logError("Amf3Writer", "a value longer than AMF3 can carry was written as null");
  out_.u8(kNull);
  return false;
}

void Amf3Writer::writeString(std::string_view text) {
  if (text.empty()) {
    out_.u8(0x01);
    return;
  }
  auto [it, inserted] =
      strings_.try_emplace(std::string(text), static_cast<uint32_t>(strings_.size()));
  if (!inserted) {
    writeU29(it->second << 1);
    return;
  }
  writeLength(text.size());
  out_.bytes(text);
}

void Amf3Writer::writeNumber(double n) {
  const bool whole = n == std::floor(n) && !(n == 0 && std::signbit(n));
  if (whole && n >= kIntegerMin && n <= kIntegerMax) {
    out_.u8(kInteger);
    writeU29(static_cast<uint32_t>(static_cast<int32_t>(n)));
  } else {
    out_.u8(kDouble);
    out_.f64(n);
  }
}

void Amf3Writer::write(const Value& value) {
  switch (value.type()) {
    case Value::Type::Absent:
      out_.u8(kUndefined);
      break;
    case Value::Type::Null:
      out_.u8(kNull);
      break;
    case Value::Type::Bool:
      out_.u8(value.boolean() ? kTrue : kFalse);
      break;
    case Value::Type::Number:
      writeNumber(value.number());
      break;
    case Value::Type::Text:
      if (!fits(value.rawText().size())) break;
      out_.u8(kString);
      writeString(value.rawText());
      break;
    case Value::Type::Bytes:
      if (!fits(value.rawText().size())) break;
      out_.u8(kByteArray);
      writeLength(value.rawText().size());
      out_.bytes(value.rawText());
      break;
    case Value::Type::Date:
      out_.u8(kDate);
      out_.u8(0x01);
      out_.f64(value.number());
      break;
    case Value::Type::List:
      writeList(value);
      break;
    case Value::Type::Record:
      writeRecord(value);
      break;
  }
}

void Amf3Writer::writeList(const Value& list) {
  out_.u8(kArray);
  writeLength(list.size());
  out_.u8(0x01);  // no named members
  for (const Value& item : list.items()) write(item);
}

void Amf3Writer::writeRecord(const Value& record) {
  out_.u8(kObject);
  const std::string& className = record.className();
  const bool sealed = !className.empty();
  // Traits are identified by class and member names; anonymous records share one.
  std::string key = className;
  if (sealed) {
    for (const auto& [name, field] : record.fields()) (key += '\0') += name;
  }
  auto [it, inserted] = traits_.try_emplace(key, static_cast<uint32_t>(traits_.size()));
  if (!inserted) {
    writeU29((it->second << 2) | 0x01);
  } else {
    writeU29(traitsHeader(sealed ? record.size() : 0, !sealed));
    writeString(className);
    if (sealed) {
      for (const auto& [name, field] : record.fields()) writeString(name);
    }
  }
  if (sealed) {
    for (const auto& [name, field] : record.fields()) write(field);
    return;
  }
  for (const auto& [name, field] : record.fields()) {
    // An empty name would end the members; an Absent member is no member.
    if (name.empty() || field.isAbsent()) continue;
    writeString(name);
    write(field);
  }
  writeString("");
}

std::string encodeAmf3(const Value& value) {
  ByteWriter out;
  Amf3Writer writer(out);
  writer.write(value);
  return out.take();
}

}  // namespace hm
