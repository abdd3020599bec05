/*
 * Builds a piece by moving its record in first, then reading the numbers from the stored copy.
 */
#include "app/views/map/ChessItem.h"

#include <utility>

namespace hm {

ChessItem::ChessItem(Value record, int camp)
    : record_(std::move(record)),
      id_(record_["id"].toInt()),
      x_(record_["x"].toInt()),
      y_(record_["y"].toInt()),
      type_(record_["type"].toInt()),
      camp_(camp) {}

}  // namespace hm
