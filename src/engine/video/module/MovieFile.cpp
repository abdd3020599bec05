/*
 * Reads one media file and turns its packets into RGBA pictures and 16-bit stereo sound.
 * nextFrame() and readAudio() both pull through decode(), which feeds the codec from its stream's
 * queue and has fill() read the file when that queue is empty. fill() sorts what it reads into the
 * two queues, so asking for one stream also stores packets for the other. Both paths share the
 * file position, frame_ and packet_, so calls on one movie must not overlap. rewind() puts all of
 * this reading state back for another lap.
 */
#include "engine/video/module/MovieFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace hm::movie {
namespace {

// Packets of one stream kept while the other is read; older ones are dropped past this.
constexpr size_t kMaxQueued = 600;

std::string describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Each early return destroys the half-built movie, and its destructor frees whatever was set up so
// far; FFmpeg's free functions accept the members that are still null.
std::unique_ptr<MovieFile> MovieFile::open(const char* path, int audioRate, std::string& error) {
  // The libraries' own chatter stays quiet; what goes wrong comes back in `error`.
  av_log_set_level(AV_LOG_QUIET);
  auto movie = std::make_unique<MovieFile>();
  if (const int code = avformat_open_input(&movie->format_, path, nullptr, nullptr); code < 0) {
    error = "cannot open: " + describe(code);
    return nullptr;
  }
  if (const int code = avformat_find_stream_info(movie->format_, nullptr); code < 0) {
    error = "cannot read its streams: " + describe(code);
    return nullptr;
  }
  if (!movie->openStream(AVMEDIA_TYPE_VIDEO, movie->video_, error)) return nullptr;
  movie->audioRate_ = audioRate;
  if (audioRate > 0) {
    std::string ignored;  // a movie without (readable) sound plays silent
    if (!movie->openStream(AVMEDIA_TYPE_AUDIO, movie->audio_, ignored)) movie->audio_ = Stream();
  }
  movie->frame_ = av_frame_alloc();
  movie->packet_ = av_packet_alloc();
  if (!movie->frame_ || !movie->packet_) {
    error = "no memory";
    return nullptr;
  }
  return movie;
}

MovieFile::~MovieFile() {
  drop(video_);
  drop(audio_);
  avcodec_free_context(&video_.codec);
  avcodec_free_context(&audio_.codec);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  sws_freeContext(scaler_);
  swr_free(&resampler_);
  avformat_close_input(&format_);
}

bool MovieFile::openStream(int type, Stream& stream, std::string& error) {
  const AVCodec* decoder = nullptr;
  const int index =
      av_find_best_stream(format_, static_cast<AVMediaType>(type), -1, -1, &decoder, 0);
  if (index < 0 || !decoder) {
    error = type == AVMEDIA_TYPE_VIDEO ? "it has no picture stream we can decode"
                                       : "it has no sound stream we can decode";
    return false;
  }
  stream.index = index;
  stream.codec = avcodec_alloc_context3(decoder);
  if (!stream.codec ||
      avcodec_parameters_to_context(stream.codec, format_->streams[index]->codecpar) < 0) {
    error = "cannot set up its decoder";
    return false;
  }
  // The thread count has to be set before avcodec_open2, which is where the codec starts its
  // threads.
  if (type == AVMEDIA_TYPE_VIDEO) stream.codec->thread_count = 2;
  if (const int code = avcodec_open2(stream.codec, decoder, nullptr); code < 0) {
    error = "cannot open its decoder: " + describe(code);
    return false;
  }
  return true;
}

HmMovieInfo MovieFile::info() const {
  HmMovieInfo info{};
  AVStream* stream = format_->streams[video_.index];
  info.width = video_.codec->width;
  info.height = video_.codec->height;
  const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
  // The time per frame is the inverse of the rate: 25/1 gives 0.04 s. With no known rate, 30
  // frames a second is assumed.
  info.frameSeconds = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
  // The container's duration counts in units of AV_TIME_BASE, so 2,500,000 is 2.5 s, while a
  // stream's counts in its own time base. If neither is known the duration stays 0.
  if (format_->duration != AV_NOPTS_VALUE) {
    info.durationSeconds = static_cast<double>(format_->duration) / AV_TIME_BASE;
  } else if (stream->duration != AV_NOPTS_VALUE) {
    info.durationSeconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
  }
  info.hasAudio = audio_.index >= 0 ? 1 : 0;
  return info;
}

// The queue holds raw pointers it owns, so each packet must be freed before the queue is cleared.
void MovieFile::drop(Stream& stream) {
  for (AVPacket* packet : stream.queue) av_packet_free(&packet);
  stream.queue.clear();
}

bool MovieFile::fill(Stream& want) {
  while (want.queue.empty()) {
    if (fileEnded_) return false;
    // Any read failure counts as the end of the file, and the flag keeps later calls from reading
    // again until rewind().
    if (av_read_frame(format_, packet_) < 0) {
      fileEnded_ = true;
      return false;
    }
    // Packets of other streams, such as subtitles, are released at once. Without sound
    // audio_.index is -1, which no packet carries, so sound packets go the same way.
    Stream* owner = packet_->stream_index == video_.index   ? &video_
                    : packet_->stream_index == audio_.index ? &audio_
                                                            : nullptr;
    if (!owner) {
      av_packet_unref(packet_);
      continue;
    }
    AVPacket* kept = av_packet_alloc();
    av_packet_move_ref(kept, packet_);
    owner->queue.push_back(kept);
    // This bounds the memory used when one stream is never asked for: the 601st waiting packet
    // pushes out the oldest.
    if (owner->queue.size() > kMaxQueued) {
      av_packet_free(&owner->queue.front());
      owner->queue.pop_front();
    }
  }
  return true;
}

// Asks the codec for a frame before feeding it, because one packet can yield several frames and
// another may need several packets. Only EAGAIN, meaning it needs more input, leads to a new
// packet. A packet with invalid data is skipped and decoding goes on, while other send errors end
// the call with -1.
int MovieFile::decode(Stream& stream) {
  if (stream.index < 0) return 0;
  for (;;) {
    const int received = avcodec_receive_frame(stream.codec, frame_);
    if (received == 0) return 1;
    if (received == AVERROR_EOF) return 0;
    if (received != AVERROR(EAGAIN)) return -1;
    if (fill(stream)) {
      AVPacket* packet = stream.queue.front();
      stream.queue.pop_front();
      const int sent = avcodec_send_packet(stream.codec, packet);
      av_packet_free(&packet);
      if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) return -1;
    } else if (!stream.flushed) {
      // The null packet puts the codec into draining mode. The loop then collects the frames it
      // still held back until it reports AVERROR_EOF; the flag makes sure this is sent once per
      // lap.
      avcodec_send_packet(stream.codec, nullptr);  // drain what the decoder still holds
      stream.flushed = true;
    } else {
      return 0;
    }
  }
}

