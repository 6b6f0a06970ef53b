// The frame loop around the game: the simulated clock, stopping and pausing,
// and the application run loop.
#include <ctime>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/events.h"
#include "engine/headless_backend.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using namespace engine;

// Steps the Director a known number of frames and checks what each frame does to the clock,
// timers, actions, input and drawing, then runs whole applications through run_application. A
// frame is 1/60 s of simulated time, which is why the tests turn durations into exact frame
// counts. The clock and the Director are shared by all tests here, so the fixture puts the real
// clock back before the base teardown; a clock left fixed would carry over into the next test. The
// application tests use a delegate that logs its calls and a backend that feeds events by loop
// iteration.
class FixedClock : public EngineTest {
 protected:
  void TearDown() override {
    clock::set_real();
    EngineTest::TearDown();
  }
};

TEST_F(FixedClock, AdvancesOnlyWithSteppedFrames) {
  clock::set_fixed(1'000'000);
  EXPECT_TRUE(clock::is_fixed());
  EXPECT_EQ(clock::wall_seconds(), 1'000'000);
  EXPECT_EQ(clock::processor_ticks(), 0);
  step(30);
  int64_t sec = 0, usec = 0;
  clock::time_of_day(sec, usec);
  EXPECT_EQ(sec, 1'000'000);
  // 30 frames of 1/60 s make 500,000 microseconds; the tolerance of 1 allows for rounding in the
  // sum.
  EXPECT_NEAR(static_cast<double>(usec), 500'000, 1);
  step(30);
  // This comparison is exact: 60 steps must reach the whole second, so rounding that fell just
  // short would still read 1,000,000.
  EXPECT_EQ(clock::wall_seconds(), 1'000'001);
  EXPECT_NEAR(static_cast<double>(clock::processor_ticks()), CLOCKS_PER_SEC, CLOCKS_PER_SEC / 1000);

  Director::instance().stop_animation();
  // At full speed 120 frames would add two seconds; while stopped they add none.
  step(120);
  EXPECT_EQ(clock::wall_seconds(), 1'000'001);
  Director::instance().start_animation();

  clock::set_real();
  EXPECT_FALSE(clock::is_fixed());
  // The two clocks are read at different moments, so a second may turn over between them.
  EXPECT_NEAR(static_cast<double>(clock::wall_seconds()), static_cast<double>(std::time(nullptr)), 2);
}

using Frames = EngineTest;

TEST_F(Frames, StoppedFramesDoNothingAndPausedFramesStillTakeInput) {
  Node* node = Node::create();
  scene_->add_child(node);
  // 0.1 s is 6 frames, so the node moves 10 units a frame.
  node->run_action(MoveBy::create(0.1f, {60, 0}));
  int touches = 0;
  auto* l = EventListenerTouchOneByOne::create();
  l->on_touch_began = [&](Touch*, Event*) {
    ++touches;
    return false;
  };
  Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(l, scene_);
  InputEvent down;
  down.type = InputEvent::Type::pointer_down;

  Director::instance().stop_animation();
  // Queued while stopped, the event must survive the idle steps: it is not delivered in the next
  // 5, but arrives once frames run again.
  Director::instance().queue_input(down);
  step(5);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(touches, 0);
  Director::instance().start_animation();

  Director::instance().headless_backend().set_drawing(true);
  Director::instance().pause();
  // Paused frames are counted, drawn and given input; only the action stands still.
  step(5);
  EXPECT_EQ(frame(), 5);
  EXPECT_EQ(touches, 1);
  EXPECT_FLOAT_EQ(node->position_x(), 0);
  EXPECT_EQ(Director::instance().headless_backend().frames_drawn(), 5);
  Director::instance().resume();
  // Exactly the move's 6 frames: ending at 60 shows that the 5 paused frames used up none of its
  // time.
  step(6);
  EXPECT_FLOAT_EQ(node->position_x(), 60);
}

TEST_F(Frames, ResetDropsEverything) {
  Node* node = Node::create();
  scene_->add_child(node);
  // This action never finishes by itself, so a count of zero below can only come from the reset.
  node->run_action(RepeatForever::create(RotateBy::create(1, 360)));
  Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(EventListenerKeyboard::create(),
                                                                                       node);
  step(3);
  Director::instance().reset();
  EXPECT_EQ(Director::instance().running_scene(), nullptr);
  EXPECT_EQ(Director::instance().frame_count(), 0);
  EXPECT_EQ(Director::instance().scheduler().number_of_actions(), 0u);
  EXPECT_EQ(Director::instance().event_dispatcher().listener_count(), 0u);
  EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

// A delegate that records its calls and builds a tiny game.
class Recorder : public ApplicationDelegate {
 public:
  bool application_did_finish_launching() override {
    calls.push_back("launch");
    Scene* scene = Scene::create();
    // An interval of 0 ticks on every frame. The callback holds this, so the recorder must outlive
    // the scene.
    scene->schedule([this](float) { ++ticks; }, 0, "tick");
    Director::instance().run_with_scene(scene);
    // The scene is already set to run even when this returns false, which gives the failed-launch
    // test something that could tick.
    return launch_ok;
  }
  void application_did_enter_background() override {
    calls.push_back("background");
    Director::instance().stop_animation();
  }
  void application_will_enter_foreground() override {
    calls.push_back("foreground");
    Director::instance().start_animation();
  }
  void application_screen_size_changed(int w, int h) override {
    calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
  }
  void init_gl_context_attrs() override { calls.push_back("attrs"); }
  void application_will_terminate() override { calls.push_back("terminate"); }

  std::vector<std::string> calls;
  int ticks = 0;
  bool launch_ok = true;
};

// Headless, with scripted events per loop iteration.
class ScriptedBackend : public HeadlessBackend {
 public:
  // The count goes up before the script is searched, so script entries number the loop's
  // iterations from 1.
  void poll_events(std::vector<InputEvent>& out) override {
    ++polls;
    for (const auto& [at, type] : script)
      if (at == polls) {
        InputEvent e;
        e.type = type;
        e.width = 100;
        e.height = 200;
        out.push_back(e);
      }
  }
  std::vector<std::pair<int, InputEvent::Type>> script;
  int polls = 0;
};

TEST(RunApplication, StepsUntilMaxFramesAndCleansUp) {
  Recorder app;
  ScriptedBackend backend;
  backend.script = {
      {2, InputEvent::Type::resize}, {3, InputEvent::Type::background}, {6, InputEvent::Type::foreground}};
  RunOptions options;
  // The limit counts iterations, not frames run: those spent in the background use it up too.
  options.max_frames = 10;
  EXPECT_EQ(run_application(app, &backend, options), 0);
  EXPECT_EQ(backend.polls, 10);
  // An event acts before the frame of its own iteration: background at 3 already loses that frame,
  // foreground at 6 already regains it, so 10 - 3 = 7.
  EXPECT_EQ(app.ticks, 7);  // iterations 3, 4 and 5 were in the background
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"attrs", "launch", "resize 100x200", "background", "foreground", "terminate"}));
  EXPECT_EQ(Director::instance().running_scene(), nullptr);
}

