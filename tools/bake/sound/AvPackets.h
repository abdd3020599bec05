#pragma once
// What the sound and movie writers share over FFmpeg's encoders: the text of an error code,
// and sending a frame (or nothing, to drain) to an encoder and writing every packet it
// gives back into the file.
#include <string>

#include "base/Result.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;

namespace hm::bake {

std::string avError(int code);
Status encodeAndWrite(AVFormatContext* format, AVCodecContext* codec, AVStream* stream,
                      AVFrame* frame, AVPacket* packet);

}  // namespace hm::bake
