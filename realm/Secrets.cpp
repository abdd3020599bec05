/*
 * Wraps libsodium for random tokens, digests and password hashes. Tokens and digests come out as
 * lower-case hex; a password hash is libsodium's own text, which carries its salt and cost.
 */
#include "realm/Secrets.h"

#include <sodium.h>

#include <vector>

namespace hm::realm {

namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a closing zero, so the buffer has one place more, dropped again
  // below: 24 bytes need 49 places and give 48 digits.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

bool initSecrets() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string randomToken(size_t bytes) {
  initSecrets();
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  return toHex(buffer.data(), buffer.size());
}

std::string sha256Hex(std::string_view data) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  return toHex(digest, sizeof digest);
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
  // sodium_memcmp reads the same number of bytes from both sides, so unequal lengths must end
  // here.
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> hashPassword(std::string_view password, HashCost cost) {
  initSecrets();
  const bool minimum = cost == HashCost::Minimum;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(
          hash, password.data(), password.size(),
          minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
          minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  return std::string(hash);
}

bool verifyPassword(std::string_view storedHash, std::string_view password) {
  initSecrets();
  // libsodium expects a zero-terminated hash, which a string_view does not promise.
  const std::string hash(storedHash);
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace hm::realm
