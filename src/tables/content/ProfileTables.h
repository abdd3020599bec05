#pragma once
// What the player's identity is drawn from: head frames, heads, the experience each level
// needs, and the word lists that compose random role names.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

enum class FrameCatalog { Free = 1, Unlocked = 2 };

struct FrameRow {
  int id = 0;
  FrameCatalog catalog = FrameCatalog::Free;
  std::string condition;  // catalog 2: "1 vipLevel"
  std::string icon;       // "head/<icon>.png"
  std::string name;
  std::string desc;
};

// A head, by head id: the head ids are the ids of the heroes whose faces they show.
struct HeadRow {
  int id = 0;
  std::string icon;       // "head/<icon>.png"
  double size = 1;        // scale base of the figure drawn for it
  int catalog = 0;        // group of the head picker
  std::string condition;  // empty, or for catalog 2 "heroId stage"
};

// Row L: what level L needs and gives.
struct ExpRow {
  int team = 0;          // team experience to finish the level
  int hero = 0;          // hero experience to finish the level
  int action_point = 0;  // action points granted on reaching the level
  int prestige = 0;      // prestige a recruit point needs to pass the level; 0 ends that list
};

class ProfileTables {
 public:
  static Result<ProfileTables> load(const TableFolders& folders);

  const std::vector<FrameRow>& frames() const { return frames_; }
  const FrameRow* frame(int id) const;
  const std::vector<HeadRow>& heads() const { return heads_; }
  const HeadRow* head(int id) const;
  const std::vector<ExpRow>& exps() const { return exps_; }
  const ExpRow* exp(int level) const;
  const std::vector<std::string>& nouns() const { return nouns_; }
  const std::vector<std::string>& adjectives() const { return adjectives_; }
  // A random role name: a noun and then an adjective drawn by a generator of its own seeded
  // with the device clock's whole seconds, written adjective first. Two draws in one second
  // give the same name; a word listed twice is drawn twice as often.
  std::string composeName(int64_t deviceSeconds) const;

 private:
  std::vector<FrameRow> frames_;
  std::vector<HeadRow> heads_;
  std::vector<ExpRow> exps_;
  std::vector<std::string> nouns_;
  std::vector<std::string> adjectives_;
};

}  // namespace hm
