// When actions and timers fire, frame by frame, at the fixed 1/60 s step.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// (label, frame number counting from 1) of every callback, in call order.
using Log = std::vector<std::pair<std::string, int64_t>>;

// The frame count goes up after a frame's callbacks have run, so one firing in the first step sees
// 0 and logs 1. The log is held by reference and must outlive the action; the label is copied.
CallFunc* note(Log& log, const std::string& label) {
  return CallFunc::create([&log, label] { log.emplace_back(label, Director::instance().frame_count() + 1); });
}

// The case holds a function that builds the action, not the action itself, since the cases are
// made before any test has its log or its scene.
struct TimingCase {
  const char* name;
  std::function<Action*(Log&)> make;
  Log expected;  // within the first 60 frames
};

class ActionTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, FiresOnTheExpectedFrames) {
  Log log;
  Node* node = Node::create();
  scene_->add_child(node);
  node->run_action(GetParam().make(log));
  step(60);
  // The whole log is compared, so a callback that fires twice, late or out of order fails the case
  // just as a missing one does.
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ActionTiming,
    ::testing::Values(
        TimingCase{"DelayEndsOnItsLastFrame",
                   [](Log& l) {
                     // 0.5 s is 30 frames, and the callback runs in the frame the delay ends in,
                     // not the one after.
                     return Sequence::create({DelayTime::create(0.5f), note(l, "x")});
                   },
                   {{"x", 30}}},
        TimingCase{"StepLongerThanSequenceFiresAllOnceInOrder",
                   [](Log& l) {
                     // The two timed parts add up to 0.008 s, less than the 0.0167 s of one frame,
                     // so all five parts fit into frame 1.
                     return Sequence::create({note(l, "a"), DelayTime::create(0.004f), note(l, "b"),
                                              MoveBy::create(0.004f, {5, 0}), note(l, "c")});
                   },
                   {{"a", 1}, {"b", 1}, {"c", 1}}},
        TimingCase{"LeftOverTimeCarriesIntoTheNextPart",
                   // Without carrying, the second delay would start counting on frame 3 and end on frame 4.
                   [](Log& l) {
                     // The first delay ends at 0.025 s, inside frame 2, which reaches 0.0333 s.
                     // The 0.0083 s left over goes to the second delay, which then ends at 0.05 s,
                     // exactly frame 3.
                     return Sequence::create(
                         {DelayTime::create(0.025f), note(l, "a"), DelayTime::create(0.025f), note(l, "b")});
                   },
                   {{"a", 2}, {"b", 3}}},
        TimingCase{"ZeroDurationPartCompletesAtOnce",
                   [](Log& l) {
                     // A part without length must still count as finished, with no division by its
                     // duration, so that the callback after it runs in the same frame.
                     return Sequence::create({MoveBy::create(0, {1, 1}), note(l, "a")});
                   },
                   {{"a", 1}}},
        TimingCase{"NestedSequencesKeepOrder",
                   [](Log& l) {
                     // The inner sequence ends on frame 6 with "b", and the outer one moves on to
                     // "c" within that same frame.
                     return Sequence::create(
                         {Sequence::create({note(l, "a"), DelayTime::create(0.1f), note(l, "b")}), note(l, "c")});
                   },
                   {{"a", 1}, {"b", 6}, {"c", 6}}},
        TimingCase{"SpawnLastsAsLongAsItsLongestPart",
                   [](Log& l) {
                     // The callback inside the spawn doesn't wait for the delays beside it. What
                     // follows waits for the longer delay, 0.2 s or 12 frames.
                     return Sequence::create(
                         {Spawn::create({DelayTime::create(0.1f), DelayTime::create(0.2f), note(l, "in")}),
                          note(l, "after")});
                   },
                   {{"in", 1}, {"after", 12}}},
        TimingCase{"SpawnOfManyPartsRunsEachPartOnce",
                   // Past the first 64 parts the spawn keeps what has finished apart from the rest.
                   [](Log& l) {
                     // The delay keeps the spawn running for 6 frames. With the 70 callbacks that
                     // makes 71 parts, so a finished callback that was forgotten past the 64th
                     // would fire again on frame 2.
                     std::vector<FiniteTimeAction*> parts{DelayTime::create(0.1f)};
                     for (int i = 0; i < 70; ++i) parts.push_back(note(l, std::to_string(i)));
                     return Sequence::create({Spawn::create(parts), note(l, "after")});
                   },
                   [] {
                     Log expected;
                     for (int i = 0; i < 70; ++i) expected.emplace_back(std::to_string(i), 1);
                     expected.emplace_back("after", 6);
                     return expected;
                   }()},
        TimingCase{"RepeatRunsExactlyNTimes",
                   [](Log& l) {
                     // Each round takes 6 frames. The test runs on to frame 60, so a fourth round,
                     // due on frame 24, would show up in the log.
                     return Repeat::create(Sequence::create({DelayTime::create(0.1f), note(l, "r")}), 3);
                   },
                   {{"r", 6}, {"r", 12}, {"r", 18}}},
        TimingCase{"RepeatOfAnInstantRunsNTimesInOneFrame",
                   [](Log& l) { return Repeat::create(note(l, "r"), 3); },
                   {{"r", 1}, {"r", 1}, {"r", 1}}},
        TimingCase{
            "RepeatCarriesTimeBetweenRounds",
            // Rounds of 1.5 frames end on frames 2, 3, 5, 6; restarting on frame boundaries would give 2, 4, 6, 8.
            [](Log& l) {
              return Repeat::create(Sequence::create({DelayTime::create(0.025f), note(l, "r")}), 4);
            },
            {{"r", 2}, {"r", 3}, {"r", 5}, {"r", 6}}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

using ActionRules = EngineTest;

TEST_F(ActionRules, RepeatForeverDoesNotLoseTime) {
  Log log;
  Node* node = Node::create();
  scene_->add_child(node);
  node->run_action(RepeatForever::create(Sequence::create({DelayTime::create(0.025f), note(log, "t")})));
  step(60);
  // One second holds exactly 40 rounds of 0.025 s.
  ASSERT_EQ(log.size(), 40u);
  EXPECT_EQ(log[0].second, 2);
  EXPECT_EQ(log[1].second, 3);
  EXPECT_EQ(log[2].second, 5);
  // The 40th round falls due exactly at the end of frame 60, so a small loss in each round would
  // push it out of the test and leave 39.
  EXPECT_EQ(log.back().second, 60);
  EXPECT_EQ(node->number_of_running_actions(), 1u);
}

TEST_F(ActionRules, LeftOverTimeReachesAnIntervalPartWithinTheFrame) {
  Node* node = Node::create();
  scene_->add_child(node);
  node->run_action(Sequence::create({DelayTime::create(0.025f), MoveBy::create(0.05f, {60, 0})}));
  step(2);  // 1/30 s: the move has had 1/120 s of its 0.05 s
  // After 2 frames 0.0333 s have passed and the delay took 0.025 s of it. The remaining 0.0083 s
  // is a sixth of the move, and a sixth of 60 is 10.
  EXPECT_NEAR(node->position_x(), 10, 0.01);
  // Both parts together last 0.075 s, or 4.5 frames, so the move reaches its end during the fifth.
  step(3);
  EXPECT_FLOAT_EQ(node->position_x(), 60);
  EXPECT_EQ(node->number_of_running_actions(), 0u);
}

TEST_F(ActionRules, ZeroDurationActionCompletesInItsFirstFrame) {
  Node* node = Node::create();
  scene_->add_child(node);
  node->run_action(MoveTo::create(0, {30, 40}));
  node->run_action(FadeTo::create(0, 10));
  step();
  EXPECT_EQ(node->position(), Vec2(30, 40));
  EXPECT_EQ(node->opacity(), 10);
  EXPECT_EQ(node->number_of_running_actions(), 0u);
}

TEST_F(ActionRules, IntervalActionsEndExactlyOnTheirTargets) {
  Node* node = Node::create();
  scene_->add_child(node);
  node->set_position(10, 10);
  // From 350 to 10 degrees there are two ways, +20 or -340. The short one passes 360, and the
  // result is left at 370 instead of being wrapped to 10.
  node->set_rotation(350);
  node->run_action(Spawn::create({MoveTo::create(0.35f, {100, -20}), ScaleBy::create(0.35f, 3),
                                  RotateTo::create(0.35f, 10), TintTo::create(0.35f, 10, 20, 30)}));
  // 20 frames are 0.333 s, just short of the 0.35 s, so the targets must not be reached yet. The
  // last frame then has to set them exactly, without rounding left over.
  step(20);
  EXPECT_NE(node->position(), Vec2(100, -20));
  step(1);  // 0.35 s is 21 frames
  EXPECT_EQ(node->position(), Vec2(100, -20));
  EXPECT_FLOAT_EQ(node->scale(), 3);
  EXPECT_FLOAT_EQ(node->rotation(), 370);  // the short way: +20 degrees
  EXPECT_EQ(node->color(), (Color3B{10, 20, 30}));
  EXPECT_EQ(node->number_of_running_actions(), 0u);
}

TEST_F(ActionRules, BezierToUsesAbsoluteControlPoints) {
  Node* node = Node::create();
  scene_->add_child(node);
  node->set_position(10, 10);
  // The points are the two controls and then the end. Taken relative to the start, the path would
  // end at (100, 20) instead of (90, 10).
  node->run_action(BezierTo::create(0.1f, {{10, 90}, {90, 90}, {90, 10}}));
  // For x that is (10 + 30 + 270 + 90) / 8 = 50, and for y (10 + 270 + 270 + 10) / 8 = 70.
  step(3);  // halfway: (p0 + 3 c1 + 3 c2 + end) / 8
  EXPECT_NEAR(node->position_x(), 50, 1e-3);
  EXPECT_NEAR(node->position_y(), 70, 1e-3);
  step(3);
  EXPECT_EQ(node->position(), Vec2(90, 10));
}

TEST_F(ActionRules, WorkStartedByACallbackCountsFromTheEndOfItsFrame) {
  Log log;
  Node* a = Node::create();
  Node* b = Node::create();
  scene_->add_child(a);
  scene_->add_child(b);
  // The callback runs on frame 6. An instant action it starts still fires in that frame, but the
  // 0.1 s ones get none of frame 6's time and end 6 frames later, on 12.
  a->run_action(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                    b->run_action(note(log, "instant"));
                                    b->run_action(Sequence::create({DelayTime::create(0.1f), note(log, "later")}));
                                    b->schedule_once([&](float) { log.emplace_back("timer", frame() + 1); }, 0.1f, "k");
                                  })}));
  step(20);
  // The timer comes before the action on frame 12 although it was set up after it, because a frame
  // runs its timers first.
  EXPECT_EQ(log, (Log{{"instant", 6}, {"timer", 12}, {"later", 12}}));
}

