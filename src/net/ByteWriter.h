#pragma once
// Appends big-endian numbers and raw bytes to a growing buffer; the writing side of
// ByteCursor.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace hm {

class ByteWriter {
 public:
  void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void u16(uint16_t v) { bigEndian(v, 2); }
  void u32(uint32_t v) { bigEndian(v, 4); }
  void f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bigEndian(bits, 8);
  }
  void bytes(std::string_view data) { out_.append(data); }

  const std::string& data() const { return out_; }
  std::string take() { return std::move(out_); }
  size_t size() const { return out_.size(); }
  // Overwrites four bytes already written, for lengths known only afterwards.
  void patchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  }

 private:
  void bigEndian(uint64_t v, int count) {
    for (int i = count - 1; i >= 0; --i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string out_;
};

}  // namespace hm
