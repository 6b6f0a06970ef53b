/*
 * Checks skeletal animation in three stages: parsing JSON and atlas text, computing poses at
 * chosen times, and playing and drawing nodes in a stepped scene. The parsing and pose tests call
 * the free functions directly, filling a pose with the setup values before an animation is applied
 * and before world transforms are derived. The playback tests go through files the fixture writes
 * from the same two texts, then read poses, listener calls or recorded draw calls. Expected
 * numbers throughout follow from those texts, so changing a key, size or region there changes the
 * results here.
 */
#include "engine/skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "widget_fixture.h"

namespace engine::testing {
namespace {

// One root bone, one animated bone "arm" (parent root) and two slots. The
// animation "swing" lasts 0.4 s; "blink" is stepped and lasts 0.5 s.
constexpr const char* kSkeletonJson = R"({
  "skeleton": {"width": 100, "height": 80, "spine": "3.8"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 5, "rotation": 0}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "fist", "color": "ff8000ff"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 40, "height": 20}},
    "hand": {"fist": {"x": 0, "y": 0, "width": 10, "height": 10}, "open": {"path": "palm", "width": 12, "height": 12}}
  }},
  "animations": {
    "swing": {
      "bones": {"arm": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 40, "y": -20}],
        "rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 90}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 0.5, "y": 2}]
      }},
      "slots": {"hand": {
        "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.4, "color": "ffffff00"}]
      }}
    },
    "blink": {
      "bones": {"arm": {
        "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 30, "y": 30}]
      }},
      "slots": {"hand": {
        "attachment": [{"time": 0, "name": "open"}, {"time": 0.25, "name": null}]
      }}
    }
  }
})";

// Mixes the two region notations on one page: body and fist use separate xy, size and orig lines,
// palm a single bounds line. The region names must match what the attachments resolve to, which
// for "open" is its path, "palm".
constexpr const char* kAtlas = R"(
skel.png
size: 64, 64
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 2, 2
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
fist
  rotate: false
  xy: 2, 30
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1
palm
  bounds: 20, 30, 12, 12
)";

// Gives each test the same skeleton on disk, with the cache cleared on both sides so that data
// loaded under these paths by one test does not serve another.
class SkeletonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SkeletonAnimation::clear_cache();
    write_file("ani/skel.json", kSkeletonJson);
    write_file("ani/skel.atlas", kAtlas);
    // The 64 x 64 size agrees with the atlas header; the drawing test divides by 64 to get its
    // texture coordinates.
    add_picture("ani/skel.png", {64, 64});
  }
  void TearDown() override {
    SkeletonAnimation::clear_cache();
    WidgetTest::TearDown();
  }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed load
  // therefore comes back as null, and callers have to check it before going on.
  SkeletonAnimation* add_skeleton(Node* parent) {
    SkeletonAnimation* skeleton = SkeletonAnimation::create_with_json_file("ani/skel.json", "ani/skel.atlas");
    EXPECT_NE(skeleton, nullptr);
    if (skeleton) parent->add_child(skeleton);
    return skeleton;
  }

  // Index 1 because bones keep their order in the JSON, where "arm" follows "root".
  static const SkeletonPose::Bone& arm(const SkeletonAnimation* skeleton) { return skeleton->pose().bones[1]; }
};

TEST_F(SkeletonTest, ParsesBonesSlotsSkinsAndAnimations) {
  // A load scale of 2 doubles lengths: the arm's x goes from 10 to 20 and the width of "open" from
  // 12 to 24.
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(kSkeletonJson, 2.0f);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->bones.size(), 2u);
  EXPECT_EQ(data->bones[1].parent, 0);
  EXPECT_FLOAT_EQ(data->bones[1].x, 20);  // lengths follow the load scale
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[1].bone, 1);
  // The green byte of ff8000ff is hex 80, which is 128 of 255.
  EXPECT_NEAR(data->slots[1].color.g, 128 / 255.0f, 1e-6);
  // With no skin given, the lookup falls to the default skin. The attachment is found by its key
  // "open", but its region comes from the path.
  EXPECT_EQ(data->find_attachment(nullptr, 1, "open")->region, "palm");
  EXPECT_FLOAT_EQ(data->find_attachment(nullptr, 1, "open")->width, 24);
  ASSERT_NE(data->find_animation("swing"), nullptr);
  EXPECT_FLOAT_EQ(data->find_animation("swing")->duration, 0.4f);
  // The longest timeline sets the duration: the attachment keys of "blink" end at 0.25, its
  // translation at 0.5.
  EXPECT_FLOAT_EQ(data->find_animation("blink")->duration, 0.5f);
}

