// Skeleton exports of the different format versions, read from small
// hand-written snippets whose values are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>

#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/sprite_frame_cache.h"
#include "widget_fixture.h"

namespace engine::testing {
namespace {

// Control times at a third and two thirds of the span make time run evenly
// along a Bézier, so its value at the middle is exact: with both value
// controls at the start value it is start + change / 8, with both at the end
// value start + change * 7 / 8.
std::string skeleton(const std::string& version, const std::string& bones_animation, const std::string& extra = "") {
  // The animated bone is the arm, set up at x 10 and rotation 5, so every expected value in the
  // pose table includes that offset. The text in extra lands after the closing brace of the bones
  // timelines and inside animation a, so it has to start with its own comma.
  return R"({"skeleton": {"spine": ")" + version + R"("},
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 5}],
    "slots": [{"name": "hand", "bone": "arm", "attachment": "fist"}],
    "skins": [{"name": "default", "attachments": {"hand": {"fist": {"width": 4, "height": 4}}}}],
    "animations": {"a": {"bones": {"arm": )" +
         bones_animation + "}" + extra + "}}}";
}

// Formats to two decimals so that a pose value can be compared as text. This also absorbs the
// rounding that comes from thirds written as 0.3333333 in the curves.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// One row of the pose table. The json is parsed at scale, posed at time seconds, and the probe
// turns the part of interest into text to compare with expected, so that numbers and region names
// share one loop.
struct PoseCase {
  const char* name;
  std::string json;
  float scale;
  float time;
  std::function<std::string(const SkeletonData&, const SkeletonPose&)> probe;
  std::string expected;
};

// The arm is the second bone that skeleton() writes, hence index 1. These probes read the bone's
// local values, so no world transforms have to be computed before they run.
std::string arm_x(const SkeletonData&, const SkeletonPose& p) { return number(p.bones[1].x); }
std::string arm_y(const SkeletonData&, const SkeletonPose& p) { return number(p.bones[1].y); }
std::string arm_rotation(const SkeletonData&, const SkeletonPose& p) { return number(p.bones[1].rotation); }
// Both shears go into one string, x then y with a space between, so that one row checks the pair.
std::string arm_shear(const SkeletonData&, const SkeletonPose& p) {
  return number(p.bones[1].shear_x) + " " + number(p.bones[1].shear_y);
}

// The region the slot shows, with its frame for a sequence.
std::string shown_region(const SkeletonData& data, const SkeletonPose& p, const std::string& skin) {
  // Looks up slot 0 by the attachment name the pose holds at that moment, so attachment keys and
  // the chosen skin both influence the answer. A name that neither the skin nor the default skin
  // supplies gives null.
  const RegionAttachment* attachment = data.find_attachment(data.find_skin(skin), 0, p.slots[0].attachment);
  if (!attachment) return "(none)";
  // A negative sequence index means no sequence key has set a frame yet, and the attachment's own
  // setup frame is shown instead.
  int frame = p.slots[0].sequence_index >= 0 ? p.slots[0].sequence_index : attachment->sequence.setup_index;
  return attachment->region_for(frame);
}

// Nine frames numbered from 1 with two digits, so index 0 is left-wing01 and index 8 is
// left-wing09. Looping at 0.25 s is 2 steps of 0.1, index 2, left-wing03; at 0.95 s it is 9 steps,
// which wrap to index 0. The reversed ping-pong starts at index 8 at 2 s: 8 steps later (2.85 s)
// it is at index 0, and the ninth step (2.95 s) turns back up to index 1, left-wing02.
const char* kSequence = R"({"skeleton": {"spine": "4.1.23"},
  "bones": [{"name": "root"}],
  "slots": [{"name": "wing", "bone": "root", "attachment": "left-wing"}],
  "skins": [{"name": "default", "attachments": {"wing": {"left-wing": {"width": 10, "height": 10,
             "sequence": {"count": 9, "start": 1, "digits": 2}}}}}],
  "animations": {"a": {"attachments": {"default": {"wing": {"left-wing": {"sequence": [
    {"mode": "loop", "delay": 0.1}, {"time": 2, "mode": "pingpongReverse", "delay": 0.1}]}}}}}}})";

// The head slot names an attachment that only the goblin skin has, while the eyes are only in the
// default skin and their slot shows nothing at setup. The head's path differs from its key, so the
// region name proves that the path is used. The key that hides the head comes at 1 s, after the
// 0.5 s at which the rows look.
const char* kSkins = R"({"skeleton": {"spine": "4.2.10"},
  "bones": [{"name": "root"}],
  "slots": [{"name": "head", "bone": "root", "attachment": "head"}, {"name": "eyes", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {"eyes": {"eyes": {"width": 2, "height": 1}}}},
            {"name": "goblin", "attachments": {"head": {"head": {"path": "goblin/head", "width": 8, "height": 8}}}}],
  "animations": {"a": {"slots": {"head": {"attachment": [{"time": 1, "name": null}]}}}}})";

