#pragma once
// One SVG source after palette substitution, drawn by librsvg. Its root element may carry
// what the game needs to know beside the picture: `data-slice="left top right bottom"`,
// the nine-slice insets in points, and `data-pivot="x y"`, where a figure part hangs on its
// bone, in SVG units from the top left.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

struct _cairo;       // NOLINT(bugprone-reserved-identifier): cairo's name
struct _RsvgHandle;  // NOLINT(bugprone-reserved-identifier): librsvg's name

namespace hm::bake {

class SvgDocument {
 public:
  // `name` only names the source in errors.
  static Result<SvgDocument> parse(const std::string& svg, const std::string& name);
  SvgDocument(SvgDocument&&) noexcept;
  SvgDocument& operator=(SvgDocument&&) noexcept;
  ~SvgDocument();

  double width() const { return width_; }
  double height() const { return height_; }
  // Whole pixels at a scale: the size rounded up.
  int pixelWidth(double scale) const;
  int pixelHeight(double scale) const;
  const std::optional<std::array<float, 4>>& slice() const { return slice_; }
  const std::optional<std::array<float, 2>>& pivot() const { return pivot_; }

  // Draws the picture with its top-left corner at (x, y) pixels, `scale` pixels per unit.
  Status render(_cairo* cr, double x, double y, double scale) const;
  Status writePng(const std::filesystem::path& file, double scale) const;
  // Straight (not premultiplied) RGBA rows, top first, for stages that encode pictures.
  Result<std::vector<uint8_t>> rgba(double scale) const;

 private:
  SvgDocument() = default;
  std::string name_;
  _RsvgHandle* handle_ = nullptr;
  double width_ = 0, height_ = 0;
  std::optional<std::array<float, 4>> slice_;
  std::optional<std::array<float, 2>> pivot_;
};

// The value of an attribute of the root <svg> element, or nothing.
std::optional<std::string> rootAttribute(const std::string& svg, const std::string& name);

}  // namespace hm::bake

namespace hm::bake {

class Palette;
struct BakeContext;

// Reads an SVG source of the project, puts in the figure's colour roles (when given) and the
// palette's colours, and parses it.
Result<SvgDocument> readArtSvg(const BakeContext& context, const std::string& file,
                               const std::map<std::string, std::string>* roles = nullptr);
// The same source as text, its colours filled in, for stages that look at its elements.
Result<std::string> readArtSvgText(const BakeContext& context, const std::string& file,
                                   const std::map<std::string, std::string>* roles = nullptr);

}  // namespace hm::bake
