#pragma once
// Writes synthesised sound as the file the game asks for, told by its extension: ".wav"
// (16-bit PCM, written here), ".ogg" (Vorbis) or ".mp3", the last two through FFmpeg's
// encoders.
#include <filesystem>

#include "base/Result.h"
#include "tools/bake/sound/Synth.h"

namespace hm::bake {

Status writeSound(const std::filesystem::path& file, const Pcm& pcm);
Status writeWav(const std::filesystem::path& file, const Pcm& pcm);

}  // namespace hm::bake