TEST_F(SkeletonTest, ReadsTheArraySkinFormAndRejectsBrokenFiles) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
    "skins": [{"name": "other", "attachments": {"s": {"a": {"width": 1, "height": 1}}}},
              {"name": "default", "attachments": {"s": {"a": {"width": 7, "height": 3}}}}]
  })",
                                                           1.0f);
  ASSERT_NE(data, nullptr);
  // The default skin stands second in the array, so taking the first entry would give a width of 1
  // instead of 7.
  EXPECT_FLOAT_EQ(data->find_attachment(nullptr, 0, "a")->width, 7);

  // In order: empty text, a truncated object, a root that is not an object, no bones, an unknown
  // parent bone, and a slot on an unknown bone.
  for (const char* broken : {"", "{", "[]", R"({"bones": []})", R"({"bones": [{"name": "a", "parent": "nobody"}]})",
                             R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "zzz"}]})"}) {
    EXPECT_EQ(parse_skeleton_json(broken, 1.0f), nullptr) << broken;
  }
}

TEST_F(SkeletonTest, ReadsBothAtlasRegionForms) {
  // The first text ends with a line break and the added one starts with another, leaving a blank
  // line between them. That blank line ends the first page, so second.png is read as a new page
  // and not as a region.
  std::shared_ptr<AtlasData> atlas = parse_atlas(std::string(kAtlas) + R"(
second.png
  size: 128, 32
  pma: true
turned
  bounds: 1, 2, 30, 10
  offsets: 3, 4, 36, 18
  rotate: 90
)");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->pages.size(), 2u);
  EXPECT_EQ(atlas->pages[0].file, "skel.png");
  EXPECT_EQ(atlas->pages[1].width, 128);
  const AtlasRegion* fist = atlas->find_region("fist");
  ASSERT_NE(fist, nullptr);
  EXPECT_EQ(fist->y, 30);
  EXPECT_EQ(fist->original_width, 10);
  const AtlasRegion* palm = atlas->find_region("palm");
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(palm->original_width, 12);  // no orig line: the packed size
  const AtlasRegion* turned = atlas->find_region("turned");
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->page, 1);
  EXPECT_TRUE(turned->rotated);
  // The width stays 30 as written in bounds; the quarter turn is only recorded in the flag and
  // does not swap the sides.
  EXPECT_EQ(turned->width, 30);
  // The four offsets numbers are x, y, original width and original height, so 4 is the y offset
  // and 18 the height.
  EXPECT_EQ(turned->offset_y, 4);
  EXPECT_EQ(turned->original_height, 18);

  EXPECT_EQ(parse_atlas(""), nullptr);
  // One unreadable number rejects the whole atlas instead of leaving a region with default values.
  EXPECT_EQ(parse_atlas("page.png\nregion\n  xy: a, b\n"), nullptr);
}

