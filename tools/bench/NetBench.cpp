#include <chrono>
#include <string>

#include "Bench.h"
#include "base/Value.h"
#include "net/Amf3Reader.h"
#include "net/Amf3Writer.h"

namespace {

// A reply listing owned heroes, in the shape the realm sends them: small numbers, numbers as
// text, a name, a list of skill levels and an equipment string per record.
hm::Value heroList(int count) {
  hm::ValueList heroes;
  heroes.reserve(count);
  for (int i = 0; i < count; ++i) {
    heroes.push_back(hm::Value{{"id", 100000 + i},
                               {"hero_id", i % 30 + 1},
                               {"level", i % 120},
                               {"star", i % 6},
                               {"stage", "3"},
                               {"exp", 1234567.0 + i},
                               {"name", "英雄" + std::to_string(i)},
                               {"skills", hm::Value::list({1, 2, 3, 4, 5})},
                               {"equip", "101 0*1:102 3*2"}});
  }
  return hm::Value{{"message", hm::Value{{"error", hm::Value{{"code", 0}}},
                                         {"retval", hm::Value::list(std::move(heroes))}}}};
}

// Decoding speed in MB of input a second. Each decoded reply is freed before the next, as in
// the game, but after its clock stops: freeing is the Value's cost, not the decoder's.
double decodeSpeed(int records, int rounds) {
  const std::string bytes = hm::encodeAmf3(heroList(records));
  double seconds = 0;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    hm::Result<hm::Value> decoded = hm::decodeAmf3(bytes);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!decoded.ok()) return 0;
  }
  return static_cast<double>(bytes.size()) * rounds / seconds / 1e6;
}

}  // namespace

// AMF3 decoding of a list of records: a large reply of the game (500 heroes, 27 KB), and a
// far larger one (20,000 records, 1.1 MB) whose values no longer fit in the caches.
HM_BENCH(amf3Decode) {
  report.figure("amf3_decode_records", decodeSpeed(500, 400), "MB/s");
  report.figure("amf3_decode_records_1mb", decodeSpeed(20000, 10), "MB/s");
}

// AMF3 encoding of the large reply, what the realm does for every answer.
HM_BENCH(amf3Encode) {
  const hm::Value reply = heroList(500);
  const auto start = std::chrono::steady_clock::now();
  const int rounds = 400;
  size_t bytes = 0;
  for (int i = 0; i < rounds; ++i) bytes += hm::encodeAmf3(reply).size();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.figure("amf3_encode_records", static_cast<double>(bytes) / seconds / 1e6, "MB/s");
}