TEST_F(ActionRules, EasedActionStillEndsOnTarget) {
  Node* node = Node::create();
  scene_->add_child(node);
  node->run_action(EaseBackOut::create(MoveBy::create(0.1f, {100, 0})));
  step(3);
  // Without easing, 3 of 6 frames would give exactly 50.
  float halfway = node->position_x();
  EXPECT_GT(halfway, 50);  // back-out runs ahead, then overshoots
  step(3);
  EXPECT_FLOAT_EQ(node->position_x(), 100);
}

TEST_F(ActionRules, StepsRunTimersThenActionsEachInRegistrationOrder) {
  Log log;
  Node* a = Node::create();
  Node* b = Node::create();
  scene_->add_child(a);
  scene_->add_child(b);
  // b is registered before a, the reverse of their order in the scene, so the log shows which of
  // the two orders counts. A round without length must also end after one pass per frame, or this
  // would never return.
  b->run_action(RepeatForever::create(Sequence::create({DelayTime::create(0), note(log, "b.action")})));
  a->run_action(RepeatForever::create(Sequence::create({DelayTime::create(0), note(log, "a.action")})));
  b->schedule([&](float) { log.emplace_back("b.timer", 0); }, 0, "t");
  a->schedule([&](float) { log.emplace_back("a.timer", 0); }, 0, "t");
  step();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].first, "b.timer");
  EXPECT_EQ(log[1].first, "a.timer");
  EXPECT_EQ(log[2].first, "b.action");
  EXPECT_EQ(log[3].first, "a.action");
}

