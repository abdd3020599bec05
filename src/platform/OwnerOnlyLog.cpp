/*
 * Writes one JSON line per append, opening and closing the file each time so that no descriptor is
 * held between calls. The folder is made first, then a full file is rotated, then the line is
 * added.
 */
#include "platform/OwnerOnlyLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "base/Clock.h"
#include "base/Json.h"
#include "platform/PlatformPaths.h"

namespace hm {

namespace fs = std::filesystem;

OwnerOnlyLog::OwnerOnlyLog(OwnerOnlyLogOptions options) : options_(std::move(options)) {
  if (!options_.clock) options_.clock = &SystemClock::instance();
}

bool OwnerOnlyLog::append(std::string_view kind, const Value& fields) {
  if (!makeOwnerOnlyFolder(options_.file.parent_path())) return false;
  std::error_code ec;
  // On error file_size returns the largest value, which would pass the size test; !ec keeps a
  // missing file from being rotated. With the default bound, a file of 1048576 bytes is renamed,
  // replacing an older ".1", while one of 1048575 still takes this line.
  if (fs::file_size(options_.file, ec) >= options_.maxBytes && !ec) {
    fs::rename(options_.file, options_.file.string() + ".1", ec);
  }
  Value entry = Value::record();
  entry.set("time", Value(static_cast<long long>(options_.clock->nowMilliseconds())));
  entry.set("kind", Value(kind));
  if (fields.isRecord()) {
    for (const auto& [key, value] : fields.fields()) entry.set(key, value);
  }
  const std::string line = toJson(entry) + "\n";

  const int fd = ::open(options_.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, S_IRUSR | S_IWUSR);  // also narrows a file another hand widened
  size_t written = 0;
  // write() may take only part of the line, so the loop continues from the first unwritten byte.
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::close(fd);
  return written == line.size();
}

}  // namespace hm
