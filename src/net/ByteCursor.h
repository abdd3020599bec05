#pragma once
// A read position over bytes that never reads past the end: every read reports whether the
// bytes were there, so a truncated message is an error instead of a crash. Multi-byte
// numbers are big-endian, as on the wire.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace hm {

class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

  size_t position() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  bool peek(uint8_t& out) const {
    if (remaining() < 1) return false;
    out = static_cast<uint8_t>(bytes_[pos_]);
    return true;
  }
  void skip(size_t count) { pos_ += std::min(count, remaining()); }
  bool u8(uint8_t& out) {
    if (remaining() < 1) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool u16(uint16_t& out) {
    uint64_t v;
    if (!bigEndian(2, v)) return false;
    out = static_cast<uint16_t>(v);
    return true;
  }
  bool u32(uint32_t& out) {
    uint64_t v;
    if (!bigEndian(4, v)) return false;
    out = static_cast<uint32_t>(v);
    return true;
  }
  bool f64(double& out) {
    uint64_t bits;
    if (!bigEndian(8, bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
  }
  // A view of the next `count` bytes, which stay owned by the input.
  bool take(size_t count, std::string_view& out) {
    if (remaining() < count) return false;
    out = bytes_.substr(pos_, count);
    pos_ += count;
    return true;
  }

 private:
  bool bigEndian(int count, uint64_t& out) {
    if (remaining() < static_cast<size_t>(count)) return false;
    out = 0;
    for (int i = 0; i < count; ++i) out = (out << 8) | static_cast<uint8_t>(bytes_[pos_ + i]);
    pos_ += count;
    return true;
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace hm