int MovieFile::nextFrame(uint8_t* rgba, int pitch, double* seconds) {
  const int got = decode(video_);
  if (got != 1) return got;
  const int w = video_.codec->width;
  const int h = video_.codec->height;
  // The cached context is reused while sizes and pixel format stay the same and is rebuilt when a
  // frame differs.
  scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                 static_cast<AVPixelFormat>(frame_->format), w, h, AV_PIX_FMT_RGBA,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return -1;
  uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  int strides[4] = {pitch, 0, 0, 0};
  sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
  const AVStream* stream = format_->streams[video_.index];
  // Times count from the stream's own start. With a time base of 1/12800, a start of 512 and a
  // stamp of 6912, the picture is due at 6400/12800 = 0.5 s. Negative results are raised to 0.
  int64_t stamp = frame_->best_effort_timestamp;
  if (stamp == AV_NOPTS_VALUE) stamp = 0;
  if (stream->start_time != AV_NOPTS_VALUE) stamp -= stream->start_time;
  *seconds = std::max(0.0, static_cast<double>(stamp) * av_q2d(stream->time_base));
  av_frame_unref(frame_);
  return 1;
}

int MovieFile::readAudio(int16_t* samples, int maxFrames) {
  int count = 0;
  while (count < maxFrames) {
    if (pendingAt_ < pending_.size()) {
      // pendingAt_ and the buffer's size count single samples, while count and maxFrames count
      // stereo pairs. With 2048 samples waiting and 1000 frames wanted, 2000 samples are copied
      // and the other 48, or 24 frames, open the next call.
      const size_t frames = std::min<size_t>((pending_.size() - pendingAt_) / 2,
                                             static_cast<size_t>(maxFrames - count));
      std::memcpy(samples + static_cast<ptrdiff_t>(count) * 2, pending_.data() + pendingAt_,
                  frames * 2 * sizeof(int16_t));
      pendingAt_ += frames * 2;
      count += static_cast<int>(frames);
      continue;
    }
    const int got = decode(audio_);
    if (got == 0) break;
    // Sound already gathered is handed out before an error is reported, so -1 means that this call
    // produced nothing.
    if (got < 0) return count > 0 ? count : -1;
    // Set up from the first decoded frame, whose layout, sample format and rate are the real
    // input, then kept for later frames.
    if (!resampler_) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, audioRate_,
                              &frame_->ch_layout, static_cast<AVSampleFormat>(frame_->format),
                              frame_->sample_rate, 0, nullptr) < 0 ||
          swr_init(resampler_) < 0) {
        av_frame_unref(frame_);
        return -1;
      }
    }
    // The room is an upper bound. The buffer is cut to what was really converted, which may be
    // nothing while the resampler holds samples back; the loop then decodes another frame.
    const int room = swr_get_out_samples(resampler_, frame_->nb_samples);
    pending_.resize(static_cast<size_t>(std::max(room, 0)) * 2);
    auto* out = reinterpret_cast<uint8_t*>(pending_.data());
    const int made =
        swr_convert(resampler_, &out, room, const_cast<const uint8_t**>(frame_->extended_data),
                    frame_->nb_samples);
    av_frame_unref(frame_);
    pending_.resize(static_cast<size_t>(std::max(made, 0)) * 2);
    pendingAt_ = 0;
  }
  return count;
}

int MovieFile::rewind() {
  const AVStream* stream = format_->streams[video_.index];
  const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
  // Seeking backward lands on a key frame at or before the start, from which decoding can begin. A
  // failed seek returns before any state is touched.
  if (av_seek_frame(format_, video_.index, start, AVSEEK_FLAG_BACKWARD) < 0) return -1;
  for (Stream* s : {&video_, &audio_}) {
    drop(*s);
    // Flushing also takes the codec out of draining mode; without it, a codec that had reached the
    // end would accept no packets for the next lap.
    if (s->codec) avcodec_flush_buffers(s->codec);
    s->flushed = false;
  }
  fileEnded_ = false;
  // Sound left over from the old lap must not be heard at the start of the new one.
  pending_.clear();
  pendingAt_ = 0;
  return 0;
}

}  // namespace hm::movie
