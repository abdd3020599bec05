#pragma once
// The plain C face of the movie decoder module, the one thing the engine and the module
// share. The module is loaded with dlopen only when a movie plays, so the game starts (and
// runs its tests) without the video libraries; a module of another version is refused.
#include <cstdint>

extern "C" {

inline constexpr int kMovieModuleVersion = 1;
inline constexpr const char* kMovieModuleEntry = "hm_movie_module";

struct HmMovieInfo {
  int width;
  int height;
  double frameSeconds;  // the time one frame stays on screen
  double durationSeconds;
  int hasAudio;  // a sound track is decoded (asked for, and present)
};

struct HmMovieModule {
  int version;
  // Opens a file; `audioRate` 0 ignores any sound track, else it is delivered as 16-bit
  // stereo at that rate. Null on failure, with the reason in `error`.
  void* (*open)(const char* path, int audioRate, char* error, int errorSize);
  void (*info)(void* movie, HmMovieInfo* out);
  // The next picture as RGBA rows of `pitch` bytes and its time. 1: a frame; 0: the end;
  // -1: a decoding error.
  int (*nextFrame)(void* movie, uint8_t* rgba, int pitch, double* seconds);
  // Up to `maxFrames` interleaved stereo frames of sound. The count; 0 at the end of the
  // track; -1 on an error.
  int (*readAudio)(void* movie, int16_t* samples, int maxFrames);
  // Back to the start, for looping. 0 on success.
  int (*rewind)(void* movie);
  void (*close)(void* movie);
};

// The module's one exported function.
typedef const HmMovieModule* (*HmMovieModuleEntry)(void);
}