// Versions differ in how they write a curve (fractions of the span, or absolute times and values),
// in the names of the keys (angle or value) and in how rotation runs between keys. Each row fixes
// one of these differences.
TEST(SkeletonFormatsTest, EachVersionReadsItsOwnCurvesAndRotationRule) {
  // Worked values, with the arm's setup added. From 0 to 100 with both controls at the start: 100
  // / 8 + 10 = 22.5; at the end: 87.5 + 10 = 97.5. Rotation 10 to 50: 10 + 40 / 8 + 5 = 20. At
  // load scale 2 the x is (12.5 + 10) * 2 = 45 and the y is -40 * 7 / 8 * 2 = -70. For a key of
  // 270 degrees, 3.x goes to -90, half way -45 + 5 = -40, while 4.x goes through 135 + 5 = 140.
  const PoseCase cases[] = {
      {"3.7 curve of four fractions",
       skeleton("3.7.94", R"({"translate": [{"x": 0, "curve": [0.3333333, 0, 0.6666667, 0]}, {"time": 1, "x": 100}]})"),
       1, 0.5f, arm_x, "22.50"},
      {"3.8 curve as a number and c2..c4",
       skeleton(
           "3.8.99",
           R"({"translate": [{"x": 0, "curve": 0.3333333, "c2": 1, "c3": 0.6666667, "c4": 1}, {"time": 1, "x": 100}]})"),
       1, 0.5f, arm_x, "97.50"},
      {"4.x curve in absolute times and values",
       skeleton(
           "4.0.64",
           R"({"rotate": [{"time": 1, "value": 10, "curve": [1.6666667, 10, 2.3333333, 10]}, {"time": 3, "value": 50}]})"),
       1, 2.0f, arm_rotation, "20.00"},
      {"4.x two-value curve of eight numbers, x",
       skeleton("4.1.0", R"({"translate": [{"curve": [0.6666667, 0, 1.3333333, 0, 0.6666667, -40, 1.3333333, -40]},
                                           {"time": 2, "x": 100, "y": -40}]})"),
       2, 1.0f, arm_x, "45.00"},
      {"4.x two-value curve of eight numbers, y",
       skeleton("4.1.0", R"({"translate": [{"curve": [0.6666667, 0, 1.3333333, 0, 0.6666667, -40, 1.3333333, -40]},
                                           {"time": 2, "x": 100, "y": -40}]})"),
       2, 1.0f, arm_y, "-70.00"},
      {"stepped key holds",
       skeleton("4.2.0", R"({"rotate": [{"value": 30, "curve": "stepped"}, {"time": 1, "value": 90}]})"), 1, 0.99f,
       arm_rotation, "35.00"},
      {"stepped key gives way at the next key",
       skeleton("4.2.0", R"({"rotate": [{"value": 30, "curve": "stepped"}, {"time": 1, "value": 90}]})"), 1, 1.0f,
       arm_rotation, "95.00"},
      {"3.x rotation over 180 takes the shorter way",
       skeleton("3.8.99", R"({"rotate": [{"angle": 0}, {"time": 1, "angle": 270}]})"), 1, 0.5f, arm_rotation, "-40.00"},
      {"4.x rotation follows the values", skeleton("4.0.0", R"({"rotate": [{"value": 0}, {"time": 1, "value": 270}]})"),
       1, 0.5f, arm_rotation, "140.00"},
      {"4.x one-value translate y", skeleton("4.1.0", R"({"translatey": [{"value": 0}, {"time": 1, "value": 8}]})"), 1,
       0.25f, arm_y, "2.00"},
      {"shear adds to the setup", skeleton("3.8.99", R"({"shear": [{"x": 10, "y": -20}]})"), 1, 0.5f, arm_shear,
       "10.00 -20.00"},
      {"sequence loops through its frames", kSequence, 1, 0.25f,
       [](const SkeletonData& d, const SkeletonPose& p) { return shown_region(d, p, ""); }, "left-wing03"},
      {"sequence loop wraps", kSequence, 1, 0.95f,
       [](const SkeletonData& d, const SkeletonPose& p) { return shown_region(d, p, ""); }, "left-wing01"},
      {"sequence ping-pong in reverse reaches the first frame", kSequence, 1, 2.85f,
       [](const SkeletonData& d, const SkeletonPose& p) { return shown_region(d, p, ""); }, "left-wing01"},
      {"sequence ping-pong in reverse turns there", kSequence, 1, 2.95f,
       [](const SkeletonData& d, const SkeletonPose& p) { return shown_region(d, p, ""); }, "left-wing02"},
      {"chosen skin supplies the slot's attachment", kSkins, 1, 0.5f,
       [](const SkeletonData& d, const SkeletonPose& p) { return shown_region(d, p, "goblin"); }, "goblin/head"},
      {"default skin alone lacks it", kSkins, 1, 0.5f,
       [](const SkeletonData& d, const SkeletonPose& p) { return shown_region(d, p, ""); }, "(none)"},
      {"default skin still serves other keys", kSkins, 1, 0.5f,
       [](const SkeletonData& d, const SkeletonPose&) {
         // Slot 1 is the eyes, for which the goblin skin has no entry, so a hit here can only come
         // from the fallback to the default skin.
         const RegionAttachment* eyes = d.find_attachment(d.find_skin("goblin"), 1, "eyes");
         return eyes ? eyes->region : "(none)";
       },
       "eyes"},
  };
  // Parsing, the setup pose and the animation run afresh for each row, so no row can inherit pose
  // values from the one before it.
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::shared_ptr<SkeletonData> data = parse_skeleton_json(c.json, c.scale, &error);
    ASSERT_NE(data, nullptr) << error;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(data->warnings.empty()) << data->warnings.front();
    SkeletonPose pose;
    // The setup pose has to come first: keys are added to the setup values, and whatever the
    // animation has no key for keeps them.
    set_to_setup_pose(*data, pose);
    apply_animation(data->animations.at(0), c.time, pose, *data);
    EXPECT_EQ(c.probe(*data, pose), c.expected);
  }
}

