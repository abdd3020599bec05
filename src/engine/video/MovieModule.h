#pragma once
// Finds and loads the movie decoder module the first time a movie plays: beside the running
// program first, then where the build put it. Once loaded it stays loaded.
#include <filesystem>
#include <string>

struct HmMovieModule;

namespace hm {

class MovieModule {
 public:
  // The module's functions, or nullptr (with the reason in `error`) when it cannot be had.
  static const HmMovieModule* get(std::string* error = nullptr);
  // Looks only in this file from now on (tests point it at a file that is not there).
  static void setLocation(std::filesystem::path file);
  // Back to the usual places.
  static void resetLocation();
};

}  // namespace hm
