#pragma once
// Reads a TMX file and the external tilesets (.tsx) it names into a TmxMap. It is strict
// where a wrong guess would draw the wrong map: an orientation other than orthogonal, an
// unknown encoding, data of the wrong length or a tile id that no tileset holds is an error
// naming the file and what is wrong. What only the editor needs (its settings, wang sets,
// animations, image layers) is passed over.
//
//   TmxLoader loader = TmxLoader::overPaths(Director::instance().paths());
//   Result<TmxMap> map = loader.load("maps/3.tmx");
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/tilemap/TmxMap.h"

namespace pugi {
class xml_node;
}

namespace hm {

class SearchPaths;

class TmxLoader {
 public:
  // Reads a resource by name, or nothing when there is none.
  using Reader = std::function<std::optional<std::string>(const std::string& name)>;

  explicit TmxLoader(Reader read) : read_(std::move(read)) {}
  static TmxLoader overPaths(const SearchPaths& paths);

  Result<TmxMap> load(std::string_view resourceName) const;
  // The same from text already read; tilesets and pictures are named relative to `file`.
  Result<TmxMap> parse(std::string_view text, std::string_view file) const;

 private:
  Status readMap(const pugi::xml_node& root, TmxMap& map) const;
  Status readTilesetRef(const pugi::xml_node& node, const std::string& file, TmxMap& map) const;
  Status readLayers(const pugi::xml_node& parent, Vec2 offset, float opacity, bool visible,
                    TmxMap& map) const;
  Status checkIds(const TmxMap& map) const;

  Reader read_;
};

// A name relative to another resource's folder ("../images/a.png" beside "maps/3.tmx" is
// "images/a.png"); nothing for an absolute name or one that climbs above the roots.
std::optional<std::string> resolveBeside(std::string_view file, std::string_view relative);

}  // namespace hm