// Slots a to d have the indices 0 to 3. Offset 2 moves a from place 0 to place 2 and the unlisted
// slots fill the free places in their old order, giving 1, 2, 0, 3. The key at 1 s lists no
// offsets and so restores the setup order.
TEST(SkeletonFormatsTest, DrawOrderKeysMoveListedSlotsAndKeepTheRest) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({"bones": [{"name": "root"}],
    "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}, {"name": "c", "bone": "root"},
              {"name": "d", "bone": "root"}],
    "animations": {"swap": {"drawOrder": [{"time": 0.5, "offsets": [{"slot": "a", "offset": 2}]}, {"time": 1}]}}})",
                                                           1);
  ASSERT_NE(data, nullptr);
  const AnimationData& swap = data->animations.at(0);
  // No key lies later than the one at 1 s, so that one sets the length, even though it carries
  // only a time.
  EXPECT_FLOAT_EQ(swap.duration, 1);
  // One time before the first key, one between the keys and one exactly on the last key, which
  // already counts at its own time.
  for (auto [time, order] :
       {std::pair{0.2f, std::vector<int>{0, 1, 2, 3}}, std::pair{0.7f, std::vector<int>{1, 2, 0, 3}},
        std::pair{1.0f, std::vector<int>{0, 1, 2, 3}}}) {
    SkeletonPose pose;
    set_to_setup_pose(*data, pose);
    apply_animation(swap, time, pose, *data);
    EXPECT_EQ(pose.draw_order, order) << "at " << time;
  }
}

// The root's x axis is (0, 2): turned to point up and doubled. A child 10 along it has its origin
// at (0, 20) in every mode, because the modes change only which part of the parent's turn and
// scale reaches the child's own axes.
TEST(SkeletonFormatsTest, InheritModesKeepWhatTheParentGives) {
  // The parent turns 90 degrees and doubles its size; each child sits 10
  // along the parent's x axis and points along its own.
  const char* modes[] = {"normal", "onlyTranslation", "noRotationOrReflection", "noScale"};
  struct Expect {
    float origin_x, origin_y;  // the child's origin
    float axis_x, axis_y;      // where the child's x axis points (length = scale)
  };
  // Rows are in the order of modes. The axis is (0, 2) with turn and scale, (1, 0) with neither,
  // (2, 0) with the scale alone and (0, 1) with the turn alone.
  const Expect expected[] = {{0, 20, 0, 2}, {0, 20, 1, 0}, {0, 20, 2, 0}, {0, 20, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(modes[i]);
    std::shared_ptr<SkeletonData> data = parse_skeleton_json(
        std::string(
            R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
          {"name": "child", "parent": "root", "x": 10, "transform": ")") +
            modes[i] + R"("}]})",
        1);
    ASSERT_NE(data, nullptr);
    SkeletonPose pose;
    set_to_setup_pose(*data, pose);
    update_world_transforms(*data, pose);
    // In an Affine, (a, b) is where the x axis points and (tx, ty) is the origin. The comparisons
    // need a tolerance because the cosine of 90 degrees is not exactly zero in floating point.
    const Affine& w = pose.world[1];
    EXPECT_NEAR(w.tx, expected[i].origin_x, 1e-4);
    EXPECT_NEAR(w.ty, expected[i].origin_y, 1e-4);
    EXPECT_NEAR(w.a, expected[i].axis_x, 1e-4);
    EXPECT_NEAR(w.b, expected[i].axis_y, 1e-4);
  }
}

