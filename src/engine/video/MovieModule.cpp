/*
 * Finds the decoder library with dlopen, checks the function table it returns against the version
 * this program was built with, and keeps that table in one process-wide state. get() searches
 * under the state's mutex, trying the set location alone or else the usual candidates in order,
 * and later calls return the stored table at once. Changing or resetting the location clears the
 * table, so the next get() searches again.
 */
#include "engine/video/MovieModule.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/video/MovieModuleApi.h"

namespace hm {
namespace {

constexpr const char* kFileName = "libhm_movie.so";

struct State {
  std::mutex mutex;
  std::optional<std::filesystem::path> location;
  void* handle = nullptr;
  const HmMovieModule* module = nullptr;
  std::string lastError;
};

State& state() {
  static State s;
  return s;
}

std::vector<std::filesystem::path> candidates() {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) found.push_back(self.parent_path() / kFileName);
#ifdef HM_MOVIE_MODULE_BUILT
  found.emplace_back(HM_MOVIE_MODULE_BUILT);
#endif
  return found;
}

// Runs with the state's mutex already held by get(), so it writes the handle without locking;
// taking the mutex again here would deadlock.
const HmMovieModule* tryLoad(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no movie module at " + file.string();
    return nullptr;
  }
  // RTLD_NOW resolves the library's functions during the load, so a missing one fails here rather
  // than in the middle of a movie.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot load the movie module: ") + (why ? why : "unknown");
    return nullptr;
  }
  auto entry = reinterpret_cast<HmMovieModuleEntry>(dlsym(handle, kMovieModuleEntry));
  const HmMovieModule* module = entry ? entry() : nullptr;
  if (!module || module->version != kMovieModuleVersion) {
    error = "the movie module " + file.string() + " is of another version";
    dlclose(handle);
    return nullptr;
  }
  state().handle = handle;
  return module;
}

}  // namespace

const HmMovieModule* MovieModule::get(std::string* error) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.module) {
    const auto places = s.location ? std::vector{*s.location} : candidates();
    // Each failed place overwrites the error, so the reason reported is that of the last one
    // tried. A failure is not remembered: the next call searches again.
    for (const auto& place : places) {
      if ((s.module = tryLoad(place, s.lastError))) break;
    }
    if (places.empty()) s.lastError = "no place to look for the movie module";
  }
  if (!s.module && error) *error = s.lastError;
  return s.module;
}

void MovieModule::setLocation(std::filesystem::path file) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.location = std::move(file);
  s.module = nullptr;  // the loaded one stays mapped; it is only no longer handed out
}

void MovieModule::resetLocation() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.location.reset();
  s.module = nullptr;
}

}  // namespace hm
