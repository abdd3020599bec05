#pragma once
// A film: the script of one short movie of the game, read from JSON. Pictures (SVG sources,
// drawn with the palette) enter and leave at given times and move between keys; values ease
// in and out from one key to the next. The sound track, when there is one, is a score.
//
//   {"size": [960, 640], "seconds": 6, "background": "@wood_deep", "sound": "logo.score",
//    "layers": [{"svg": "art/crest.svg", "from": 0, "to": 6,
//                "keys": [{"t": 0, "x": 480, "y": 320, "scale": 0.8, "opacity": 0},
//                         {"t": 1.2, "scale": 1, "opacity": 1}]}]}
//
// Positions are of the picture's centre (or its "pivot": [fx, fy], as fractions of its size),
// in movie pixels from the top left; file names are
// beside the film. A key with "linear": true is reached at an even pace (drifting clouds);
// a "repeat" of n seconds on a layer plays its keys again every n seconds, for films that
// loop.
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm::bake {

struct FilmPose {
  double x = 0, y = 0;
  double scale = 1;
  double rotation = 0;  // degrees, clockwise
  double opacity = 1;
};

struct FilmKey {
  double t = 0;
  FilmPose pose;        // every value the key leaves out is the one before it
  bool linear = false;  // reached at an even pace instead of easing in and out
};

struct FilmLayer {
  std::string svg;  // relative to the project folder
  // The point of the picture that stands at (x, y) and that it turns and scales about, as a
  // fraction of its width and height from the top left; the centre by default.
  double pivotX = 0.5, pivotY = 0.5;
  double from = 0;
  double to = 1e9;
  double repeat = 0;
  std::vector<FilmKey> keys;  // sorted by time, at least one

  // Where the picture stands at a time of the film (inside from..to).
  FilmPose poseAt(double seconds) const;
  // The largest scale it is ever drawn at, to render its picture once at that size.
  double largestScale() const;
};

struct Film {
  int width = 960;
  int height = 640;
  int framesPerSecond = 30;
  double seconds = 1;
  std::string background = "#000000";  // "#rrggbb" once read
  std::string sound;                   // a score, relative to the project folder, or empty
  std::vector<FilmLayer> layers;       // back to front

  int frameCount() const;
  // Every file the film reads, relative to the project folder.
  std::vector<std::string> files() const;
};

// `file` is the film's own name relative to the project folder; names inside are beside it.
// Palette colours ("@wood_deep") are left for the caller to look up.
Result<Film> parseFilm(std::string_view json, const std::string& file);

}  // namespace hm::bake