// A mode has no in-between values, so the key at 0.5 s switches at once. At 0.2 s the child still
// has the root's axis (0, 2); at 0.7 s it is back to its own (1, 0).
TEST(SkeletonFormatsTest, InheritKeysChangeTheModeFrom42On) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({"skeleton": {"spine": "4.2.40"},
    "bones": [{"name": "root", "rotation": 90, "scaleX": 2, "scaleY": 2}, {"name": "child", "parent": "root"}],
    "animations": {"a": {"bones": {"child": {"inherit": [{"time": 0.5, "inherit": "onlyTranslation"}]}}}}})",
                                                           1);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->warnings.empty());
  for (auto [time, axis_x, axis_y] : {std::tuple{0.2f, 0.0f, 2.0f}, std::tuple{0.7f, 1.0f, 0.0f}}) {
    SkeletonPose pose;
    set_to_setup_pose(*data, pose);
    apply_animation(data->animations.at(0), time, pose, *data);
    update_world_transforms(*data, pose);
    EXPECT_NEAR(pose.world[1].a, axis_x, 1e-4) << time;
    EXPECT_NEAR(pose.world[1].b, axis_y, 1e-4) << time;
  }
}

// The target is about 14.1 from the origin, within the 20 that both bones span together, so the
// tip can reach it exactly and two mirrored elbow positions exist. The eye uses the one-bone form
// of the constraint, with a mix below 1.
TEST(SkeletonFormatsTest, IkTurnsOneOrTwoBonesToReachTheTarget) {
  // An arm of two 10-long bones from the origin, a target bone at (10, 10):
  // the elbow at (10, 0) bending up, or at (0, 10) bending the other way.
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({"skeleton": {"spine": "4.1.0"},
    "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "length": 10},
              {"name": "lower", "parent": "upper", "x": 10, "length": 10},
              {"name": "target", "parent": "root", "x": 10, "y": 10},
              {"name": "eye", "parent": "root", "x": 30}],
    "ik": [{"name": "arm", "bones": ["upper", "lower"], "target": "target"},
           {"name": "look", "order": 1, "bones": ["eye"], "target": "target", "mix": 0.5}],
    "animations": {"flip": {"ik": {"arm": [{"bendPositive": false}]}}}})",
                                                           1);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->warnings.empty());
  // The tip is 10 along the lower bone, which is bone 2 in file order. The pose is passed in at
  // each call, so the same helper serves before and after the bend is flipped.
  auto tip = [&](const SkeletonPose& pose) { return pose.world[2].apply({10, 0}); };
  SkeletonPose pose;
  set_to_setup_pose(*data, pose);
  update_world_transforms(*data, pose);
  EXPECT_NEAR(tip(pose).x, 10, 1e-3);
  EXPECT_NEAR(tip(pose).y, 10, 1e-3);
  // An elbow check is needed besides the tip, since both bends put the tip on the same point.
  EXPECT_NEAR(pose.world[2].tx, 10, 1e-3);  // the elbow
  EXPECT_NEAR(pose.world[2].ty, 0, 1e-3);
  // The eye at (30, 0) looks at (10, 10) — 153.43 degrees — half way.
  EXPECT_NEAR(std::atan2(pose.world[4].b, pose.world[4].a) * 180 / 3.14159265f, 153.43f / 2, 0.01);
  // The solved angles exist only in the world transforms. Were they written back to the local
  // bones, the next update would start from an already solved arm instead of the animated one.
  EXPECT_FLOAT_EQ(pose.bones[1].rotation, 0);  // the pose keeps the animated values

  // Starts again from the setup, then a key at time 0 sets the bend to negative. The key gives no
  // mix, yet the arm still has to reach the target fully, now with its elbow at (0, 10).
  set_to_setup_pose(*data, pose);
  apply_animation(data->animations.at(0), 0, pose, *data);
  update_world_transforms(*data, pose);
  EXPECT_NEAR(pose.world[2].tx, 0, 1e-3);
  EXPECT_NEAR(pose.world[2].ty, 10, 1e-3);
  EXPECT_NEAR(tip(pose).x, 10, 1e-3);
  EXPECT_NEAR(tip(pose).y, 10, 1e-3);
}

