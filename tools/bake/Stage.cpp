/*
 * Holds the stage list in a local static, ready whichever file registers first.
 */
#include "tools/bake/Stage.h"

namespace hm::bake {

std::vector<Stage>& registeredStages() {
  static std::vector<Stage> stages;
  return stages;
}

StageRegistration::StageRegistration(Stage stage) {
  registeredStages().push_back(std::move(stage));
}

}  // namespace hm::bake
