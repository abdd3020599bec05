/*
 * Turns interleaved stereo samples into a sound file, choosing the writer by the extension. WAV
 * bytes are put together in memory and written in one go, while Ogg and MP3 share one path through
 * FFmpeg: choose a sample layout, open the encoder, write the header, feed the samples in blocks,
 * flush, write the trailer. That order matters, since the stream takes its parameters from the
 * opened encoder and the header is written from the stream. One owner holds the FFmpeg objects, so
 * a return at any step frees what exists by then.
 */
#include "tools/bake/sound/SoundFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

#include "tools/bake/sound/AvPackets.h"

namespace hm::bake {
namespace {

// Low byte first, whatever the byte order of the machine: 0x1234 goes out as 34 12.
void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// The FFmpeg objects of one encoding, freed together.
struct Encoding {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  // Belongs to format and is freed with it, so the destructor leaves it alone.
  AVStream* stream = nullptr;
  ~Encoding() {
    avcodec_free_context(&codec);
    av_frame_free(&frame);
    av_packet_free(&packet);
    if (format) {
      // avformat_free_context does not close the output, so it is closed first, while format still
      // leads to it.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  Status send(AVFrame* input) { return encodeAndWrite(format, codec, stream, input, packet); }
};

// Fills the encoder's frame from interleaved floats, in whatever sample layout it takes.
void fill(AVFrame* frame, const Pcm& pcm, size_t from, int count) {
  const auto fmt = static_cast<AVSampleFormat>(frame->format);
  for (int i = 0; i < frame->nb_samples; ++i) {
    for (int c = 0; c < 2; ++c) {
      // `from` counts frames, hence the doubling. Frames past `count` are silence: a block of 1024
      // with 1000 left ends in 24 zero frames.
      const float s = i < count ? pcm.samples[(from + static_cast<size_t>(i)) * 2 + c] : 0.f;
      // Planar layouts keep each side in a plane of its own; the packed ones alternate both sides
      // in plane 0.
      if (fmt == AV_SAMPLE_FMT_FLTP) {
        reinterpret_cast<float*>(frame->data[c])[i] = s;
      } else if (fmt == AV_SAMPLE_FMT_S16P) {
        reinterpret_cast<int16_t*>(frame->data[c])[i] = static_cast<int16_t>(s * 32767);
      } else if (fmt == AV_SAMPLE_FMT_S16) {
        reinterpret_cast<int16_t*>(frame->data[0])[i * 2 + c] = static_cast<int16_t>(s * 32767);
      } else {  // FLT
        reinterpret_cast<float*>(frame->data[0])[i * 2 + c] = s;
      }
    }
  }
}

Status writeEncoded(const std::filesystem::path& file, const Pcm& pcm, const char* encoderName,
                    const char* muxer, int64_t bitRate) {
  av_log_set_level(AV_LOG_ERROR);
  const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
  if (!encoder) return fail(std::string("no ") + encoderName + " encoder");
  Encoding e;
  if (avformat_alloc_output_context2(&e.format, nullptr, muxer, file.c_str()) < 0) {
    return fail(std::string("no ") + muxer + " muxer");
  }
  e.stream = avformat_new_stream(e.format, nullptr);
  e.codec = avcodec_alloc_context3(encoder);
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  if (!e.stream || !e.codec || !e.frame || !e.packet) return fail("no memory");
  // The first sample layout the encoder offers that fill() knows.
  e.codec->sample_fmt = AV_SAMPLE_FMT_NONE;
  for (const AVSampleFormat* f = encoder->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f) {
    if (*f == AV_SAMPLE_FMT_FLTP || *f == AV_SAMPLE_FMT_S16P || *f == AV_SAMPLE_FMT_S16 ||
        *f == AV_SAMPLE_FMT_FLT) {
      e.codec->sample_fmt = *f;
      break;
    }
  }
  if (e.codec->sample_fmt == AV_SAMPLE_FMT_NONE) return fail("no sample layout in common");
  e.codec->sample_rate = pcm.rate;
  e.codec->bit_rate = bitRate;
  // One tick is one frame, so a frame's pts below is simply its position in the samples.
  e.codec->time_base = {1, pcm.rate};
  av_channel_layout_default(&e.codec->ch_layout, 2);
  // Such containers keep the codec's setup data in their header; the encoder must know before it
  // is opened.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(e.codec, encoder, nullptr); code < 0) {
    return fail(std::string("cannot open the ") + encoderName + " encoder: " + avError(code));
  }
  avcodec_parameters_from_context(e.stream->codecpar, e.codec);
  e.stream->time_base = e.codec->time_base;
  // A frame size of 0 means the encoder takes blocks of any length.
  const int block = e.codec->frame_size > 0 ? e.codec->frame_size : 1024;
  e.frame->format = e.codec->sample_fmt;
  e.frame->nb_samples = block;
  e.frame->sample_rate = pcm.rate;
  av_channel_layout_copy(&e.frame->ch_layout, &e.codec->ch_layout);
  if (av_frame_get_buffer(e.frame, 0) < 0) return fail("no memory");
  if (const int code = avio_open(&e.format->pb, file.c_str(), AVIO_FLAG_WRITE); code < 0) {
    return fail("cannot write: " + avError(code));
  }
  if (const int code = avformat_write_header(e.format, nullptr); code < 0) {
    return fail("cannot start the file: " + avError(code));
  }
  for (size_t at = 0; at < pcm.frames(); at += static_cast<size_t>(block)) {
    // The encoder may still hold the buffer of the block before; writing into it would change
    // samples not yet encoded.
    if (av_frame_make_writable(e.frame) < 0) return fail("no memory");
    const int count =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(block), pcm.frames() - at));
    fill(e.frame, pcm, at, count);
    e.frame->pts = static_cast<int64_t>(at);
    if (Status s = e.send(e.frame); !s) return s;
  }
  // A null frame is FFmpeg's end of input: the encoder gives out the packets it held back, which
  // belong before the trailer.
  if (Status s = e.send(nullptr); !s) return s;
  if (const int code = av_write_trailer(e.format); code < 0) {
    return fail("cannot end the file: " + avError(code));
  }
  return {};
}

}  // namespace

Status writeWav(const std::filesystem::path& file, const Pcm& pcm) {
  const std::vector<int16_t> samples = toInt16(pcm);
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + bytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
  put32(out, 36 + bytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);  // stereo
  put32(out, static_cast<uint32_t>(pcm.rate));
  // Bytes a second, at two channels of two bytes: 44100 gives 176400.
  put32(out, static_cast<uint32_t>(pcm.rate) * 4);
  put16(out, 4);
  put16(out, 16);
  out += "data";
  put32(out, bytes);
  for (const int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  return stream ? Status() : fail("cannot write " + file.string());
}

Status writeSound(const std::filesystem::path& file, const Pcm& pcm) {
  // Compared as written, so ".WAV" finds no writer.
  const std::string ext = file.extension().string();
  if (ext == ".wav") return writeWav(file, pcm);
  if (ext == ".ogg") return writeEncoded(file, pcm, "libvorbis", "ogg", 128000);
  if (ext == ".mp3") return writeEncoded(file, pcm, "libmp3lame", "mp3", 160000);
  return fail("no writer for \"" + ext + "\" sounds");
}

}  // namespace hm::bake