TEST(RunApplication, QuitEndsTheLoop) {
  Recorder app;
  ScriptedBackend backend;
  backend.script = {{4, InputEvent::Type::quit}};
  EXPECT_EQ(run_application(app, &backend, {}), 0);
  // Quit arrives in the fourth poll and ends the loop before that iteration's frame, leaving 3
  // ticks.
  EXPECT_EQ(app.ticks, 3);
}

TEST(RunApplication, FailuresGiveNonZero) {
  Recorder app;
  RunOptions options;
  options.max_frames = 2;
  options.screenshot_path = "/nonexistent/shot.png";
  EXPECT_NE(run_application(app, nullptr, options), 0);  // headless has no pixels to save
  Recorder broken;
  broken.launch_ok = false;
  EXPECT_NE(run_application(broken, nullptr, {}), 0);
  // The scene and its ticking callback exist by now, so zero shows that no frame ran after the
  // failed launch.
  EXPECT_EQ(broken.ticks, 0);
}

// Lazy drawing (the window): after a second in which only endless loops
// ran, a frame is drawn once every kCalmDrawFrames; anything that ends, and
// any input, brings every frame back.
TEST_F(Frames, OnlyDecorationMovingIsDrawnAtTheCalmRate) {
  auto& director = Director::instance();
  HeadlessBackend& backend = director.headless_backend();
  backend.set_drawing(true);
  director.set_lazy_drawing(true);
  Node* glow = Node::create();
  scene_->add_child(glow);
  // Each ScaleTo ends, but the loop around them doesn't, so the whole counts as endless.
  glow->run_action(RepeatForever::create(Sequence::create({ScaleTo::create(0.4f, 1.1f), ScaleTo::create(0.4f, 1)})));
  const int64_t drawn = backend.frames_drawn();
  step(Director::kCalmFrames - 1);
  EXPECT_EQ(backend.frames_drawn() - drawn, Director::kCalmFrames - 1) << "the first second is drawn in full";
  const int64_t calm = backend.frames_drawn();
  // Three full intervals hold exactly three drawn frames, wherever in an interval the count
  // starts.
  step(Director::kCalmDrawFrames * 3);
  EXPECT_EQ(backend.frames_drawn() - calm, 3);

  Node* mover = Node::create();
  scene_->add_child(mover);
  mover->run_action(MoveBy::create(0.5f, {100, 0}));
  const int64_t moving = backend.frames_drawn();
  // The move lasts 30 frames, so it is still running through all 20 counted here.
  step(20);
  EXPECT_EQ(backend.frames_drawn() - moving, 20) << "a move that ends is drawn every frame";

  step(Director::kCalmFrames + Director::kCalmDrawFrames);
  const int64_t before_tap = backend.frames_drawn();
  InputEvent tap;
  tap.type = InputEvent::Type::pointer_down;
  director.queue_input(tap);
  step(1);
  EXPECT_EQ(backend.frames_drawn() - before_tap, 1) << "input is drawn at once";
  director.set_lazy_drawing(false);
  backend.set_drawing(false);
}

