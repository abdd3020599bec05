/*
 * Passes frames through an FFmpeg encoder and its packets on to the muxer, with FFmpeg's error
 * codes turned into text.
 */
#include "tools/bake/sound/AvPackets.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace hm::bake {

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

Status encodeAndWrite(AVFormatContext* format, AVCodecContext* codec, AVStream* stream,
                      AVFrame* frame, AVPacket* packet) {
  if (const int code = avcodec_send_frame(codec, frame); code < 0) {
    return fail("the encoder refused a frame: " + avError(code));
  }
  for (;;) {
    const int code = avcodec_receive_packet(codec, packet);
    // EAGAIN means the encoder wants another frame first, and EOF that a drain is complete;
    // neither is a failure.
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
    if (code < 0) return fail("the encoder failed: " + avError(code));
    // The muxer may choose its own time base when the header is written, so the encoder's ticks
    // are converted here.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (const int written = av_interleaved_write_frame(format, packet); written < 0) {
      return fail("cannot write a packet: " + avError(written));
    }
  }
}

}  // namespace hm::bake
