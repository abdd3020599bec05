#pragma once
// A tile sheet is a grid of cells that a map lays side by side: whatever one tile draws over
// its cell's edge shows as a stray line along its neighbour. Its root element names the cell,
// `data-tile="width height"` in points, and the bake refuses a drawing that leaves its cell.
#include <string>

#include "base/Result.h"

namespace hm::bake {

// Draws each top-level element of the sheet (after palette substitution) alone, and fails,
// naming the element and both tiles, when any of it lands outside the one cell that holds
// most of it. Tiles are numbered row by row from 0, as the map files count them.
Status checkTileCells(const std::string& svg, const std::string& name);

}  // namespace hm::bake