// Bones are r, t, b and c with indices 0 to 3: the root, the target, the constrained bone and its
// child. The child has no constraint itself, so its place shows whether the result is passed on
// down the tree.
TEST(SkeletonFormatsTest, TransformConstraintsMoveBonesTowardsTheTarget) {
  // The target stands at (0, 10), turned 90 degrees and twice as large; the
  // bone at (10, 0) carries a child 5 along it.
  auto skeleton = [](const std::string& version, const std::string& constraint, const std::string& keys) {
    // Hides the outer skeleton() within this test. The constraint text supplies the mixes of the
    // setup, and keys is the list of constraint keys in animation a.
    return R"({"skeleton": {"spine": ")" + version + R"("},
      "bones": [{"name": "root"}, {"name": "t", "parent": "root", "y": 10, "rotation": 90, "scaleX": 2, "scaleY": 2},
                {"name": "b", "parent": "root", "x": 10}, {"name": "c", "parent": "b", "x": 5}],
      "transform": [{"name": "follow", "bones": ["b"], "target": "t", )" +
           constraint + R"(}], "animations": {"a": {"transform": {"follow": [)" + keys + "]}}}}";
  };
  // Both the sine and the cosine of 45 degrees, the turn that results from mixing half of the
  // target's 90 degrees.
  const float h = std::sqrt(0.5f);
  // Without animate, the constraint's own mixes are what is tested and the keys stay unused. First
  // row: turned 45 degrees at scale 2 the x axis is (2h, 2h), and the child 5 along it from (0,
  // 10) is at (10h, 10 + 10h). Second row: x moves fully to 0 because its mix is left out, y stays
  // at 0, and the child is at (5h, 5h).
  struct Case {
    const char* name;
    std::string json;
    bool animate;
    Affine b;    // the bone's world transform
    Vec2 child;  // where its child is
  } cases[] = {
      {"3.8: half the turn, the whole move and scale",
       skeleton("3.8.99", R"("rotateMix": 0.5, "translateMix": 1, "scaleMix": 1, "shearMix": 0)", "{}"),
       false,
       {2 * h, 2 * h, -2 * h, 2 * h, 0, 10},
       {10 * h, 10 + 10 * h}},
      {"4.2: y mix apart from x, the rest off",
       skeleton("4.2.0", R"("mixRotate": 0.5, "mixY": 0, "mixScaleX": 0, "mixShearY": 0)", "{}"),
       false,
       {h, h, -h, h, 0, 0},
       {5 * h, 5 * h}},
      {"4.2: keys turn the mixes off",
       skeleton("4.2.0", R"("mixRotate": 0.5)", R"({"mixRotate": 0, "mixX": 0, "mixScaleX": 0, "mixShearY": 0})"),
       true,
       {1, 0, 0, 1, 10, 0},
       {15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<SkeletonData> data = parse_skeleton_json(c.json, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->warnings.empty());
    SkeletonPose pose;
    set_to_setup_pose(*data, pose);
    // In the row that animates, mixY and mixScaleY are not in the key and follow mixX and
    // mixScaleX to 0. The bone therefore stays at (10, 0) unturned, with its child at 15.
    if (c.animate) apply_animation(data->animations.at(0), 0, pose, *data);
    update_world_transforms(*data, pose);
    const Affine& w = pose.world[2];
    for (auto [actual, expected] : {std::pair{w.a, c.b.a}, std::pair{w.b, c.b.b}, std::pair{w.c, c.b.c},
                                    std::pair{w.d, c.b.d}, std::pair{w.tx, c.b.tx}, std::pair{w.ty, c.b.ty}}) {
      EXPECT_NEAR(actual, expected, 1e-4);
    }
    // The child has to be placed after the constraint has moved its parent; taken from the
    // unconstrained parent it would be at (15, 0) in every row.
    EXPECT_NEAR(pose.world[3].tx, c.child.x, 1e-3);
    EXPECT_NEAR(pose.world[3].ty, c.child.y, 1e-3);
  }
}

// The goblin skin lists only the tip, yet the horns become active too, because a bone cannot be
// placed without its parent. Without a skin both stay out and only the root takes part.
TEST(SkeletonFormatsTest, SkinBonesTakePartOnlyWithTheirSkin) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({"skeleton": {"spine": "4.1.0"},
    "bones": [{"name": "root"}, {"name": "horns", "parent": "root", "skin": true},
              {"name": "tip", "parent": "horns", "skin": true}],
    "skins": [{"name": "default"}, {"name": "goblin", "bones": ["tip"]}]})",
                                                           1);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(active_bones(*data, nullptr), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(active_bones(*data, data->find_skin("goblin")), (std::vector<bool>{true, true, true}));
}

// Slot s has a clipping shape, a bounding box, a broken mesh and a good one; slot t has a second
// clipping shape and a linked mesh. The broken mesh has one uv pair and neither triangles nor
// vertices.
TEST(SkeletonFormatsTest, FeaturesNotDrawnAreNamedOnceEach) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({"skeleton": {"spine": "4.2.10"},
    "bones": [{"name": "root"}, {"name": "a", "parent": "root"}],
    "ik": [{"name": "leg", "bones": ["a"], "target": "root", "stretch": true}],
    "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"}],
    "skins": [{"name": "default", "attachments": {
      "s": {"c1": {"type": "clipping"}, "box": {"type": "boundingbox"}, "bad": {"type": "mesh", "uvs": [0, 0]},
            "m": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 4, 0, 4, 4]}},
      "t": {"c2": {"type": "clipping"}, "link": {"type": "linkedmesh", "parent": "m"}}}}],
    "animations": {"a": {"ik": {"leg": [{"time": 2}]}}}})",
                                                           1);
  ASSERT_NE(data, nullptr);
  // The whole list is compared, so order and count matter as well: two clipping attachments give
  // one line, and the bounding box gives none.
  EXPECT_EQ(data->warnings, (std::vector<std::string>{
                                "IK softness, stretch and compress are not applied", "clipping attachments do not clip",
                                "linked mesh link lacks its parent mesh m and is not drawn",  // m is on another slot
                                "mesh bad of slot s is malformed and not drawn"}));
  EXPECT_FLOAT_EQ(data->animations.at(0).duration, 2);  // keys not applied still make the length
  // A null skin means the default one. The good mesh has to survive its malformed neighbour in the
  // same slot.
  ASSERT_NE(data->find_attachment(nullptr, 0, "m"), nullptr);
  EXPECT_NE(data->find_attachment(nullptr, 0, "m")->mesh, nullptr);
}

