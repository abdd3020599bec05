// The traditional Chinese copy of every table and text table: languages/zh_CN/<kind>/x.json
// becomes languages/zh_TW/<kind>/x.json in the baked folder, with the same keys, order,
// numbers and encoded lists, and every text converted. zh_TW is never written by hand, so the
// two languages cannot drift apart.
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "tools/bake/Stage.h"
#include "tools/bake/lang/TraditionalChinese.h"

namespace hm::bake {
namespace {

constexpr std::string_view kFrom = "languages/zh_CN/";

const StageRegistration kTraditionalChinese{{
    .name = "zh_TW",
    .inputs = {"languages/zh_CN/tables/*.json", "languages/zh_CN/texts/*.json"},
    .outputs =
        [](std::string_view input) {
          return std::vector<std::string>{"languages/zh_TW/" +
                                          std::string(input.substr(kFrom.size()))};
        },
    .bake = [](const BakeJob& job) -> Status {
      const auto text = readFile(job.inputPath());
      if (!text) return fail("cannot be read");
      auto value = parseJson(*text);
      if (!value) return fail(value.error());
      auto converter = TraditionalChinese::shared();
      if (!converter) return fail(converter.error());
      const Value traditional = (*converter)->convertTexts(*value);
      if (!writeFileAtomically(job.output(0), toJson(traditional) + "\n"))
        return fail("cannot write " + job.outputs[0]);
      return {};
    },
    .version = 1,
}};

}  // namespace
}  // namespace hm::bake
