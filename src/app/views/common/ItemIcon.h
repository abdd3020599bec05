#pragma once
// Fills an icon widget from an item row, a society mission row or a reward entry: its picture,
// the frame of its quality, its amount, and its name in a tooltip while a finger holds it.
// Reward, quest and shop lists of every feature draw their icons with it:
//
//   ItemIcon::bind(*this, *row->find<ImageView>("imgIcon"), reward);
//
// The widget may have the children `frame` (an image) and `lblAmount` (a text).
#include <cstdint>
#include <string>

namespace hm {

class ImageView;
class ViewBase;
struct GainedItemEntry;
struct ItemRow;
struct MissionRow;
struct RewardEntry;

class ItemIcon {
 public:
  // The kinds of rows an icon shows (`types`).
  enum class Kind { Item = 1, Quest = 2, Reward = 3 };

  static void bind(ViewBase& parent, ImageView& icon, const ItemRow& row, int64_t amount = 0);
  static void bind(ViewBase& parent, ImageView& icon, const MissionRow& row, int64_t amount = 0);
  // The entry's amount, when above 0, is the one shown; its name loses the amount, so that
  // the tooltip and later readers show the name alone.
  static void bind(ViewBase& parent, ImageView& icon, RewardEntry& entry, int64_t amount = 0);
  // A gain of a reply: a refined piece shows its stage ("+2") where others show the amount.
  static void bind(ViewBase& parent, ImageView& icon, const GainedItemEntry& gain);

  // The frame of a quality class, 1 (common) to 6.
  static std::string framePicture(int quality);

 private:
  static void fill(ViewBase& parent, ImageView& icon, const std::string& picture, int quality,
                   int64_t amount, std::string name);
};

}  // namespace hm