// The skins are written here as an object keyed by name instead of a list. The weighted mesh has
// 19 numbers for 3 vertices: each vertex is a bone count followed by bone, x, y and weight for
// each bone, so the first one reads 2, then (0: 0, 4, half) and (1: 2, 0, half).
TEST(SkeletonFormatsTest, MeshesFollowTheirBonesAndTheRegionOnThePage) {
  std::shared_ptr<SkeletonData> data = parse_skeleton_json(R"({"bones": [{"name": "root"},
      {"name": "b", "parent": "root", "x": 10, "rotation": 90}],
    "slots": [{"name": "plain", "bone": "b"}, {"name": "weighted", "bone": "root"}],
    "skins": {"default": {
      "plain": {"p": {"type": "mesh", "uvs": [0.5, 0.5, 0, 0, 1, 0], "triangles": [0, 1, 2],
                      "vertices": [2, 0, 0, 0, 1, 0]}},
      "weighted": {"w": {"type": "mesh", "uvs": [0.5, 0.5, 0, 0, 1, 0], "triangles": [2, 1, 0],
                         "vertices": [2, 0, 0, 4, 0.5, 1, 2, 0, 0.5, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1]}}}}})",
                                                           1);
  ASSERT_NE(data, nullptr);
  SkeletonPose pose;
  set_to_setup_pose(*data, pose);
  // Mesh positions are built from the world transforms, so these have to be up to date before
  // attachment_mesh is called.
  update_world_transforms(*data, pose);
  // A 10 x 6 picture stripped to 8 x 4 (one pixel off every side but the
  // right one) at (10, 20) on a 100 x 100 page.
  AtlasRegion region{"r", 0, 10, 20, 8, 4, false, 10, 6, 1, 1};
  const RegionAttachment* plain = data->find_attachment(nullptr, 0, "p");
  ASSERT_TRUE(plain && plain->mesh);
  // The arguments after the region are the page size, the pose, the slot and the slot's bone. Slot
  // 0 hangs on bone 1, which carries the unweighted vertices.
  AttachmentMesh mesh = attachment_mesh(*plain, region, 100, 100, pose, 0, 1);
  ASSERT_EQ(mesh.positions.size(), 3u);
  EXPECT_NEAR(mesh.positions[0].x, 10, 1e-4);  // (2, 0) on the bone turned upwards at (10, 0)
  EXPECT_NEAR(mesh.positions[0].y, 2, 1e-4);
  // In page pixels the point is (10 + 4, 20 + 2), divided by 100. The uvs of a mesh refer to the
  // unstripped picture, so the stripped border has to be taken off first.
  EXPECT_NEAR(mesh.uvs[0].x, 0.14f, 1e-5);  // the picture's centre (5, 3) is (4, 2) into the stripped area
  EXPECT_NEAR(mesh.uvs[0].y, 0.22f, 1e-5);
  region.rotated = true;
  mesh = attachment_mesh(*plain, region, 100, 100, pose, 0, 1);
  // The distances 4 across and 2 down change places on the page: (10 + 2) / 100 and (20 + 4) /
  // 100.
  EXPECT_NEAR(mesh.uvs[0].x, 0.12f, 1e-5);  // turned a quarter: down the page is across the picture
  EXPECT_NEAR(mesh.uvs[0].y, 0.24f, 1e-5);

  const RegionAttachment* weighted = data->find_attachment(nullptr, 1, "w");
  ASSERT_TRUE(weighted && weighted->mesh && weighted->mesh->weighted);
  // This slot's bone is the root, but weighted vertices name their own bones, so bone 1 still
  // takes part.
  mesh = attachment_mesh(*weighted, region, 100, 100, pose, 1, 0);
  ASSERT_EQ(mesh.positions.size(), 3u);
  // Half of (0, 4) on the root and half of (2, 0) on the turned bone.
  EXPECT_NEAR(mesh.positions[0].x, 5, 1e-4);
  // The root gives half of (0, 4), which is (0, 2), and the turned bone half of (10, 2), which is
  // (5, 1); together they make (5, 3).
  EXPECT_NEAR(mesh.positions[0].y, 3, 1e-4);
  EXPECT_NEAR(mesh.positions[2].x, 10, 1e-4);  // wholly on the turned bone at (0, 0)
  // The triangle indices keep the order of the file, here running backwards.
  EXPECT_EQ(*mesh.triangles, (std::vector<int>{2, 1, 0}));
}

