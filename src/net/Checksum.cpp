#include "net/Checksum.h"

#include <sodium.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>

namespace hm {

namespace {

std::string hex(const unsigned char* digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(crypto_hash_sha256_BYTES * 2);
  for (size_t i = 0; i < crypto_hash_sha256_BYTES; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 0x0F];
  }
  return out;
}

bool sameHex(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

void ensureSodium() {
  static const int ready = sodium_init();
  (void)ready;
}

}  // namespace

std::string sha256Hex(std::string_view data) {
  ensureSodium();
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  return hex(digest);
}

std::optional<std::string> sha256OfFile(const std::filesystem::path& file) {
  ensureSodium();
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                           &std::fclose);
  if (!in) return std::nullopt;
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::array<unsigned char, size_t{64} << 10> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
    crypto_hash_sha256_update(&state, buffer.data(), n);
  }
  if (std::ferror(in.get())) return std::nullopt;
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, digest);
  return hex(digest);
}

bool fileMatches(const std::filesystem::path& file, std::string_view expectedHex,
                 int64_t expectedSize) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || (expectedSize >= 0 && static_cast<int64_t>(size) != expectedSize)) return false;
  const std::optional<std::string> actual = sha256OfFile(file);
  return actual && sameHex(*actual, expectedHex);
}

}  // namespace hm