TEST_F(SkeletonTest, TimelinesInterpolateAtChosenTimes) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(kSkeletonJson, 1.0f);
  ASSERT_NE(data, nullptr);
  const AnimationData& swing = *data->find_animation("swing");
  const AnimationData& blink = *data->find_animation("blink");
  struct Case {
    const AnimationData* animation;
    float time;
    float x, y, rotation, scale_x, scale_y, alpha;
    const char* attachment;
  };
  // At 0.1 s "swing" is a quarter through: x is 10 + 40 / 4 = 20, y is 5 - 20 / 4 = 0, and scale x
  // is 1 - 0.5 / 4 = 0.875. Values without a timeline keep their setup state, such as "fist" in
  // "swing" and alpha 1 in "blink". An empty attachment name stands for the null key at 0.25 s.
  const Case cases[] = {
      // linear: setup (10, 5) plus the interpolated offset
      {&swing, 0.0f, 10, 5, 0, 1, 1, 1, "fist"},
      {&swing, 0.1f, 20, 0, 22.5f, 0.875f, 1.25f, 0.75f, "fist"},
      {&swing, 0.2f, 30, -5, 45, 0.75f, 1.5f, 0.5f, "fist"},
      {&swing, 0.4f, 50, -15, 90, 0.5f, 2, 0, "fist"},
      {&swing, 9.0f, 50, -15, 90, 0.5f, 2, 0, "fist"},  // held after the last key
      // stepped: the first value holds until the next key
      {&blink, 0.1f, 10, 5, 0, 1, 1, 1, "open"},
      {&blink, 0.49f, 10, 5, 0, 1, 1, 1, ""},
      {&blink, 0.5f, 40, 35, 0, 1, 1, 1, ""},
  };
  for (const Case& c : cases) {
    SkeletonPose pose;
    // Starting from the setup pose supplies the values the animation has no keys for.
    set_to_setup_pose(*data, pose);
    apply_animation(*c.animation, c.time, pose, *data);
    SCOPED_TRACE(c.animation->name + " at " + std::to_string(c.time));
    EXPECT_NEAR(pose.bones[1].x, c.x, 1e-4);
    EXPECT_NEAR(pose.bones[1].y, c.y, 1e-4);
    EXPECT_NEAR(pose.bones[1].rotation, c.rotation, 1e-4);
    EXPECT_NEAR(pose.bones[1].scale_x, c.scale_x, 1e-4);
    EXPECT_NEAR(pose.bones[1].scale_y, c.scale_y, 1e-4);
    EXPECT_NEAR(pose.slots[1].color.a, c.alpha, 1e-4);
    EXPECT_EQ(pose.slots[1].attachment, c.attachment);
  }
}

TEST_F(SkeletonTest, RotationTakesTheShorterWayAndCurvesShapeTheFraction) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({
    "bones": [{"name": "root", "rotation": 10}],
    "animations": {
      "wrap": {"bones": {"root": {"rotate": [{"time": 0, "angle": 350}, {"time": 1, "value": 10}]}}},
      "ease": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "curve": 0.5, "c2": 0, "c3": 0.5, "c4": 1},
                                                {"time": 1, "x": 100}]}}}
    }
  })",
                                                           1.0f);
  ASSERT_NE(data, nullptr);
  SkeletonPose pose;
  set_to_setup_pose(*data, pose);
  // The raw difference of -340 degrees becomes +20, so half way is 360, and the setup rotation
  // makes it 370. The remainder by 360 lets 370 and 10 both pass; the long way round would give
  // 190.
  apply_animation(*data->find_animation("wrap"), 0.5f, pose, *data);
  // Half way from 350 to 10 through 0 (not back through 180), on top of the
  // setup rotation of 10.
  EXPECT_NEAR(std::fmod(pose.bones[0].rotation, 360.0f), 10, 1e-3);
  set_to_setup_pose(*data, pose);
  apply_animation(*data->find_animation("ease"), 0.25f, pose, *data);
  // This symmetric curve is slow at both ends: a quarter of the time covers
  // less than a quarter of the way; the midpoint is still half way.
  EXPECT_LT(pose.bones[0].x, 25);
  // The pose is deliberately not reset here. Reaching 50 shows that the translation is set from
  // the setup value and not added to what the previous call left.
  apply_animation(*data->find_animation("ease"), 0.5f, pose, *data);
  EXPECT_NEAR(pose.bones[0].x, 50, 0.5);
}

TEST_F(SkeletonTest, WorldTransformsRotateCounterClockwiseAroundTheParent) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({
    "bones": [{"name": "root", "x": 100, "rotation": 90, "scaleX": 2},
              {"name": "child", "parent": "root", "x": 10}]
  })",
                                                           1.0f);
  ASSERT_NE(data, nullptr);
  SkeletonPose pose;
  set_to_setup_pose(*data, pose);
  update_world_transforms(*data, pose);
  // Mapping the local origin gives the child's position alone, unaffected by its own rotation or
  // scale.
  Vec2 child_origin = pose.world[1].apply({0, 0});
  // 10 along the parent's x axis, doubled by its scale, then turned a
  // quarter counter-clockwise: straight up from the parent.
  EXPECT_NEAR(child_origin.x, 100, 1e-4);
  EXPECT_NEAR(child_origin.y, 20, 1e-4);
}

