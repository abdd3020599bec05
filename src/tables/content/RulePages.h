#pragma once
// The rule pages that feature screens open from their rules buttons: the world and guild boss,
// the arena, the hall, the society and the monthly sign-in. Each is one rich-text page.
#include "base/Result.h"
#include "tables/content/RichSegments.h"
#include "tables/content/TableFolders.h"

namespace hm {

struct RulePage {
  RichSegments detail;
};

enum class RulePageKind { Boss, Arena, Hall, Society, MonthSigned };

class RulePages {
 public:
  static Result<RulePages> load(const TableFolders& folders);

  const RulePage& page(RulePageKind kind) const;

 private:
  RulePage boss_;
  RulePage arena_;
  RulePage hall_;
  RulePage society_;
  RulePage month_;
};

}  // namespace hm
