#pragma once
// The inn service: loads the role's inn record at sign-in (the free draws left and when the
// next free gold draw is ready) and sends the draws. The server decides every draw, its cost
// and its gains; a free draw's reply replaces the record, paid draws leave it alone. Each
// inn screen makes its own instance and hands it to its results popups.
#include <cstdint>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

// The draw kinds, by the request's `catalog`.
enum class InnDraw { Gold = 1, Stone = 3 };

// The role's inn record (`inn` on the role); numbers may arrive as text.
struct InnRecord {
  int64_t goldFree = 0;       // `inn_gold`: free gold single draws left
  int64_t goldFreeStamp = 0;  // `inn_gold_stamp`: server time the next one is ready
  int64_t stoneFree = 0;      // `inn_stone`: free diamond single draws left

  static InnRecord fromValue(const Value& info) {
    return {info["inn_gold"].integer(), info["inn_gold_stamp"].integer(),
            info["inn_stone"].integer()};
  }
  bool goldFreeReady(int64_t now) const { return goldFree > 0 && goldFreeStamp < now; }
};

struct InnInfoSuccess {
  static constexpr const char* kName = "INN_INFO_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};
// A draw's reply, gains collected (`item_list`): the draw results popup shows it whole.
struct InnSuccess {
  static constexpr const char* kName = "INN_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};
struct InnFreeSuccess {
  static constexpr const char* kName = "INN_FREE_SUCCESS";
  Value retval;
  Value payload() const { return {{"retval", retval}}; }
};

class InnProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "InnProxy";

  void init() override;
  void clearData() override;
  // `times` 1 or 10; `sender` stays disabled until the reply.
  void twisted(InnDraw catalog, int times, Node* sender = nullptr);
  void twisted_free(InnDraw catalog, Node* sender = nullptr);

  InnRecord record() const;
};

}  // namespace hm
