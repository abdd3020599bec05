/*
 * Appends each analytics operation to the local log; a failed append costs only a warning.
 */
#include "platform/FileAnalyticsSink.h"

#include "base/Log.h"

namespace hm {

void FileAnalyticsSink::record(std::string_view operation, const Value& fields) {
  if (!log_.append(operation, fields)) logWarning("Analytics", "the analytics log is not writable");
}

}  // namespace hm
