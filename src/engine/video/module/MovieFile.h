#pragma once
// One movie file opened with FFmpeg's libraries: its pictures converted to RGBA and its
// sound track resampled to 16-bit stereo. Packets of the stream not being asked for wait in
// a bounded queue, so pictures and sound can be pulled at their own pace from one file.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/video/MovieModuleApi.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

namespace hm::movie {

class MovieFile {
 public:
  static std::unique_ptr<MovieFile> open(const char* path, int audioRate, std::string& error);
  MovieFile() = default;  // empty until open() fills it
  ~MovieFile();
  MovieFile(const MovieFile&) = delete;
  MovieFile& operator=(const MovieFile&) = delete;

  HmMovieInfo info() const;
  int nextFrame(uint8_t* rgba, int pitch, double* seconds);
  int readAudio(int16_t* samples, int maxFrames);
  int rewind();

 private:
  struct Stream {
    int index = -1;
    AVCodecContext* codec = nullptr;
    std::deque<AVPacket*> queue;
    bool flushed = false;  // the decoder was told the stream ended
  };
  bool openStream(int type, Stream& stream, std::string& error);
  // Reads packets until `want` has one queued; false at the end of the file.
  bool fill(Stream& want);
  // The next decoded frame of a stream into frame_: 1, 0 at its end, -1 on error.
  int decode(Stream& stream);
  void drop(Stream& stream);

  AVFormatContext* format_ = nullptr;
  Stream video_;
  Stream audio_;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  SwrContext* resampler_ = nullptr;
  int audioRate_ = 0;
  bool fileEnded_ = false;
  // Resampled sound not yet handed out.
  std::basic_string<int16_t> pending_;
  size_t pendingAt_ = 0;
};

}  // namespace hm::movie
