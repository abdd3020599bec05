/*
 * Turns one tile layer into triangle meshes once, when the node is made, and afterwards only
 * submits them. build cuts the grid into blocks, appendTile adds a textured quad for a filled cell
 * and widens the block's bounds, and draw skips the blocks whose bounds are off screen or clipped.
 * The vertices carry the colour they were last drawn with, kept in meshColor_, and draw has
 * recolor rewrite them when the node's colour changes.
 */
#include "engine/tilemap/TileLayer.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/tilemap/TileAtlas.h"

namespace hm {
namespace {

// Where a corner of the drawn tile samples the picture, in 0..1 with v downward. The editor
// applies the diagonal flip (swapping the axes) first, then the horizontal and vertical ones.
Vec2 sampleOf(Vec2 corner, const TmxCell& cell) {
  // The flips are undone in reverse, mirrors first and then the axes. With flipX and flipDiagonal
  // the bottom-left corner (0, 1) gives a = 1, b = 1 and samples (1, 1), the picture's bottom
  // right: a clockwise quarter turn.
  const float a = cell.flipX ? 1 - corner.x : corner.x;
  const float b = cell.flipY ? 1 - corner.y : corner.y;
  return cell.flipDiagonal ? Vec2{b, a} : Vec2{a, b};
}

Rect unite(const Rect& a, const Rect& b) {
  // Bounds with neither width nor height hold no tile yet, so the first box replaces them instead
  // of being stretched to their origin.
  if (a.width <= 0 && a.height <= 0) return b;
  const float l = std::min(a.x, b.x);
  const float bt = std::min(a.y, b.y);
  return {l, bt, std::max(a.right(), b.right()) - l, std::max(a.top(), b.top()) - bt};
}

}  // namespace

TileLayer::TileLayer(std::shared_ptr<const TmxMap> map, size_t layerIndex,
                     std::vector<std::shared_ptr<TileAtlas>> atlases)
    : map_(std::move(map)), index_(layerIndex), atlases_(std::move(atlases)) {
  const TmxTileLayer& layer = data();
  setName(layer.name);
  setContentSize({static_cast<float>(layer.width * map_->tileWidth),
                  static_cast<float>(layer.height * map_->tileHeight)});
  setPosition(layer.offset);
  setOpacity(static_cast<uint8_t>(std::lround(std::clamp(layer.opacity, 0.f, 1.f) * 255)));
  setVisible(layer.visible);
  build();
}

void TileLayer::build() {
  const TmxTileLayer& layer = data();
  for (int by = 0; by < layer.height; by += kBlockCells) {
    for (int bx = 0; bx < layer.width; bx += kBlockCells) {
      Block block;
      // Right then down, so that a tile taller than its cell covers the row above it.
      for (int y = by; y < std::min(by + kBlockCells, layer.height); ++y) {
        for (int x = bx; x < std::min(bx + kBlockCells, layer.width); ++x) {
          const TmxCell cell = layer.cellAt(x, y);
          if (cell.gid != 0) appendTile(block, x, y, cell);
        }
      }
      if (!block.meshes.empty()) blocks_.push_back(std::move(block));
    }
  }
}

void TileLayer::appendTile(Block& block, int x, int y, TmxCell cell) {
  const TmxTileset* set = map_->tilesetOf(cell.gid);
  if (!set) return;
  // atlases_ runs parallel to the map's tilesets, so the set's position in that vector is also its
  // atlas index.
  const size_t setIndex = static_cast<size_t>(set - map_->tilesets.data());
  const TileAtlas* atlas = atlases_[setIndex].get();
  const uint32_t local = cell.gid - set->firstGid;
  const Rect& uv = atlas->uv(local);
  if (uv.width <= 0) return;
  // Only the last mesh is tried. Going back to an earlier one with the same atlas would put this
  // tile beneath ones already added, so tiles from A, B, A make three meshes.
  if (block.meshes.empty() || block.meshes.back().atlas != atlas)
    block.meshes.push_back({atlas, {}, {}});
  Mesh& mesh = block.meshes.back();

  // A picture sits on the bottom-left corner of its cell, moved by the tileset's offset.
  const Size size = atlas->tileSize(local);
  const TmxTileLayer& layer = data();
  // Rows count from the top while y grows upward: in a 10-row layer of 32-point cells, row 0
  // starts at y = 288.
  const Rect dest{static_cast<float>(x * map_->tileWidth) + set->tileOffset.x,
                  static_cast<float>((layer.height - 1 - y) * map_->tileHeight) + set->tileOffset.y,
                  size.width, size.height};
  block.bounds = unite(block.bounds, dest);
  const Vec2 corners[4] = {
      {dest.x, dest.y}, {dest.right(), dest.y}, {dest.right(), dest.top()}, {dest.x, dest.top()}};
  // The same corners in picture space (v downward): bottom left is (0, 1).
  const Vec2 unit[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // Taken before the four corners go in, so the indices point at them: a mesh's second tile has
  // base 4 and uses 4, 5, 6 and 4, 6, 7.
  const int base = static_cast<int>(mesh.vertices.size());
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = sampleOf(unit[i], cell);
    mesh.vertices.push_back(
        {corners[i], {uv.x + s.x * uv.width, uv.y + s.y * uv.height}, meshColor_});
  }
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void TileLayer::recolor(Color color) {
  meshColor_ = color;
  for (Block& block : blocks_) {
    for (Mesh& mesh : block.meshes) {
      for (MeshVertex& vertex : mesh.vertices) vertex.color = color;
    }
  }
}

void TileLayer::draw(Renderer& renderer, const DrawState& state) {
  meshesDrawn_ = 0;
  if (state.color.a == 0) return;
  if (!(state.color == meshColor_)) recolor(state.color);
  Rect screen{0, 0, 0, 0};
  if (Director::exists()) {
    const Size visible = Director::instance().visibleSize();
    screen = {0, 0, visible.width, visible.height};
  }
  for (const Block& block : blocks_) {
    const Rect onScreen = state.world.applyToRect(block.bounds);
    // Without a Director the screen stays 0 wide, which turns this test off and leaves only the
    // renderer's clipping.
    if (screen.width > 0 && !onScreen.intersects(screen)) continue;
    if (renderer.clippedOut(onScreen)) continue;
    for (const Mesh& mesh : block.meshes) {
      renderer.drawMesh(mesh.atlas->texture().get(), mesh.vertices, mesh.indices, state.world);
      ++meshesDrawn_;
    }
  }
}

}  // namespace hm