TEST_F(ActionRules, ClonesRunIndependently) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene_->add_child(a);
  scene_->add_child(b);
  auto* move = MoveBy::create(0.1f, {10, 0});
  a->run_action(move);
  step(3);
  // The clone is taken when the original is half done. It has to start from the beginning: 3
  // frames bring it to 5, while a copy of the progress would bring it to 10.
  b->run_action(move->clone());
  step(3);
  EXPECT_FLOAT_EQ(a->position_x(), 10);
  EXPECT_FLOAT_EQ(b->position_x(), 5);
}

TEST_F(ActionRules, PausedNodeAndPausedDirectorFreezeTime) {
  Node* node = Node::create();
  scene_->add_child(node);
  // The move covers 10 per frame for 6 frames, so each check below tells how many frames have
  // counted.
  node->run_action(MoveBy::create(0.1f, {60, 0}));
  step(1);
  node->pause();
  step(10);
  EXPECT_FLOAT_EQ(node->position_x(), 10);
  node->resume();
  Director::instance().pause();
  step(10);
  EXPECT_FLOAT_EQ(node->position_x(), 10);
  Director::instance().resume();
  // One frame was used before the two pauses, so exactly five remain. The 20 frames stepped
  // meanwhile must not shorten the move.
  step(5);
  EXPECT_FLOAT_EQ(node->position_x(), 60);
}

