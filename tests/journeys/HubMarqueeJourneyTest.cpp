// Announcements reach every signed-in player with the heartbeat and scroll across the top of
// the hub without taking a touch; when the last has passed, the banner goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/hub/MarqueeProxy.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/views/hub/MarqueeView.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/commands/Families.h"
#include "support/Journey.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

class HubMarqueeJourney : public Journey {
 protected:
  void post(std::string_view type, const Value& text) {
    const int64_t realmId = account().getRealm()->id;
    realm().transact(
        [&](realm::CommandContext& context) { realm::postMarquee(context, realmId, type, text); });
  }
  MarqueeView* banner() const { return dynamic_cast<MarqueeView*>(screen("MarqueeView")); }
};

// Every visible button and text of a screen, with what it says or is called.
void readOrTouched(const Node& node, std::vector<std::pair<std::string, Rect>>& found) {
  if (!node.visible()) return;
  if (auto* text = dynamic_cast<const Text*>(&node))
    found.emplace_back(text->text(), node.worldBounds());
  if (dynamic_cast<const Button*>(&node)) found.emplace_back(node.name(), node.worldBounds());
  for (const auto& child : node.children()) readOrTouched(*child, found);
}

TEST_F(HubMarqueeJourney, AnAnnouncementScrollsByOverTheHubAndBlocksNothing) {
  signIn(Save::veteran());
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  post("hero", Value{{"name", "远方的旅人"}, {"hero", "火焰法师"}});
  post("", "城堡今晚举行庆典！");
  stepUntil([this] { return banner() != nullptr; }, 400, "the banner");
  step(2);

  const auto pieces = banner()->pieces(app().sharedProxy<MarqueeProxy>().getList()[0]);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].text, "远方的旅人");
  EXPECT_EQ(pieces[0].color, (Color{136, 78, 0, 255}));
  EXPECT_EQ(pieces[1].text, "在酒馆招募到了");
  EXPECT_EQ(pieces[1].color, (Color{112, 72, 66, 255}));
  EXPECT_EQ(pieces[2].text, "火焰法师");
  const auto plain = banner()->pieces(app().sharedProxy<MarqueeProxy>().getList()[1]);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "城堡今晚举行庆典！");
  EXPECT_EQ(plain[0].color, (Color{0, 0, 0, 255}));

  // A data reference names its table from a fixed list: the map points answer with the
  // point's name; any other name, a path among them, answers nothing.
  const MapPointRow* point = nullptr;
  for (const auto& region : role().data().content->maps().points()) {
    for (const MapPointRow& row : region) {
      if (!point && !row.effect.empty() && !row.name.empty()) point = &row;
    }
  }
  ASSERT_NE(point, nullptr);
  const auto treasure = [&](std::string file) {
    const Value reference{
        {"file", file}, {"effect", point->effect}, {"type", static_cast<int64_t>(point->type)}};
    const Value text{{"name", "甲"}, {"point", reference}};
    return banner()->pieces(Value{{"type", "treasure"}, {"text", text}});
  };
  ASSERT_EQ(treasure("basic_maps").size(), 5u);
  EXPECT_EQ(treasure("basic_maps")[3].text, point->name);
  EXPECT_EQ(treasure("../basic_maps")[3].text, "");
  EXPECT_EQ(treasure("basic_equip")[3].text, "");

  // What lies under the banner still takes the touch.
  Node* under = Director::instance().touchTargetAt({480, 560});
  ASSERT_NE(under, nullptr);
  EXPECT_FALSE(banner()->isAncestorOf(under)) << under->name();
  tap("btnStoneShop");
  EXPECT_NE(screen("StoneShopView"), nullptr);

  // The banner moves at 60 points a second.
  const float before = banner()->offset();
  step(30);
  EXPECT_NEAR(before - banner()->offset(), 60, 3);

  // Both pass at 60 points a second, then the banner fades and closes.
  stepUntil([this] { return banner() == nullptr; }, 1500, "the banner to go");
  EXPECT_TRUE(app().sharedProxy<MarqueeProxy>().getList().empty());
}

