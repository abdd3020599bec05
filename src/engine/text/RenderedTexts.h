#pragma once
// The textures of recently drawn texts, kept by everything that decides their pixels (words,
// face, size, outline, colours, box), so that a screen opened again, or a list that shows the
// same words in many cells, draws each text once. Drawing a text costs glyph loading and, for
// outlined text, stroking every glyph; finding it here costs one lookup. The oldest texts go
// first once the count or the pixels kept pass their bounds, and a text no label shows goes
// once it has not been asked for a while (a clock counting down draws a new text a second).
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace hm {

class RenderedTexts {
 public:
  RenderedTexts(size_t maxTexts, size_t maxPixels);

  // The texture kept under `key`, now the most recently used; nullptr when none is.
  TexturePtr find(const std::string& key);
  // Keeps `texture` under `key`, replacing what was kept there.
  void keep(const std::string& key, TexturePtr texture);
  void clear();
  // The time in seconds, by the caller's clock, that finding or keeping a text stamps it with.
  void setNow(double seconds) { now_ = seconds; }
  // Forgets the texts no label shows that were not asked for within the last `keepSeconds`.
  void forgetUnseen(double keepSeconds);

  size_t size() const { return entries_.size(); }
  size_t pixels() const { return pixels_; }

 private:
  struct Entry {
    std::string key;
    TexturePtr texture;
    double seen = 0;
  };
  void drop(std::list<Entry>::iterator entry);

  size_t maxTexts_;
  size_t maxPixels_;
  size_t pixels_ = 0;
  double now_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace hm
