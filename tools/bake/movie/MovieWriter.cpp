/*
 * Encodes pictures and sound into one MP4 with FFmpeg. create() opens the encoders, then the file,
 * then writes the header, which needs the encoders' parameters. After that addFrame() converts
 * each picture to YUV and encodes it at once, while addAudio() collects samples until they fill an
 * encoder block. finish() drains both encoders and writes the trailer. Each path hands its frames
 * to encode(), which shares one packet and one muxer, and timestamps are plain counters of frames
 * and samples.
 */
#include "tools/bake/movie/MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "tools/bake/sound/AvPackets.h"

namespace hm::bake {
namespace {

constexpr int kAudioBitRate = 128000;

}  // namespace

Result<std::unique_ptr<MovieWriter>> MovieWriter::create(const std::filesystem::path& file,
                                                         const MovieSpec& spec) {
  // 4:2:0 stores colour at half the width and height, so odd sizes are refused; 960 by 640 has
  // colour planes of 480 by 320.
  if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2) {
    return fail(file.string() + ": a movie needs an even, positive width and height");
  }
  // This setting is global to FFmpeg's logging in the process, not kept per movie.
  av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not news
  auto writer = std::make_unique<MovieWriter>();
  writer->file_ = file;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (avformat_alloc_output_context2(&writer->format_, nullptr, "mp4", file.c_str()) < 0) {
    return fail(file.string() + ": no MP4 muxer");
  }
  if (Status status = writer->openVideo(spec); !status)
    return fail(file.string() + ": " + status.error());
  if (spec.audioRate > 0) {
    if (Status status = writer->openAudio(spec); !status)
      return fail(file.string() + ": " + status.error());
  }
  if (const int code = avio_open(&writer->format_->pb, file.c_str(), AVIO_FLAG_WRITE); code < 0) {
    return fail(file.string() + ": cannot write: " + avError(code));
  }
  if (const int code = avformat_write_header(writer->format_, nullptr); code < 0) {
    return fail(file.string() + ": cannot start the movie: " + avError(code));
  }
  // From here on the destructor tries to finish the file. When create() fails earlier, it only
  // frees what was opened, since a trailer without a header is not valid.
  writer->headerWritten_ = true;
  writer->packet_ = av_packet_alloc();
  return writer;
}

// Finishes a movie that was dropped early, but has to discard the status; callers who need to know
// of a failure call finish() themselves. The contexts go after that, as finishing still uses them.
MovieWriter::~MovieWriter() {
  if (headerWritten_ && !finished_) (void)finish();
  avcodec_free_context(&video_);
  avcodec_free_context(&audio_);
  av_frame_free(&picture_);
  av_frame_free(&sound_);
  av_packet_free(&packet_);
  sws_freeContext(scaler_);
  if (format_) {
    if (format_->pb) avio_closep(&format_->pb);
    avformat_free_context(format_);
  }
}

Status MovieWriter::openVideo(const MovieSpec& spec) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) return fail("no MPEG-4 encoder");
  videoStream_ = avformat_new_stream(format_, nullptr);
  video_ = avcodec_alloc_context3(codec);
  if (!videoStream_ || !video_) return fail("no memory");
  video_->width = spec.width;
  video_->height = spec.height;
  // One tick is one frame, which is why addFrame() can use its bare counter as the timestamp: at
  // 30 a second, frame 45 is shown at 1.5 seconds.
  video_->time_base = {1, spec.framesPerSecond};
  video_->framerate = {spec.framesPerSecond, 1};
  video_->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most a second of pictures lies between two key frames. Without B-frames, the packets leave
  // the encoder in the order the pictures are shown.
  video_->gop_size = spec.framesPerSecond;
  video_->max_b_frames = 0;
  // Fixes the quantiser instead of aiming at a bit rate. FFmpeg takes the value in lambda units,
  // so the quality is clamped to 2 to 31 and multiplied.
  video_->flags |= AV_CODEC_FLAG_QSCALE;
  video_->global_quality = FF_QP2LAMBDA * std::clamp(spec.quality, 2, 31);
  // MP4 keeps the codec's setup data in the file header and not in the stream. The flag has to be
  // set before avcodec_open2(), and the parameters copied after it, to carry that data along.
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(video_, codec, nullptr); code < 0) {
    return fail("cannot open the MPEG-4 encoder: " + avError(code));
  }
  avcodec_parameters_from_context(videoStream_->codecpar, video_);
  videoStream_->time_base = video_->time_base;
  picture_ = av_frame_alloc();
  picture_->format = video_->pix_fmt;
  picture_->width = spec.width;
  picture_->height = spec.height;
  if (av_frame_get_buffer(picture_, 0) < 0) return fail("no memory for a picture");
  scaler_ = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height,
                           AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
  return scaler_ ? Status() : fail("no colour converter");
}

