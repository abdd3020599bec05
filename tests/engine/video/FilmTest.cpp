// Film scripts of the movie stage: read strictly, and their pictures move between keys the
// way the films expect (eased, or at an even pace, repeating for loops).
#include <gtest/gtest.h>

#include "base/SearchPaths.h"
#include "tools/bake/movie/Film.h"

namespace hm {
namespace {

using bake::parseFilm;

TEST(Film, ReadsLayersWithKeysThatCarryValuesForward) {
  auto film = parseFilm(R"({"size": [320, 200], "seconds": 2, "sound": "a.score",
      "layers": [{"svg": "art/a.svg", "from": 0.5, "pivot": [0.1, 1],
                  "keys": [{"t": 0, "x": 10, "y": 20, "opacity": 0}, {"t": 1, "x": 110},
                           {"t": 2, "scale": 2, "linear": true}]}]})",
                        "tools/bake/movie/films/a.json");
  ASSERT_TRUE(film) << film.error();
  EXPECT_EQ(film->frameCount(), 60);
  ASSERT_EQ(film->layers.size(), 1u);
  const bake::FilmLayer& layer = film->layers[0];
  EXPECT_EQ(layer.svg, "tools/bake/movie/films/art/a.svg");
  EXPECT_EQ(film->sound, "tools/bake/movie/films/a.score");
  EXPECT_EQ(film->files(), (std::vector<std::string>{"tools/bake/movie/films/a.score",
                                                     "tools/bake/movie/films/art/a.svg"}));
  EXPECT_DOUBLE_EQ(layer.pivotX, 0.1);
  EXPECT_DOUBLE_EQ(layer.keys[2].pose.x, 110);  // a value a key leaves out stays
  EXPECT_DOUBLE_EQ(layer.keys[2].pose.y, 20);
  EXPECT_DOUBLE_EQ(layer.largestScale(), 2);

  // Eased: half way in time is half way in place, but a quarter in is less than a quarter.
  EXPECT_DOUBLE_EQ(layer.poseAt(0.5).x, 60);
  EXPECT_LT(layer.poseAt(0.25).x, 35);
  // At an even pace to the linear key; held before the first key and after the last.
  EXPECT_DOUBLE_EQ(layer.poseAt(1.25).scale, 1.25);
  EXPECT_DOUBLE_EQ(layer.poseAt(-1).x, 10);
  EXPECT_DOUBLE_EQ(layer.poseAt(9).scale, 2);
}

TEST(Film, ALayerThatRepeatsComesBackToItsStart) {
  auto film = parseFilm(R"({"seconds": 6, "layers": [{"svg": "c.svg", "from": 1, "repeat": 2,
      "keys": [{"t": 1, "x": 0}, {"t": 3, "x": 100, "linear": true}]}]})",
                        "f/loop.json");
  ASSERT_TRUE(film) << film.error();
  const bake::FilmLayer& layer = film->layers[0];
  EXPECT_DOUBLE_EQ(layer.poseAt(2).x, 50);
  EXPECT_DOUBLE_EQ(layer.poseAt(4).x, 50);
  EXPECT_DOUBLE_EQ(layer.poseAt(5).x, 0);
}

TEST(Film, ABrokenFilmIsRefused) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"[1, 2]", "not a film"},
      {R"({"size": [321, 200], "seconds": 1, "layers": [{"svg": "a.svg", "keys": [{}]}]})",
       "its size must be even"},
      {R"({"seconds": 0, "layers": []})", "it needs 0 to 120 seconds"},
      {R"({"seconds": 1, "layers": []})", "it shows nothing"},
      {R"({"seconds": 1, "layers": [{"svg": "../x.svg", "keys": [{}]}]})",
       "layer 1: it needs an \"svg\" beside the film"},
      {R"({"seconds": 1, "layers": [{"svg": "a.svg", "keys": []}]})", "layer 1: it has no keys"},
      {R"({"seconds": 1, "layers": [{"svg": "a.svg", "keys": [{"t": 1}, {"t": 0.5}]}]})",
       "its keys go back in time"},
      {R"({"seconds": 1, "layers": [{"svg": "a.svg", "keys": [{"scale": 0}]}]})",
       "no positive scale"},
      {R"({"seconds": 1, "layers": [{"svg": "a.svg", "from": 2, "to": 1, "keys": [{}]}]})",
       "it ends before it starts"},
      {R"({"seconds": 1, "sound": "../s.score", "layers": [{"svg": "a.svg", "keys": [{}]}]})",
       "its sound lies outside its folder"},
  };
  for (const auto& c : cases) {
    auto film = parseFilm(c.json, "f/bad.json");
    ASSERT_FALSE(film) << c.json;
    EXPECT_NE(film.error().find(c.error), std::string::npos) << film.error();
  }
}

TEST(Film, EveryFilmOfTheGameReads) {
  const auto folder = std::filesystem::path(HM_SOURCE_DIR) / "tools" / "bake" / "movie" / "films";
  int films = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++films;
    auto film = parseFilm(*readFile(entry.path()),
                          "tools/bake/movie/films/" + entry.path().filename().string());
    ASSERT_TRUE(film) << entry.path().filename() << ": " << film.error();
    for (const std::string& file : film->files()) {
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(HM_SOURCE_DIR) / file)) << file;
    }
  }
  EXPECT_EQ(films, 4);  // the logo, the splash and the two story movies
}

}  // namespace
}  // namespace hm