TEST_F(SkeletonTest, CompletionFiresAtTheLastFrameOnceOrPerLoop) {
  Scene* scene = start_scene();
  SkeletonAnimation* once = add_skeleton(scene);
  SkeletonAnimation* looping = add_skeleton(scene);
  ASSERT_TRUE(once && looping);
  int frame = 0;
  std::vector<int> once_frames;
  std::vector<std::pair<int, int>> loop_events;
  // Both listeners capture the loop counter by reference, so they record the step during which
  // they were called.
  once->set_complete_listener([&](int track, int) {
    EXPECT_EQ(track, 0);
    once_frames.push_back(frame);
  });
  // Packs track and loop count into one number: the first loop on track 2 gives 1 + 10 * 2 = 21.
  looping->set_complete_listener([&](int track, int count) { loop_events.emplace_back(frame, count + 10 * track); });
  ASSERT_TRUE(once->set_animation(0, "swing", false));
  ASSERT_TRUE(looping->set_animation(2, "swing", true));
  // An unknown name is refused without disturbing the track, which goes on playing "swing".
  EXPECT_FALSE(once->set_animation(0, "missing", false));
  EXPECT_EQ(once->current_animation(0), "swing");

  // Eighty steps cover the loop ends at 24, 48 and 72 and stop before the next at 96. They also
  // leave time for a wrong second call from the animation that plays once.
  for (frame = 1; frame <= 80; ++frame) step();
  // 0.4 s is 24 fixed steps.
  EXPECT_EQ(once_frames, std::vector<int>{24});
  EXPECT_EQ(loop_events, (std::vector<std::pair<int, int>>{{24, 21}, {48, 22}, {72, 23}}));
  // The finished animation holds its last pose.
  EXPECT_NEAR(arm(once).x, 50, 1e-3);
}

TEST_F(SkeletonTest, TimeScaleAndPauseGovernTheStep) {
  Scene* scene = start_scene();
  SkeletonAnimation* skeleton = add_skeleton(scene);
  ASSERT_NE(skeleton, nullptr);
  skeleton->set_animation(0, "swing", false);
  skeleton->set_time_scale(2);
  step(6);  // 0.1 s at double speed
  EXPECT_NEAR(skeleton->track_time(0), 0.2f, 1e-4);
  // Track time 0.2 is half of "swing", so the arm is at 10 + 20 = 30.
  EXPECT_NEAR(arm(skeleton).x, 30, 1e-2);
  skeleton->pause();
  // Without the pause these six steps would carry the track on to 0.4.
  step(6);
  EXPECT_NEAR(skeleton->track_time(0), 0.2f, 1e-4);
}

