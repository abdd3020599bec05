// The module's entry: the C table of functions over MovieFile that the engine looks up.
#include <cstring>
#include <string>

#include "engine/video/MovieModuleApi.h"
#include "engine/video/module/MovieFile.h"

namespace {

using hm::movie::MovieFile;

MovieFile* asMovie(void* movie) {
  return static_cast<MovieFile*>(movie);
}

void* openMovie(const char* path, int audioRate, char* error, int errorSize) {
  std::string reason;
  std::unique_ptr<MovieFile> movie = MovieFile::open(path, audioRate, reason);
  if (!movie && error && errorSize > 0) {
    // strncpy adds no terminator when the reason is too long, so the last byte is set by hand:
    // with an errorSize of 8, at most seven characters and the terminator are written.
    std::strncpy(error, reason.c_str(), static_cast<size_t>(errorSize) - 1);
    error[errorSize - 1] = '\0';
  }
  return movie.release();  // owned by the caller until closeMovie
}

void movieInfo(void* movie, HmMovieInfo* out) {
  *out = asMovie(movie)->info();
}

int nextFrame(void* movie, uint8_t* rgba, int pitch, double* seconds) {
  return asMovie(movie)->nextFrame(rgba, pitch, seconds);
}

int readAudio(void* movie, int16_t* samples, int maxFrames) {
  return asMovie(movie)->readAudio(samples, maxFrames);
}

int rewindMovie(void* movie) {
  return asMovie(movie)->rewind();
}

void closeMovie(void* movie) {
  // The unique_ptr takes ownership back and deletes the movie on return; a null movie does
  // nothing.
  std::unique_ptr<MovieFile> owned(asMovie(movie));
}

// The initialisers are matched by position, so they must keep the order of the fields in
// HmMovieModule.
const HmMovieModule kModule = {kMovieModuleVersion, openMovie,   movieInfo, nextFrame,
                               readAudio,           rewindMovie, closeMovie};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so dlsym can find it under
// the string in kMovieModuleEntry.
extern "C" __attribute__((visibility("default"))) const HmMovieModule* hm_movie_module() {
  return &kModule;
}