// Work asked for at the end of the frame runs once, after every action of
// the frame, however many callbacks asked for it.
TEST_F(Frames, EndOfFrameWorkRunsOnceAfterTheActions) {
  std::vector<std::string> order;
  Node* node = Node::create();
  scene_->add_child(node);
  for (int i = 0; i < 3; ++i) {
    Node* faller = Node::create();
    scene_->add_child(faller);
    // 0.05 s is 3 frames, so all three land in the same frame. Each asks through the same node
    // with a lambda of its own, and still only one regroup may run.
    faller->run_action(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&order, node] {
                                           order.push_back("landed");
                                           node->schedule_at_end_of_frame(
                                               [&order](float) { order.push_back("regroup"); });
                                         })}));
  }
  step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"landed", "landed", "landed", "regroup"}));
  // Five more frames add nothing: the request is used up once it has run.
  step(5);
  EXPECT_EQ(order.size(), 4u);
}

// Quiet frames: none while an action runs or a per-frame timer ticks; a
// one-shot timer is due on exactly the frame stepping would fire it.
TEST_F(Frames, QuietFramesEndOnTheFrameATimerFires) {
  auto& director = Director::instance();
  int fired = 0;
  scene_->schedule_once([&fired](float) { ++fired; }, 0.5f, "later");
  const int64_t start = director.frame_count();
  // 0.5 s is 30 frames. Skipping stops one short, well below the limit of 1000, so that the timer
  // fires in a normal step.
  EXPECT_EQ(director.skip_quiet_frames(1000), 29) << "it fires on the 30th frame";
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
  // Skipped frames count as frames: 29 skipped and 1 stepped.
  EXPECT_EQ(director.frame_count() - start, 30);

  Node* mover = Node::create();
  scene_->add_child(mover);
  mover->run_action(MoveBy::create(1.0f, {10, 0}));
  EXPECT_EQ(director.skip_quiet_frames(100), 0) << "an action runs every frame";
}

}  // namespace
}  // namespace engine_test