TEST_F(SkeletonTest, ListenerRemovingItsNodeIsSafeAndEndsTheAnimation) {
  Scene* scene = start_scene();
  SkeletonAnimation* skeleton = add_skeleton(scene);
  ASSERT_NE(skeleton, nullptr);
  int calls = 0;
  // The node leaves the scene from inside its own callback, and the test does not touch the
  // pointer after that.
  skeleton->set_complete_listener([&](int, int) {
    ++calls;
    skeleton->remove_from_parent();
  });
  skeleton->set_animation(0, "swing", true);
  skeleton->set_animation(1, "swing", true);  // two completions in the same frame
  step(100);
  // Both tracks finish on step 24, but the removal in the first call must suppress the second. The
  // 100 steps would also reach later loop ends if the node were still running.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(SkeletonTest, DrawsEachSlotAsAQuadOnTheBone) {
  Scene* scene = start_scene();
  SkeletonAnimation* skeleton = add_skeleton(scene);
  ASSERT_NE(skeleton, nullptr);
  skeleton->set_position(300, 400);
  skeleton->set_animation(0, "swing", false);
  step(12);  // drawn at 0.2 s
  {
    const auto& calls = backend_.frame_draw_calls();
    ASSERT_EQ(calls.size(), 1u);  // both slots share a page
    // Four vertices per slot in slot order: 0 to 3 are the body, 4 to 7 the hand.
    ASSERT_EQ(calls[0].vertices.size(), 8u);
    const auto& v = calls[0].vertices;
    EXPECT_FLOAT_EQ(v[0].x, 280);  // the 40 x 20 body centred on the root at (300, 400)
    EXPECT_FLOAT_EQ(v[0].y, 390);
    EXPECT_FLOAT_EQ(v[2].x, 320);
    EXPECT_FLOAT_EQ(v[2].y, 410);
    EXPECT_FLOAT_EQ(v[0].u, 2 / 64.0f);
    EXPECT_FLOAT_EQ(v[0].v, 22 / 64.0f);  // the region's lower edge: y runs down the page
    EXPECT_FLOAT_EQ(v[2].v, 2 / 64.0f);
    // The hand's lower-left corner (-5, -5) on the arm bone at (30, -5),
    // turned 45 degrees counter-clockwise and scaled (0.75, 1.5).
    const float c = std::cos(0.785398163f), s = std::sin(0.785398163f);
    // Scale is applied before rotation, and the arm's offset is added last. With these numbers the
    // corner lands near (332.65, 387.05).
    EXPECT_NEAR(v[4].x, 300 + 30 + (c * 0.75f * -5 - s * 1.5f * -5), 1e-3);
    EXPECT_NEAR(v[4].y, 400 - 5 + (s * 0.75f * -5 + c * 1.5f * -5), 1e-3);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(v[4].a, 128, 1);  // faded half way
  }
  step(12);  // at the end the hand is fully transparent and not drawn
  ASSERT_EQ(backend_.frame_draw_calls().size(), 1u);
  EXPECT_EQ(backend_.frame_draw_calls()[0].vertices.size(), 4u);

  // "blink" has no colour keys, so the hand must return to its setup colour; the zero alpha left
  // by "swing" would otherwise keep it hidden.
  skeleton->set_animation(0, "blink", false);
  skeleton->set_opacity(128);
  step(1);  // the hand shows the "open" attachment, tinted by the slot colour ff8000
  ASSERT_EQ(backend_.frame_draw_calls().size(), 1u);
  const auto& v = backend_.frame_draw_calls()[0].vertices;
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[4].u, 20 / 64.0f);
  EXPECT_EQ(v[4].r, 255);
  EXPECT_EQ(v[4].g, 128);
  EXPECT_EQ(v[4].b, 0);
  // The node's opacity of 128 reaches the alpha only; red stays at 255, so colours are not
  // multiplied by it.
  EXPECT_EQ(v[4].a, 128);
}

TEST_F(SkeletonTest, MissingOrInvalidFilesGiveNull) {
  write_file("ani/bad.json", "{ not json");
  write_file("ani/bad.atlas", "page.png\nregion\n  size: x\n");
  // Each call pairs one missing or malformed file with a good partner, so a null result can be
  // traced to that file.
  EXPECT_EQ(SkeletonAnimation::create_with_json_file("ani/none.json", "ani/skel.atlas"), nullptr);
  EXPECT_EQ(SkeletonAnimation::create_with_json_file("ani/skel.json", "ani/none.atlas"), nullptr);
  EXPECT_EQ(SkeletonAnimation::create_with_json_file("ani/bad.json", "ani/skel.atlas"), nullptr);
  EXPECT_EQ(SkeletonAnimation::create_with_json_file("ani/skel.json", "ani/bad.atlas"), nullptr);
  SkeletonAnimation* good = SkeletonAnimation::create_with_json_file("ani/skel.json", "ani/skel.atlas");
  ASSERT_NE(good, nullptr);
  // The names come back in alphabetical order, although the JSON declares "swing" first.
  EXPECT_EQ(good->animation_names(), (std::vector<std::string>{"blink", "swing"}));
  EXPECT_FLOAT_EQ(good->animation_duration("blink"), 0.5f);
  EXPECT_FALSE(good->has_animation("walk"));
}

}  // namespace
}  // namespace engine::testing