// A deform key lists changes from a given offset in the flat list of vertex coordinates; offset 2
// is the x of the second vertex. The first key has no vertices and stands for the undeformed mesh.
TEST(SkeletonFormatsTest, DeformKeysMoveMeshVertices) {
  const char* mesh_38 = R"({"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                            "vertices": [0, 0, 10, 0, 0, 10]})";
  // One bone per vertex at full weight. The deform offset counts only x and y pairs, not the bone
  // counts, indices and weights between them, so offset 2 again means the second vertex.
  const char* weighted_41 = R"({"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                                "vertices": [1, 0, 0, 0, 1, 1, 0, 10, 0, 1, 1, 0, 0, 10, 1]})";
  // First row: half of (4, 6) added to (10, 0) is (12, 3). Second row: the curve gives a share of
  // 1/8 at the middle, so (0.5, 0.75) is added, and (10.5, 0.75) at load scale 2 is (21, 1.5).
  struct Case {
    const char* name;
    std::string json;
    float scale;
    float x, y;  // the second vertex at 0.5 s
  } cases[] = {
      {"3.8, linear, plain vertices",
       std::string(
           R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
         "attachment": "m"}], "skins": [{"name": "default", "attachments": {"s": {"m": )") +
           mesh_38 + R"(}}}], "animations": {"a": {"deform": {"default": {"s": {"m": [{"time": 0},
         {"time": 1, "offset": 2, "vertices": [4, 6]}]}}}}}})",
       1, 12, 3},
      {"4.1, a curve of the share, weighted vertices, load scale",
       std::string(
           R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
         "attachment": "m"}], "skins": [{"name": "default", "attachments": {"s": {"m": )") +
           weighted_41 + R"(}}}], "animations": {"a": {"attachments": {"default": {"s": {"m": {"deform": [
         {"time": 0, "curve": [0.3333333, 0, 0.6666667, 0]}, {"time": 1, "offset": 2, "vertices": [4, 6]}]}}}}}}})",
       2, 21, 1.5f},
  };
  AtlasRegion region{"m", 0, 0, 0, 8, 8, false, 8, 8, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::shared_ptr<SkeletonData> data = parse_skeleton_json(c.json, c.scale, &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_TRUE(data->warnings.empty());
    SkeletonPose pose;
    set_to_setup_pose(*data, pose);
    // The deformation is kept in the pose, so it has to be applied before attachment_mesh reads
    // it.
    apply_animation(data->animations.at(0), 0.5f, pose, *data);
    update_world_transforms(*data, pose);
    AttachmentMesh mesh = attachment_mesh(*data->find_attachment(nullptr, 0, "m"), region, 8, 8, pose, 0, 0);
    ASSERT_EQ(mesh.positions.size(), 3u);
    EXPECT_NEAR(mesh.positions[1].x, c.x, 1e-3);
    EXPECT_NEAR(mesh.positions[1].y, c.y, 1e-3);
    EXPECT_NEAR(mesh.positions[0].x, 0, 1e-4);  // offsets start at the second vertex
  }
}

// Every refused file: the load call fails and the log holds one message
// naming the file and why.
class RefusalTest : public WidgetTest {
 protected:
  // Both caches are emptied first, because a sheet or skeleton left by an earlier test could
  // answer a load without touching the file. The sink captures this fixture, so it must not
  // outlive it.
  void SetUp() override {
    WidgetTest::SetUp();
    SkeletonAnimation::clear_cache();
    SpriteFrameCache::instance().remove_all();
    previous_ = set_log_sink([this](const std::string& m) { messages_.push_back(m); });
    // Pictures are read by their headers here, as in headless runs, so a
    // page that is no picture is found out.
    Director::instance().set_backend(nullptr);
    // A sound set of skeleton, atlas and page. The refusal cases pair a bad file with a good one
    // from here, so that only the bad one can be the cause.
    write_file("ani/ok.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
      "attachment": "r"}], "skins": {"default": {"s": {"r": {"width": 4, "height": 4}}}}})");
    write_file("ani/ok.atlas", "ok.png\nsize: 8, 8\nr\n  bounds: 0, 0, 4, 4\n");
    // The length is given explicitly because the bytes include zeros, at the first of which a
    // plain C string would end.
    write_file("ani/ok.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0", 29));
  }
  void TearDown() override {
    // The old sink goes back first, so that nothing logged during the clean-up reaches this
    // fixture's list.
    set_log_sink(previous_);
    SpriteFrameCache::instance().remove_all();
    SkeletonAnimation::clear_cache();
    WidgetTest::TearDown();
  }
  // The single message logged since the last call, or why there is not one.
  std::string message() {
    // Swapping empties the log even when the count is wrong, so one failing case does not spill
    // its messages into the next. The text for a wrong count cannot match an expected message,
    // which makes it fail with a readable reason.
    std::vector<std::string> taken;
    taken.swap(messages_);
    return taken.size() == 1 ? taken[0] : std::to_string(taken.size()) + " messages";
  }
  std::vector<std::string> messages_;
  LogSink previous_;
};