// Every piece of every template the realm words its announcements with, and a plain
// announcement, reads clearly on the band: at least 4.5 to 1 against each of its colours.
TEST_F(HubMarqueeJourney, EveryTemplatesColoursReadClearlyOnTheBand) {
  signIn(Save::veteran());
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  settle();
  post("", "城堡今晚举行庆典！");
  stepUntil([this] { return banner() != nullptr; }, 400, "the banner");
  // Fully faded in, and the announcement not yet past the band's right part.
  step(35);
  // The band as drawn over the hub, along its middle where no announcement has come in yet.
  const Rect clip = banner()->widget("marqueeClip")->worldBounds();
  const std::vector<Color> band =
      drawnIn({clip.left(), clip.y + clip.height / 2, clip.width * 0.7f, 0});

  std::vector<Value> entries{Value{{"type", ""}, {"text", "城堡今晚举行庆典！"}}};
  const Value& templates = app().config().data()["marquee"];
  ASSERT_GE(templates.size(), 2u);
  for (const auto& [type, pieces] : templates.fields()) {
    Value text = Value::record();
    for (const Value& piece : pieces.items()) {
      if (piece["key"].present()) text.set(piece["key"].text(), "远方的旅人");
    }
    entries.push_back(Value{{"type", type}, {"text", text}});
  }
  for (const Value& entry : entries) {
    for (const MarqueeView::Piece& piece : banner()->pieces(entry)) {
      // The band's least favourable colour under this piece.
      const Color under = *std::min_element(band.begin(), band.end(), [&](Color a, Color b) {
        return contrastRatio(piece.color, a) < contrastRatio(piece.color, b);
      });
      EXPECT_GE(contrastRatio(piece.color, under), 4.5)
          << entry["type"].text() << " \"" << piece.text << "\" in (" << int{piece.color.r} << ", "
          << int{piece.color.g} << ", " << int{piece.color.b} << ") on (" << int{under.r} << ", "
          << int{under.g} << ", " << int{under.b} << ")";
    }
  }
}

// Over the hub the banner stands under the top bar; a full-screen view puts its tabs and
// buttons there, and the banner covers none of them at any window shape.
class HubMarqueeShapeJourney : public HubMarqueeJourney,
                               public ::testing::WithParamInterface<Size> {};

TEST_P(HubMarqueeShapeJourney, TheBannerLeavesAFullScreenViewsTitleAndButtonsClear) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  signIn(Save::veteran());
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  post("", "城堡今晚举行庆典，领主们请到广场集合！");
  stepUntil([this] { return banner() != nullptr; }, 400, "the banner");
  step(2);
  ASSERT_FALSE(banner()->standsAside()) << "the hub leaves the banner its place";
  const Rect home = banner()->band();

  auto melting = app().createProxy<EquipProxy>();
  melting->meltingInfo();
  settle();
  app().showModal("MeltingView");
  step(2);
  ViewBase* view = screen("MeltingView");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(banner(), nullptr);
  std::vector<std::pair<std::string, Rect>> shown;
  readOrTouched(*view, shown);
  ASSERT_FALSE(shown.empty());
  if (!banner()->standsAside()) {
    for (const auto& [what, rect] : shown) {
      EXPECT_FALSE(banner()->band().intersects(rect)) << "the banner covers " << what;
    }
  }

  // Back on the hub the banner returns to its place.
  view->close();
  step(2);
  ASSERT_NE(banner(), nullptr);
  EXPECT_FALSE(banner()->standsAside());
  EXPECT_EQ(banner()->band().y, home.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubMarqueeShapeJourney, ::testing::ValuesIn(kWindowShapes),
                         ShapeName{});

}  // namespace
}  // namespace hm::test
