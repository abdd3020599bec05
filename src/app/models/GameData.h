#pragma once
// The read-only data the shared state looks things up in: one language's content tables,
// hero tables and text tables. The application makes a new one whenever it loads tables (at
// start, after a language switch or a patch) and hands it to `Role` and `Config`; a reader
// that must keep rows across such a load holds the GameData that gave them.
#include <memory>

namespace hm {

class ContentTables;
class HeroCatalog;
class TextTables;

struct GameData {
  std::shared_ptr<const ContentTables> content;
  std::shared_ptr<const HeroCatalog> heroes;
  // The application's text tables; they outlive every reader of this set.
  const TextTables* texts = nullptr;
};

}  // namespace hm
