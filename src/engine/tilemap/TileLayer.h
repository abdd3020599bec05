#pragma once
// One tile layer of a TileMap, drawn as batched triangle meshes: the layer is cut into
// blocks of cells, each block holds one mesh per run of tiles from the same tileset, and
// only blocks on screen are submitted. Its local z is its place among the map's tile
// layers, so sprites added to the map between two z values stand between those layers.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TmxMap.h"

namespace hm {

class TileAtlas;

class TileLayer : public Node {
 public:
  static constexpr int kBlockCells = 16;

  TileLayer(std::shared_ptr<const TmxMap> map, size_t layerIndex,
            std::vector<std::shared_ptr<TileAtlas>> atlases);

  const TmxTileLayer& data() const { return map_->layers[index_]; }
  const std::string& layerName() const { return data().name; }
  // The layer's size in cells.
  Size layerSize() const {
    return {static_cast<float>(data().width), static_cast<float>(data().height)};
  }
  TmxCell cellAt(int x, int y) const { return data().cellAt(x, y); }
  uint32_t gidAt(int x, int y) const { return data().gidAt(x, y); }
  const Value& properties() const { return data().properties; }
  // Meshes submitted by the last draw (for the bench and tests).
  int meshesDrawn() const { return meshesDrawn_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Mesh {
    const TileAtlas* atlas;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
  };
  struct Block {
    Rect bounds;  // in layer points
    std::vector<Mesh> meshes;
  };

  void build();
  void appendTile(Block& block, int x, int y, TmxCell cell);
  void recolor(Color color);

  std::shared_ptr<const TmxMap> map_;
  size_t index_;
  std::vector<std::shared_ptr<TileAtlas>> atlases_;  // by tileset
  std::vector<Block> blocks_;
  Color meshColor_ = Color::white();
  int meshesDrawn_ = 0;
};

}  // namespace hm