TEST_F(ActionRules, AnimateShowsEachFrameForItsDelayAndCanRestore) {
  auto texture = std::make_shared<Texture>(64, 64, "page");
  std::vector<SpriteFrame*> frames;
  // The frames sit at x 0, 16 and 32 of the page, so the x of the shown rectangle tells which one
  // is up.
  for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create_with_texture(texture, Rect(i * 16.0f, 0, 16, 16)));
  // The original also sits at x 0, so the loop below recognises it by its pointer and notes it as
  // -1.
  SpriteFrame* original = SpriteFrame::create_with_texture(texture, Rect(0, 32, 16, 16));
  Sprite* sprite = Sprite::create_with_sprite_frame(original);
  scene_->add_child(sprite);
  Animation* animation = Animation::create(frames, 0.05f, 2);  // 3 frames per loop, 3 steps each
  animation->set_restore_original_frame(true);
  sprite->run_action(Animate::create(animation));
  std::vector<float> shown;
  for (int i = 0; i < 18; ++i) {
    // Each sample is taken after its step. The third step already reaches 0.05 s and shows the
    // second frame, which is why the first appears in two samples at the start but three in the
    // second loop.
    step();
    shown.push_back(sprite->sprite_frame() == original ? -1 : sprite->texture_rect().x);
  }
  // Frame i shows from i * 0.05 s on, so the very first one is up before the first step.
  std::vector<float> expected = {0, 0, 16, 16, 16, 32, 32, 32, 0, 0, 0, 16, 16, 16, 32, 32, 32, -1};
  EXPECT_EQ(shown, expected);
}

// --- timers -------------------------------------------------------------------------

struct TimerCase {
  float delay;
  int64_t frame;
};

class OneShotTimer : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(OneShotTimer, FiresOnceOnTheFrameItFallsDue) {
  Node* node = Node::create();
  scene_->add_child(node);
  std::vector<int64_t> fired;
  node->schedule_once([&](float) { fired.push_back(frame() + 1); }, GetParam().delay, "once");
  EXPECT_TRUE(node->is_scheduled("once"));
  // The longest delay ends on frame 60; the frames up to 90 would show a timer that fires again.
  step(90);
  EXPECT_EQ(fired, std::vector<int64_t>{GetParam().frame});
  EXPECT_FALSE(node->is_scheduled("once"));
}

INSTANTIATE_TEST_SUITE_P(Delays, OneShotTimer,
                         ::testing::Values(TimerCase{0, 1}, TimerCase{1.0f / 60, 1}, TimerCase{0.5f, 30},
                                           TimerCase{0.51f, 31}, TimerCase{1.0f, 60}));

TEST_F(EngineTest, RepeatingTimerAndUpdateRunEveryInterval) {
  struct Counter : Node {
    int updates = 0;
    float last_dt = 0;
    void update(float dt) override {
      ++updates;
      last_dt = dt;
    }
  };
  auto* counter = new Counter;
  counter->autorelease();
  scene_->add_child(counter);
  counter->schedule_update();
  std::vector<int64_t> ticks;
  counter->schedule([&](float) { ticks.push_back(frame() + 1); }, 0.1f, "tick");
  // One frame past the third tick, so the updates, one per frame, and the ticks, one in six, end
  // on different numbers.
  step(19);
  EXPECT_EQ(counter->updates, 19);
  EXPECT_FLOAT_EQ(counter->last_dt, Director::kFrameSeconds);
  EXPECT_EQ(ticks, (std::vector<int64_t>{6, 12, 18}));
  counter->unschedule("tick");
  counter->unschedule_update();
  // Ten more frames would have brought a tick on frame 24 and raised the updates to 29 if either
  // were still registered.
  step(10);
  EXPECT_EQ(counter->updates, 19);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(EngineTest, TimerMayRescheduleItsOwnKey) {
  Node* node = Node::create();
  scene_->add_child(node);
  std::vector<int64_t> fired;
  // The function has a name so that it can pass itself on again. It refers to itself and to the
  // list by reference, so both must live as long as the timer can fire.
  std::function<void(float)> again = [&](float) {
    fired.push_back(frame() + 1);
    // The key is reused while its own timer is firing. Clearing the finished timer afterwards must
    // not take the new one with it, or the log would stop at frame 6.
    if (fired.size() < 3) node->schedule_once(again, 0.1f, "k");
  };
  node->schedule_once(again, 0.1f, "k");
  // 30 frames leave room for a fourth firing on frame 24, which the size check in the callback has
  // to prevent.
  step(30);
  EXPECT_EQ(fired, (std::vector<int64_t>{6, 12, 18}));
}

}  // namespace
}  // namespace engine_test
