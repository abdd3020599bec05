#pragma once
// The skin picker: the hero's default look and each of its skins as a row of cards with a
// moving preview, the skins' bonuses and whether they are owned; the use button wears the
// chosen look through the hero screen's service.
#include <memory>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class HeroProxy;
class TableCell;

class HeroSkinView : public ViewBase {
 public:
  static constexpr const char* kClass = "HeroSkinView";
  static constexpr int kFiller = -1;

  struct Params {
    int heroId = 0;
    std::shared_ptr<HeroProxy> proxy;
  };
  struct Entry {
    int sort = 0;  // 0 the default look, -1 a filler card
    std::string name;
    std::string effect;  // the bonus lines of a skin
    bool owned = false;
  };

  using ViewBase::update;
  void onCreate() override;
  void update(const Value& data) override;
  void update(const Params& params);

  const std::vector<Entry>& entries() const { return list_; }
  int selected() const { return selectIdx_; }
  int worn() const { return useIdx_; }
  void select(size_t position);

 private:
  void fillCard(TableCell& cell, size_t index);
  bool canWear() const;
  void showUseButton();

  std::shared_ptr<HeroProxy> proxy_;
  std::vector<Entry> list_;
  std::string baseSkin_;
  int heroId_ = 0;
  int selectIdx_ = 0;
  int useIdx_ = 0;
};

}  // namespace hm
