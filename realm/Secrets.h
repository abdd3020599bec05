#pragma once
// What the realm keeps secret and how: passwords as memory-hard hashes, sign-in tokens and
// keys as random bytes that are stored only as their SHA-256, compared in constant time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hm::realm {

// How much work a password hash costs. Tests use the minimum so that they stay quick; the
// realm itself uses the interactive level.
enum class HashCost { Interactive, Minimum };

// The longest password that is hashed or checked; a longer one is refused unread.
inline constexpr size_t kMaxPasswordBytes = 64;

// Prepares the library once; false when no random source can be had.
bool initSecrets();

// `bytes` random bytes as lower-case hex.
std::string randomToken(size_t bytes = 24);
std::string sha256Hex(std::string_view data);
bool equalInConstantTime(std::string_view a, std::string_view b);

// A self-describing hash text, or nothing when the hash could not be made (out of memory).
std::optional<std::string> hashPassword(std::string_view password, HashCost cost);
bool verifyPassword(std::string_view storedHash, std::string_view password);

}  // namespace hm::realm
