// The tutorial runner: entries play one after another as modal screens (an open screen of the
// entry's class takes the next one in place), an asking screen is reused or closed, a list's
// end resumes a paused battle, and the auto-close never fires once the next entry came.
#include <gtest/gtest.h>

#include "app/frame/ClassRegistry.h"
#include "app/frame/ViewBase.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/guide/NavHelpProxy.h"

namespace hm {

// A screen that remembers what it was given.
class GuideProbeView : public ViewBase {
 public:
  static constexpr const char* kClass = "GuideProbeView";
  void update(const Value& data) override { updates.push_back(data); }
  std::vector<Value> updates;
};
HM_REGISTER_SCREEN(GuideProbeView);

class OtherProbeView : public GuideProbeView {
 public:
  static constexpr const char* kClass = "OtherProbeView";
};
HM_REGISTER_SCREEN(OtherProbeView);

namespace test {
namespace {

Value overlay(const char* viewName, int step) {
  return Value{{"viewName", viewName}, {"dialogue", Value::list({Value{{"step", step}}})}};
}

class NavHelpProxyTest : public ServiceTest {
 protected:
  void SetUp() override {
    start();
    guide_ = &app().sharedProxy<NavHelpProxy>();
    guide_->events().onNamed(listening_, "BATTLE_VIEW_RESUME",
                             [this](const NamedEvent&) { ++resumed_; });
  }
  GuideProbeView* probe(const char* name = "GuideProbeView") const {
    return static_cast<GuideProbeView*>(screen(name));
  }

  NavHelpProxy* guide_ = nullptr;
  int resumed_ = 0;
};

TEST_F(NavHelpProxyTest, AnEmptyListOpensNothingAndResumes) {
  guide_->setData(Value::list());
  guide_->showNext();
  step(2);
  EXPECT_EQ(resumed_, 1);
  EXPECT_FALSE(guide_->isViewVisible());
}

TEST_F(NavHelpProxyTest, TwoOverlaysInARowArePlayedByTheOneOnScreen) {
  int closedOverlays = 0;
  guide_->setData(Value::list({overlay("GuideProbeView", 1), overlay("GuideProbeView", 2)}),
                  [&] { ++closedOverlays; });
  guide_->showNext();
  EXPECT_TRUE(guide_->isViewVisible()) << "already in the frame before the overlay opens";
  EXPECT_EQ(probe(), nullptr);
  step();
  GuideProbeView* shown = probe();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->updates.size(), 1u);
  EXPECT_EQ(shown->updates[0]["dialogue"][0]["step"].integer(), 1);
  EXPECT_EQ(shown->updates[0]["opacity"][0].integer(), 0) << "a transparent background";
  EXPECT_EQ(guide_->getView(), shown);

  guide_->showNext();
  step();
  EXPECT_EQ(probe(), shown) << "no second overlay";
  ASSERT_EQ(shown->updates.size(), 2u);
  EXPECT_EQ(shown->updates[1]["dialogue"][0]["step"].integer(), 2);

  // The end of the list closes the asking overlay and resumes.
  guide_->showNext(shown);
  step(2);
  EXPECT_EQ(probe(), nullptr);
  EXPECT_EQ(resumed_, 1);
  EXPECT_FALSE(guide_->isViewVisible());
  guide_->callback();
  EXPECT_EQ(closedOverlays, 1);
}

TEST_F(NavHelpProxyTest, AnAskingScreenOfTheEntrysClassIsUpdatedAndOneWithoutAnEntryClosed) {
  guide_->setData(Value::list({overlay("OtherProbeView", 1)}));
  guide_->showNext();
  step();
  ViewBase* remembered = guide_->getView();
  ASSERT_NE(remembered, nullptr);

  auto* asking = static_cast<GuideProbeView*>(app().showModal("GuideProbeView"));
  guide_->setData(Value::list({overlay("GuideProbeView", 7), Value{{"dialogue", 1}}}));
  guide_->showNext(asking);
  ASSERT_EQ(asking->updates.size(), 2u);  // its opening, then the entry in place
  EXPECT_EQ(asking->updates[1]["dialogue"][0]["step"].integer(), 7);
  EXPECT_EQ(guide_->getView(), remembered) << "the remembered screen does not change";

  guide_->showNext(asking);  // an entry that names no screen
  step(2);
  EXPECT_EQ(probe(), nullptr);
  EXPECT_EQ(guide_->getView(), nullptr);
  EXPECT_EQ(resumed_, 0);
}

TEST_F(NavHelpProxyTest, TheAutoCloseNeverFiresOnceTheNextEntryCame) {
  guide_->setData(Value::list({overlay("GuideProbeView", 1), overlay("GuideProbeView", 2)}));
  guide_->showNext();
  step();
  guide_->start(3);
  step(30);
  guide_->showNext();
  step(150);
  EXPECT_NE(probe(), nullptr) << "five seconds on, the overlay stands";

  guide_->start(1);
  step(45);
  EXPECT_EQ(probe(), nullptr) << "an auto-close left alone closes the overlay";
  EXPECT_FALSE(guide_->isViewVisible());
}

}  // namespace
}  // namespace test
}  // namespace hm
