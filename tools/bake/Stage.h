#pragma once
// A bake stage turns source files into files the game reads: SVG into PNG, scores into
// sounds, zh_CN tables into zh_TW. A stage is a name, the globs of its inputs, a rule that
// names each input's outputs, and the function that makes them. Each stage registers itself
// from its own source file, so adding one touches no shared list:
//
//   const StageRegistration kShout{{
//       .name = "shout",
//       .inputs = {"art/shout/*.txt"},
//       .outputs = [](std::string_view in) { return std::vector<std::string>{...}; },
//       .bake = [](const BakeJob& job) -> Status { ... write job.output(0) ... },
//   }};
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace hm::bake {

class Palette;

// What every job may read: where sources are and where outputs go.
struct BakeContext {
  std::filesystem::path source;  // the project folder
  std::filesystem::path out;     // the baked folder, build/<preset>/baked
  const Palette* palette = nullptr;
};

// One input of a stage and the outputs it must write.
struct BakeJob {
  const BakeContext& context;
  std::string input;                 // relative to the project folder
  std::vector<std::string> outputs;  // relative to the baked folder

  std::filesystem::path inputPath() const { return context.source / input; }
  std::filesystem::path output(size_t i) const { return context.out / outputs.at(i); }
};

struct Stage {
  std::string name;
  // Globs under the project folder: "*" within a folder name, "**" across folders.
  std::vector<std::string> inputs;
  std::vector<std::string> exclude;
  // Leaves out inputs that the globs match but the stage does not bake; all when empty.
  std::function<bool(const BakeContext&, std::string_view input)> accepts;
  // The outputs of one input, relative to the baked folder.
  std::function<std::vector<std::string>(std::string_view input)> outputs;
  // Makes the outputs (their folders exist). An error names what is wrong; the input's
  // name is added in front.
  std::function<Status(const BakeJob& job)> bake;
  // Further files one input reads (parts of a figure, pictures of a sheet), relative to
  // the project folder; a change to any of them bakes the input again.
  std::function<std::vector<std::string>(const BakeContext&, std::string_view input)> depends;
  // Files every input of the stage reads, such as the palette.
  std::vector<std::string> shared;
  // Raise it when the stage's code changes what it writes: every input bakes again.
  int version = 1;
};

// The stages registered by the files of the tool, in registration order.
std::vector<Stage>& registeredStages();

struct StageRegistration {
  explicit StageRegistration(Stage stage);
};

}  // namespace hm::bake
