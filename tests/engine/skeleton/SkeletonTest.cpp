// Poses, curves and loading of rigs.
#include <gtest/gtest.h>

#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "tests/engine/skeleton/RigFixture.h"

namespace hm {
namespace {

TEST(Curve, EasesAsDrawn) {
  EXPECT_FLOAT_EQ(Curve::linear().ease(0.25f), 0.25f);
  // Stepped holds the start value until the progress reaches 1, so 0.99 still gives exactly 0 and
  // only the end of the span gives 1.
  EXPECT_FLOAT_EQ(Curve::stepped().ease(0.99f), 0.0f);
  EXPECT_FLOAT_EQ(Curve::stepped().ease(1.0f), 1.0f);
  // A symmetric ease-in-out passes through the middle, slower than linear at the start.
  const Curve inOut = Curve::bezier(0.42f, 0, 0.58f, 1);
  // The control points mirror each other about (0.5, 0.5), since 0.42 + 0.58 = 1 and 0 + 1 = 1,
  // which is why the middle maps to itself and 0.2 and 0.8 fall on opposite sides of linear.
  EXPECT_NEAR(inOut.ease(0.5f), 0.5f, 1e-3);
  EXPECT_LT(inOut.ease(0.2f), 0.2f);
  EXPECT_GT(inOut.ease(0.8f), 0.8f);
  EXPECT_NEAR(inOut.ease(0.0f), 0.0f, 1e-4);
  EXPECT_NEAR(inOut.ease(1.0f), 1.0f, 1e-4);
  // The linear Bézier is the identity.
  EXPECT_NEAR(Curve::bezier(1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3).ease(0.3f), 0.3f, 1e-3);
  // Overshoot, as a follow-through draws it.
  EXPECT_GT(Curve::bezier(0.3f, 1.6f, 0.6f, 1.2f).ease(0.6f), 1.0f);
}

TEST(Skeleton, SetupPoseChainsBoneTransforms) {
  Skeleton skeleton(testRig());
  // No pose or update call comes first: a newly built skeleton must already have its world
  // transforms in place.
  const auto& bones = skeleton.bones();
  // root (0,0) → hip (0, 40) → arm (10, 20) rotated 90°: the hand at 30 along the arm is
  // straight up from the shoulder.
  const Affine& arm = bones[skeleton.data().findBone("arm")].world;
  // The shoulder is at (0 + 10, 40 + 20) = (10, 60), and the quarter turn takes (30, 0) to (0,
  // 30), so the hand lands at (10, 90).
  const Vec2 hand = arm.apply({30, 0});
  EXPECT_NEAR(hand.x, 10, 1e-4);
  EXPECT_NEAR(hand.y, 90, 1e-4);
  EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2}));
}

TEST(Skeleton, CornersFollowTheBoneAndSkinsSwapPictures) {
  Skeleton skeleton(testRig());
  const int body = skeleton.data().findSlot("body");
  Vec2 corners[4];
  ASSERT_TRUE(skeleton.attachmentCorners(body, corners));
  // Corners 0 and 2 are diagonal opposites, lower left and upper right: x is 0 ± 10 and y is 40 ±
  // 15.
  EXPECT_NEAR(corners[0].x, -10, 1e-4);  // 20 × 30 centred on the hip
  EXPECT_NEAR(corners[0].y, 25, 1e-4);
  EXPECT_NEAR(corners[2].x, 10, 1e-4);
  EXPECT_NEAR(corners[2].y, 55, 1e-4);
  EXPECT_EQ(skeleton.slots()[body].attachment->region, "body_plain");
  // The slot's picture changes with the call itself, with no return to the setup pose in between.
  ASSERT_TRUE(skeleton.setSkin("gold"));
  EXPECT_EQ(skeleton.slots()[body].attachment->region, "body_gold");
  // An unknown skin is refused and the one already worn stays on.
  EXPECT_FALSE(skeleton.setSkin("nope"));
  EXPECT_EQ(skeleton.skin()->name, "gold");
}

TEST(Clip, PosesAtKeyTimesAndBetween) {
  Skeleton skeleton(testRig());
  const Clip& wave = *skeleton.data().findClip("wave");
  const int arm = skeleton.data().findBone("arm");
  struct Case {
    float time, rotation, hipY;
  };
  // arm: 90 + (0 → 40 linear over 0.5, held stepped to 1.0, then 40 → 0 bezier)
  for (const Case& c : {Case{0, 90, 40}, Case{0.25f, 110, 45}, Case{0.5f, 130, 50},
                        Case{0.75f, 130, 45}, Case{1.0f, 130, 40}, Case{9, 90, 40}}) {
    // Each sample starts from the setup pose, so no case depends on what the one before it left
    // behind.
    skeleton.setToSetupPose();
    wave.apply(skeleton, c.time, 1);
    // At 0.25 the rotation is halfway to its key, 90 + 40 × 0.5 = 110. At 0.75 the stepped key
    // still holds 130 while the hip is already sinking, so bones keep separate timelines. Time 9
    // gives the setup values, the zero offset that the rotation keys end on.
    EXPECT_NEAR(skeleton.bones()[arm].rotation, c.rotation, 1e-3) << "at " << c.time;
    EXPECT_NEAR(skeleton.bones()[1].y, c.hipY, 1e-3) << "at " << c.time;
  }
  // Half-way blend from setup towards the key.
  skeleton.setToSetupPose();
  wave.apply(skeleton, 0.5f, 0.5f);
  // Weight 0.5 takes half of the 40 degree offset: 90 + 20 = 110.
  EXPECT_NEAR(skeleton.bones()[arm].rotation, 110, 1e-3);
}

