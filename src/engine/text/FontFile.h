#pragma once
// A font file mapped read-only into memory. The CJK collections are tens of megabytes and a
// screen opens them at many sizes: mapping shares one copy among all the sizes, and the
// system pages in only the glyphs that are drawn.
#include <cstddef>
#include <filesystem>

namespace hm {

class FontFile {
 public:
  explicit FontFile(const std::filesystem::path& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  bool valid() const { return data_ != nullptr; }
  const void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace hm
