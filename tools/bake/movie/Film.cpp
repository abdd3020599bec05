/*
 * Reads a film's JSON description into layers of keyed poses and works out the pose of a layer at
 * a given moment. parseFilm checks the film's own numbers, then has readLayer check each layer,
 * and stops at the first fault with a reason. The pose arithmetic does no checks of its own and
 * relies on these: a layer has at least one key, its keys never go back in time, and its scales
 * are positive.
 */
#include "tools/bake/movie/Film.h"

#include <algorithm>
#include <cmath>

#include "base/Json.h"

namespace hm::bake {
namespace {

// Beside "films/intro/film.json", "sky.svg" becomes "films/intro/sky.svg"; a file name without a
// folder gives the name alone.
std::string beside(const std::string& file, const std::string& name) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? name : file.substr(0, slash + 1) + name;
}

// Eases in and out between two keys.
double ease(double u) {
  u = std::clamp(u, 0.0, 1.0);
  // The slope is 0 at both ends, so motion starts and stops gently: a quarter of the way in time
  // is 0.0625 * 2.5, about 0.16 of the way in distance.
  return u * u * (3 - 2 * u);
}

double mix(double a, double b, double u) {
  return a + (b - a) * u;
}

Result<FilmLayer> readLayer(const Value& v, const std::string& file, size_t index) {
  const std::string where = "layer " + std::to_string(index + 1) + ": ";
  FilmLayer layer;
  const std::string svg = v["svg"].text();
  if (svg.empty() || svg.find("..") != std::string::npos || svg.front() == '/') {
    return fail(where + "it needs an \"svg\" beside the film");
  }
  layer.svg = beside(file, svg);
  layer.from = v["from"].number(0);
  // The huge default means that a layer without "to" stays until the film ends.
  layer.to = v["to"].number(1e9);
  layer.repeat = v["repeat"].number(0);
  layer.pivotX = v["pivot"][0].number(0.5);
  layer.pivotY = v["pivot"][1].number(0.5);
  if (layer.to <= layer.from || layer.repeat < 0) return fail(where + "it ends before it starts");
  // Lives outside the loop so that each key inherits what it leaves out from the key before it.
  // After {"x": 10, "y": 5}, a key with only "x": 20 still has y at 5.
  FilmPose pose;
  for (const Value& k : v["keys"].items()) {
    FilmKey key;
    key.t = k["t"].number(layer.keys.empty() ? 0 : layer.keys.back().t);
    pose.x = k["x"].number(pose.x);
    pose.y = k["y"].number(pose.y);
    pose.scale = k["scale"].number(pose.scale);
    pose.rotation = k["rotation"].number(pose.rotation);
    pose.opacity = std::clamp(k["opacity"].number(pose.opacity), 0.0, 1.0);
    key.pose = pose;
    key.linear = k["linear"].boolean(false);
    // Equal times are allowed and make a jump from one pose to the next.
    if (!layer.keys.empty() && key.t < layer.keys.back().t) {
      return fail(where + "its keys go back in time");
    }
    if (pose.scale <= 0) return fail(where + "a key has no positive scale");
    layer.keys.push_back(key);
  }
  if (layer.keys.empty()) return fail(where + "it has no keys");
  return layer;
}

}  // namespace

FilmPose FilmLayer::poseAt(double seconds) const {
  double t = seconds;
  // Key times count from the start of the film, not of the layer, so "from" is added back after
  // wrapping. With from 2 and repeat 3, second 9 becomes fmod(7, 3) + 2 = 3.
  if (repeat > 0) t = std::fmod(std::max(0.0, t - from), repeat) + from;
  if (t <= keys.front().t) return keys.front().pose;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Arriving here means that t has reached the previous key, so the two times differ and the
    // division below cannot be by zero, even with keys that share a time.
    if (t < keys[i].t) {
      const FilmPose& a = keys[i - 1].pose;
      const FilmPose& b = keys[i].pose;
      const double along = (t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
      // The key being approached decides how the way to it is eased; "linear" on the first key has
      // no effect.
      const double u = keys[i].linear ? along : ease(along);
      return {mix(a.x, b.x, u), mix(a.y, b.y, u), mix(a.scale, b.scale, u),
              mix(a.rotation, b.rotation, u), mix(a.opacity, b.opacity, u)};
    }
  }
  return keys.back().pose;
}

double FilmLayer::largestScale() const {
  double largest = 0;
  // The keys are enough to look at, because a pose between two of them never has a scale beyond
  // theirs.
  for (const FilmKey& key : keys) largest = std::max(largest, key.pose.scale);
  return largest;
}

int Film::frameCount() const {
  return static_cast<int>(std::lround(seconds * framesPerSecond));
}

std::vector<std::string> Film::files() const {
  std::vector<std::string> files;
  for (const FilmLayer& layer : layers) files.push_back(layer.svg);
  if (!sound.empty()) files.push_back(sound);
  // Sorting brings equal names together, which unique needs to drop a picture shared by several
  // layers.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

Result<Film> parseFilm(std::string_view json, const std::string& file) {
  auto parsed = parseJson(json);
  if (!parsed || !parsed->isRecord()) return fail("not a film (a JSON record)");
  const Value& v = *parsed;
  Film film;
  film.width = v["size"][0].toInt(960);
  film.height = v["size"][1].toInt(640);
  film.framesPerSecond = v["fps"].toInt(30);
  // A film that leaves out "seconds" gets 0 here and is refused below.
  film.seconds = v["seconds"].number(0);
  if (film.width <= 0 || film.height <= 0 || film.width % 2 || film.height % 2) {
    return fail("its size must be even and positive");
  }
  if (film.seconds <= 0 || film.seconds > 120 || film.framesPerSecond < 1 ||
      film.framesPerSecond > 60) {
    return fail("it needs 0 to 120 seconds at 1 to 60 frames a second");
  }
  film.background = v["background"].text("#000000");
  if (const std::string sound = v["sound"].text(); !sound.empty()) {
    if (sound.find("..") != std::string::npos) return fail("its sound lies outside its folder");
    film.sound = beside(file, sound);
  }
  size_t index = 0;
  for (const Value& layer : v["layers"].items()) {
    auto read = readLayer(layer, file, index++);
    if (!read) return fail(read.error());
    film.layers.push_back(std::move(*read));
  }
  if (film.layers.empty()) return fail("it shows nothing");
  return film;
}

}  // namespace hm::bake