TEST(Clip, SlotsChangeColourAttachmentAndOrder) {
  Skeleton skeleton(testRig());
  const Clip& flash = *skeleton.data().findClip("flash");
  const int body = skeleton.data().findSlot("body");
  const int hand = skeleton.data().findSlot("hand");
  flash.apply(skeleton, 0.5f, 1);
  EXPECT_NEAR(skeleton.slots()[body].color.g, 0.5f, 1e-3);
  EXPECT_EQ(skeleton.slots()[hand].attachment, nullptr);  // hidden from 0.4
  EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{2, 0, 1}));
  // The reset has to undo slot changes as well as bones: the hidden picture returns and the order
  // is again that of the slots.
  skeleton.setToSetupPose();
  EXPECT_NE(skeleton.slots()[hand].attachment, nullptr);
  EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2}));
}

TEST(SkeletonLoader, ScalesLengthsButNotAngles) {
  auto big = SkeletonLoader::parse(kTestRigJson, {.scale = 2});
  ASSERT_TRUE(big) << big.error();
  Skeleton skeleton(*big);
  EXPECT_FLOAT_EQ((*big)->bones[1].y, 80);
  EXPECT_FLOAT_EQ((*big)->bones[2].rotation, 90);
  const Clip& wave = *(*big)->findClip("wave");
  wave.apply(skeleton, 0.5f, 1);
  // Clip offsets scale with the rig: the hip's 10 becomes 20 on top of a setup height of 80. An
  // unscaled clip would give 90.
  EXPECT_NEAR(skeleton.bones()[1].y, 100, 1e-3);
}

TEST(SkeletonLoader, NamesWhatIsWrong) {
  struct Case {
    const char* json;
    // A fragment the error must contain, so the wording around it is free to change.
    const char* message;
  };
  const Case cases[] = {
      {"{", "not JSON"},
      {R"({"rig": 2, "bones": [{"name": "root"}]})", "format"},
      {R"({"rig": 1, "bones": []})", "no bones"},
      {R"({"rig": 1, "bones": [{"name": "root"}, {"name": "a", "parent": "b"}]})", "'b'"},
      {R"({"rig": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})",
       "unknown bone 'x'"},
      {R"({"rig": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
          "color": "red"}]})",
       "colour 'red'"},
      {R"({"rig": 1, "bones": [{"name": "root"}], "clips": {"c": {"bones": {"root":
          {"rotate": [[0.5, 1], [0.2, 2]]}}}}})",
       "clip 'c': bone 'root': key times go backwards"},
      {R"({"rig": 1, "bones": [{"name": "root"}], "clips": {"c": {"bones": {"root":
          {"rotate": [[0, 1, "bounce"]]}}}}})",
       "curve"},
      {R"({"rig": 1, "bones": [{"name": "root"}], "clips": {"c": {"events": [[0, "x"]]}}})",
       "unknown event 'x'"},
      {R"({"rig": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
          "skins": {"default": {"s": {"a": {"size": [0, 3]}}}}})",
       "positive size"},
  };
  for (const Case& c : cases) {
    auto result = SkeletonLoader::parse(c.json);
    ASSERT_FALSE(result) << c.json;
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
  }
}

TEST(SkeletonLoader, SharedClipsBindByBoneName) {
  // A second rig with the same bone names in another order and without the arm.
  auto other = SkeletonLoader::parse(R"({"rig": 1, "name": "other",
      "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 10}]})");
  ASSERT_TRUE(other) << other.error();
  auto clips = parseJson(kSharedClipsJson);
  ASSERT_TRUE(clips);
  // The same rig takes both calls, so the refused strict pass must not stop the lenient one from
  // succeeding.
  EXPECT_FALSE(SkeletonLoader::addClips(**other, *clips));  // strict: the arm is missing
  ASSERT_TRUE(SkeletonLoader::addClips(**other, *clips, {.skipMissing = true}));
  const Clip* bob = (*other)->findClip("bob");
  ASSERT_NE(bob, nullptr);
  // Only the hip's track is left; the missing arm costs its own track, not the whole clip.
  ASSERT_EQ(bob->bones.size(), 1u);
  Skeleton skeleton(*other);
  bob->apply(skeleton, 1, 1);
  EXPECT_NEAR(skeleton.bones()[1].y, 15, 1e-4);  // offsets apply to this rig's own setup
  // This rig declares no events, so "step" can only have come in with the shared clips.
  ASSERT_NE((*other)->findEvent("step"), nullptr);
}

}  // namespace
}  // namespace hm