Status MovieWriter::openAudio(const MovieSpec& spec) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!codec) return fail("no AAC encoder");
  audioStream_ = avformat_new_stream(format_, nullptr);
  audio_ = avcodec_alloc_context3(codec);
  if (!audioStream_ || !audio_) return fail("no memory");
  audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
  audio_->sample_rate = spec.audioRate;
  audio_->bit_rate = kAudioBitRate;
  av_channel_layout_default(&audio_->ch_layout, 2);
  // One tick is one sample, so samplesWritten_ serves directly as the timestamp.
  audio_->time_base = {1, spec.audioRate};
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(audio_, codec, nullptr); code < 0) {
    return fail("cannot open the AAC encoder: " + avError(code));
  }
  avcodec_parameters_from_context(audioStream_->codecpar, audio_);
  audioStream_->time_base = audio_->time_base;
  sound_ = av_frame_alloc();
  sound_->format = audio_->sample_fmt;
  // The encoder sets its block size when it is opened, so the frame can only be sized after
  // avcodec_open2().
  sound_->nb_samples = audio_->frame_size;
  sound_->sample_rate = audio_->sample_rate;
  av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
  if (av_frame_get_buffer(sound_, 0) < 0) return fail("no memory for sound");
  return {};
}

Status MovieWriter::encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  return encodeAndWrite(format_, codec, stream, frame, packet_);
}

Status MovieWriter::addFrame(const uint8_t* rgba, int pitch) {
  if (finished_) return fail("the movie is already finished");
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
  // buffer of its own before sws_scale() overwrites it.
  if (av_frame_make_writable(picture_) < 0) return fail("no memory for a picture");
  const uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  const int strides[4] = {pitch, 0, 0, 0};
  sws_scale(scaler_, planes, strides, 0, video_->height, picture_->data, picture_->linesize);
  picture_->pts = frameCount_++;
  return encode(video_, videoStream_, picture_);
}

// Here frames are stereo pairs, so twice as many values are copied. Calls may bring any amount;
// what does not fill a block waits for the next call or for finish().
Status MovieWriter::addAudio(const int16_t* stereo, size_t frames) {
  if (!audio_) return fail("the movie has no sound track");
  pendingAudio_.insert(pendingAudio_.end(), stereo, stereo + frames * 2);
  return encodeAudioBlocks(false);
}

// Splits interleaved samples into the encoder's separate left and right float planes, one block at
// a time. With blocks of 1024, 2500 pending pairs give two blocks and leave 452; with flushPartial
// those go out as a third block with 572 pairs of silence behind them.
Status MovieWriter::encodeAudioBlocks(bool flushPartial) {
  const auto block = static_cast<size_t>(audio_->frame_size);
  size_t at = 0;
  while (pendingAudio_.size() - at >= block * 2 || (flushPartial && pendingAudio_.size() > at)) {
    const size_t count = std::min(block, (pendingAudio_.size() - at) / 2);
    if (av_frame_make_writable(sound_) < 0) return fail("no memory for sound");
    auto* left = reinterpret_cast<float*>(sound_->data[0]);
    auto* right = reinterpret_cast<float*>(sound_->data[1]);
    for (size_t i = 0; i < block; ++i) {
      const bool real = i < count;
      left[i] = real ? pendingAudio_[at + i * 2] / 32768.f : 0;
      right[i] = real ? pendingAudio_[at + i * 2 + 1] / 32768.f : 0;
    }
    at += count * 2;
    sound_->pts = samplesWritten_;
    samplesWritten_ += static_cast<int64_t>(block);
    if (Status status = encode(audio_, audioStream_, sound_); !status) return status;
  }
  // Erased once after the loop, so the remaining samples are moved a single time however many
  // blocks were taken.
  pendingAudio_.erase(pendingAudio_.begin(), pendingAudio_.begin() + static_cast<ptrdiff_t>(at));
  return {};
}

Status MovieWriter::finish() {
  if (finished_) return {};
  // Set before the work, so that after a failure neither a second call nor the destructor drains
  // the encoders again.
  finished_ = true;
  // A null frame tells the encoder to give up what it still holds. For sound, the partial block
  // has to go in first, as an encoder takes no frames once it is drained.
  if (Status status = encode(video_, videoStream_, nullptr); !status) return status;
  if (audio_) {
    if (Status status = encodeAudioBlocks(true); !status) return status;
    if (Status status = encode(audio_, audioStream_, nullptr); !status) return status;
  }
  if (const int code = av_write_trailer(format_); code < 0) {
    return fail(file_.string() + ": cannot end the movie: " + avError(code));
  }
  // Also sets pb to null, so the destructor does not close the file twice.
  avio_closep(&format_->pb);
  return {};
}

}  // namespace hm::bake
