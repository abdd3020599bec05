#include <chrono>

#include "Bench.h"
#include "base/Json.h"

// JSON decoding of a list of records, the shape of every table file.
HM_BENCH(jsonDecode) {
  std::string text = "[";
  for (int i = 0; i < 20000; ++i) {
    text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) +
            ",\"name\":\"英雄\",\"gold\":\"1200\",\"list\":[1,2,3]}";
  }
  text += "]";
  const auto start = std::chrono::steady_clock::now();
  const int rounds = 5;
  for (int i = 0; i < rounds; ++i) (void)hm::parseJson(text);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.figure("json_decode_records", text.size() * rounds / seconds / 1e6, "MB/s");
}
