// A new player's first minutes, against the real realm: the opening movie with its
// subtitles, the scripted fight that stops eight times for the heroes' lines, the second
// movie, the conversation, role creation, and the hub where the first guide points at the
// inn. Again with every skip button, which must lead to the same place.
#include <gtest/gtest.h>

#include <set>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/guide/NavHelpView.h"
#include "app/views/guide/NavMovieView.h"
#include "engine/ui/Widget.h"
#include "engine/video/VideoPlayer.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr size_t kPauses = 8;

class OpeningJourney : public Journey {
 protected:
  void enterAsNewcomer(const std::string& name) {
    start();
    registerAccount(name);
    tap("btnClose");
    stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
    auto& guide = app().sharedProxy<NavHelpProxy>();
    guide.events().onNamed(listening_, "BATTLE_VIEW_PAUSE", [this](const NamedEvent&) {
      if (screen("battleView")) ++pauses_;
    });
    tap("btnEnter");
  }
  // The hub with the inn guide pointing at the inn button.
  void expectTheFirstGuide() {
    stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
    stepUntil([this] { return screen("NavHelpView") != nullptr; }, 120, "the first guide");
    step(3);
    auto* overlay = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(find("btnInn")->worldBounds().contains(overlay->spotOnScreen()));
    EXPECT_FALSE(role().getCharName().empty());
    int64_t roles = 0;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT COUNT(*) FROM roles WHERE char_name = ?");
      st.with(role().getCharName());
      if (st.step()) roles = st.integer(0);
    });
    EXPECT_EQ(roles, 1);
  }

  Lifetime listening_;
  size_t pauses_ = 0;
};

TEST_F(OpeningJourney, MoviesAFightWithEightPausesTheConversationAndTheFirstGuide) {
  enterAsNewcomer("fern");
  std::set<std::string> subtitles;
  std::set<std::string> speakers;
  bool sawFight = false;
  int talkAfterMovie = 0;
  int talkOnBlack = 0;
  stepUntil(
      [&] {
        if (screen("CreateRoleView") && showing("btnCreate")) return true;
        if (screen("battleView")) sawFight = true;
        if (auto* movie = screen("NavMovieView"); movie && showing("lblSubtitles")) {
          if (const std::string line = textOf("lblSubtitles"); !line.empty()) {
            subtitles.insert(line);
          }
        }
        if (showing("pnlDialgoue")) {
          speakers.insert(textOf("lblName"));
          // The talk after the second movie stands on the march, not on a black screen.
          if (screen("NavMovieView") != nullptr) {
            ++talkAfterMovie;
            if (!showing("pnlBackdrop")) ++talkOnBlack;
          }
          tap("pnlDialgoue");
        } else if (screen("NavHelpView") && showing("pnlCenter")) {
          tap("pnlCenter");
        }
        return false;
      },
      9000, "the opening up to role creation");
  EXPECT_TRUE(sawFight);
  EXPECT_EQ(pauses_, kPauses) << "the scripted fight stops for each of its lines";
  EXPECT_GT(talkAfterMovie, 0) << "the conversation follows the second movie";
  EXPECT_EQ(talkOnBlack, 0) << "lines spoken with nothing behind them";
  if (VideoPlayer::available()) {
    EXPECT_TRUE(subtitles.count("它的温暖照亮了整片大陆。")) << "the first movie's subtitles";
    EXPECT_TRUE(subtitles.count("他们知道，真正的冒险才刚刚开始。")) << "the second movie's";
  }
  // The companions who speak at role creation are named as in the fight and its talk.
  type("tfName", "蕨叶");
  tap("btnCreate");
  std::set<std::string> creation;
  stepUntil(
      [&] {
        if (app().isLogin()) return true;
        if (showing("pnlDialgoue")) {
          creation.insert(textOf("lblName"));
          tap("pnlDialgoue");
        }
        return false;
      },
      900, "the closing conversation and the loads");
  EXPECT_EQ(creation.size(), 2u);
  for (const std::string& name : creation) EXPECT_TRUE(speakers.count(name)) << name;
  expectTheFirstGuide();
}

TEST_F(OpeningJourney, EverySkipButtonLeadsToTheSameFirstGuide) {
  enterAsNewcomer("gale");
  stepUntil([this] { return screen("NavMovieView") != nullptr; }, 300, "the opening movie");
  skipOpening();
  EXPECT_LT(pauses_, kPauses);
  createRole("疾风");
  expectTheFirstGuide();
}

}  // namespace
}  // namespace hm::test
