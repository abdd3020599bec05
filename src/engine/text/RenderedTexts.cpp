/*
 * Keeps textures in a list ordered by last use, with a hash index of iterators into it, so a
 * lookup or removal never walks the list. Single removals go through drop, which keeps the list,
 * the index and the pixel total in step.
 */
#include "engine/text/RenderedTexts.h"

namespace hm {
namespace {

size_t pixelsOf(const Texture& texture) {
  return static_cast<size_t>(texture.pixelWidth()) * static_cast<size_t>(texture.pixelHeight());
}

}  // namespace

RenderedTexts::RenderedTexts(size_t maxTexts, size_t maxPixels)
    : maxTexts_(maxTexts), maxPixels_(maxPixels) {}

TexturePtr RenderedTexts::find(const std::string& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  found->second->seen = now_;
  return found->second->texture;
}

void RenderedTexts::keep(const std::string& key, TexturePtr texture) {
  if (auto found = index_.find(key); found != index_.end()) drop(found->second);
  // Checked after the old entry is dropped: a picture over the whole limit would otherwise push
  // out every other text and then itself.
  if (!texture || pixelsOf(*texture) > maxPixels_) return;
  pixels_ += pixelsOf(*texture);
  entries_.push_front({key, std::move(texture), now_});
  index_[key] = entries_.begin();
  while (entries_.size() > maxTexts_ || pixels_ > maxPixels_) drop(std::prev(entries_.end()));
}

void RenderedTexts::clear() {
  entries_.clear();
  index_.clear();
  pixels_ = 0;
}

void RenderedTexts::forgetUnseen(double keepSeconds) {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const auto next = std::next(entry);
    // A count of one means the list holds the only reference.
    if (entry->texture.use_count() == 1 && now_ - entry->seen > keepSeconds) drop(entry);
    entry = next;
  }
}

void RenderedTexts::drop(std::list<Entry>::iterator entry) {
  pixels_ -= pixelsOf(*entry->texture);
  // The key lives in the list node, so the node is erased last.
  index_.erase(entry->key);
  entries_.erase(entry);
}

}  // namespace hm