TEST_F(RefusalTest, EachFileKindIsRefusedWithOneMessage) {
  // The end shared by well-formed sheets: metadata, then the closing tags of the outer dictionary
  // and the plist. Put straight after the opening tags it makes valid XML whose only lack is the
  // frames.
  const char* sheet_end = "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
  write_file("gfx/broken.plist", "<plist><dict><key>frames</key>");
  write_file("gfx/empty.plist", std::string("<plist><dict>") + sheet_end);
  // The frames dictionary is there but empty, so loading gets as far as the page picture and fails
  // on that.
  write_file("gfx/pvr.plist",
             std::string("<plist><dict><key>frames</key><dict></dict><key>metadata</key><dict>"
                         "<key>textureFileName</key><string>pvr.pvr.gz</string></dict></dict></plist>"));
  write_file("gfx/pvr.pvr.gz", "\x1f\x8b compressed texture");
  // The bplist start makes the loader treat the file as a binary list, so the message speaks of
  // that format and not of XML.
  write_file("gfx/binary.plist", "bplist00 cut short");
  write_file("ani/not.json", "{\"bones\": [");
  // A skeleton given where an atlas belongs; its first line cannot be a page name.
  write_file("ani/json.atlas", R"({"skeleton": {"spine": "4.2"}, "bones": []})");
  write_file("ani/nopage.atlas", "gone.png\nsize: 8, 8\nr\n  bounds: 0, 0, 4, 4\n");

  SpriteFrameCache& sheets = SpriteFrameCache::instance();
  // The load returns whether it succeeded, which lets sprite sheets and skeletons share one loop.
  // The message is the expected start of the log line, naming the file at fault even when two
  // files are passed.
  struct Case {
    std::function<bool()> load;
    std::string message;
  };
  const Case cases[] = {
      {[&] { return sheets.add_sprite_frames_with_file("gfx/missing.plist"); },
       "cannot load sprite sheet gfx/missing.plist: the file is missing"},
      {[&] { return sheets.add_sprite_frames_with_file("gfx/broken.plist"); },
       "cannot load sprite sheet gfx/broken.plist: not valid XML"},
      {[&] { return sheets.add_sprite_frames_with_file("gfx/empty.plist"); },
       "cannot load sprite sheet gfx/empty.plist: it has no frames dictionary"},
      {[&] { return sheets.add_sprite_frames_with_file("gfx/binary.plist"); },
       "cannot load sprite sheet gfx/binary.plist: not a readable binary property list"},
      {[&] { return sheets.add_sprite_frames_with_file("gfx/pvr.plist"); },
       "cannot load sprite sheet gfx/pvr.plist: page gfx/pvr.pvr.gz cannot be loaded"},
      {[&] { return SkeletonAnimation::create_with_json_file("ani/not.json", "ani/ok.atlas") != nullptr; },
       "cannot load skeleton ani/not.json: not a JSON object"},
      {[&] { return SkeletonAnimation::create_with_json_file("ani/ok.json", "ani/json.atlas") != nullptr; },
       "cannot load atlas ani/json.atlas: line 1: expected the file name of a page picture"},
      {[&] { return SkeletonAnimation::create_with_json_file("ani/ok.json", "ani/nopage.atlas") != nullptr; },
       "cannot load atlas ani/nopage.atlas: page "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(c.load());
    // Only the start is compared, as the nopage row ends before the reason for its page. The load
    // has to run first, since message() takes what it has logged.
    EXPECT_EQ(message().substr(0, c.message.size()), c.message);
  }
  // Refused sheets leave no frames behind, not even the one that failed only at its page.
  EXPECT_TRUE(sheets.frame_names().empty());
  // A sound pair loads without a word.
  EXPECT_NE(SkeletonAnimation::create_with_json_file("ani/ok.json", "ani/ok.atlas"), nullptr);
  // Also shows that the refusals before it, which used the same good skeleton and atlas, have not
  // spoiled a later load of the pair.
  EXPECT_EQ(message(), "0 messages");
}

}  // namespace
}  // namespace engine::testing
