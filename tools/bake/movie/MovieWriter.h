#pragma once
// Writes a short MP4 movie from pictures and sound made by the bake tool: MPEG-4 video in
// 4:2:0 colour and, when asked, an AAC sound track, with FFmpeg's libraries. Pictures come in
// as RGBA rows, sound as interleaved 16-bit stereo.
//
//   auto writer = MovieWriter::create("baked/mov/logo.mp4", {.width = 960, .height = 640});
//   for (const auto& frame : frames) writer->addFrame(frame.data(), 960 * 4);
//   writer->finish();
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Result.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace hm::bake {

struct MovieSpec {
  int width = 960;
  int height = 640;
  int framesPerSecond = 30;
  int audioRate = 0;  // 0: no sound track
  int quality = 3;    // the encoder's quantiser: 2 is near lossless, 31 is poor
};

class MovieWriter {
 public:
  static Result<std::unique_ptr<MovieWriter>> create(const std::filesystem::path& file,
                                                     const MovieSpec& spec);
  MovieWriter() = default;  // empty until create() opens it
  ~MovieWriter();
  MovieWriter(const MovieWriter&) = delete;
  MovieWriter& operator=(const MovieWriter&) = delete;

  Status addFrame(const uint8_t* rgba, int pitch);
  Status addAudio(const int16_t* stereo, size_t frames);
  // Flushes the encoders and closes the file; the movie is whole only after this.
  Status finish();
  int64_t framesWritten() const { return frameCount_; }

 private:
  Status openVideo(const MovieSpec& spec);
  Status openAudio(const MovieSpec& spec);
  Status encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
  Status encodeAudioBlocks(bool flushPartial);

  std::filesystem::path file_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* sound_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int64_t frameCount_ = 0;
  int64_t samplesWritten_ = 0;
  std::vector<int16_t> pendingAudio_;  // interleaved stereo not yet a whole encoder block
  bool headerWritten_ = false;
  bool finished_ = false;
};

}  // namespace hm::bake
