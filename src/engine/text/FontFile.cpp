/*
 * Maps a whole file read-only for the object's lifetime; any failure leaves data_ null, which
 * valid() reports.
 */
#include "engine/text/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hm {

FontFile::FontFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  // mmap refuses a length of 0, so an empty file ends up invalid just like a missing one.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    void* mapped =
        ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      data_ = mapped;
      size_ = static_cast<size_t>(info.st_size);
    }
  }
  ::close(fd);  // the mapping stays valid without the descriptor
}

FontFile::~FontFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace hm
