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

// Checks how simulated time, input, actions and drawing follow the Director's frames, first with
// frames stepped by hand and then with run_application driving them. The Director and the clock
// are shared by the whole process, so FixedClock goes back to real time before the base teardown;
// otherwise later tests would read simulated time. In the run-loop tests ScriptedBackend supplies
// window events by poll number, run_application passes them on as calls to Recorder, and Recorder
// stops or starts the animation and counts the ticks of its scene.
class FixedClock : public EngineTest {
 protected:
  void TearDown() override {
    clock::set_real();
    EngineTest::TearDown();
  }
};

// A stepped frame adds 1/60 s: 30 steps give 500,000 microseconds and 60 carry into the next
// second. The tolerances absorb rounding. The 120 stopped steps would be worth two seconds, so an
// unchanged second shows that they add no time.
TEST_F(FixedClock, AdvancesOnlyWithSteppedFrames) {
  clock::set_fixed(1'000'000);
  EXPECT_TRUE(clock::is_fixed());
  EXPECT_EQ(clock::wall_seconds(), 1'000'000);
  EXPECT_EQ(clock::processor_ticks(), 0);
  step(30);
  int64_t sec = 0, usec = 0;
  clock::time_of_day(sec, usec);
  EXPECT_EQ(sec, 1'000'000);
  EXPECT_NEAR(static_cast<double>(usec), 500'000, 1);
  step(30);
  EXPECT_EQ(clock::wall_seconds(), 1'000'001);
  EXPECT_NEAR(static_cast<double>(clock::processor_ticks()), CLOCKS_PER_SEC, CLOCKS_PER_SEC / 1000);

  Director::instance().stop_animation();
  step(120);
  EXPECT_EQ(clock::wall_seconds(), 1'000'001);
  Director::instance().start_animation();

  clock::set_real();
  EXPECT_FALSE(clock::is_fixed());
  EXPECT_NEAR(static_cast<double>(clock::wall_seconds()), static_cast<double>(std::time(nullptr)), 2);
}

using Frames = EngineTest;

TEST_F(Frames, StoppedFramesDoNothingAndPausedFramesStillTakeInput) {
  Node* node = Node::create();
  scene_->add_child(node);
  // 0.1 s is six frames, which is why the node is still at 0 after five paused frames and at 60
  // after six resumed ones.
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
  // Queued once, while stopped. The press is held rather than dropped, and arrives in the paused
  // frames below, giving exactly one touch.
  Director::instance().queue_input(down);
  step(5);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(touches, 0);
  Director::instance().start_animation();

  Director::instance().headless_backend().set_drawing(true);
  Director::instance().pause();
  step(5);
  EXPECT_EQ(frame(), 5);
  EXPECT_EQ(touches, 1);
  EXPECT_FLOAT_EQ(node->position_x(), 0);
  EXPECT_EQ(Director::instance().headless_backend().frames_drawn(), 5);
  Director::instance().resume();
  step(6);
  EXPECT_FLOAT_EQ(node->position_x(), 60);
}

TEST_F(Frames, ResetDropsEverything) {
  Node* node = Node::create();
  scene_->add_child(node);
  // An endless action never finishes by itself, so the action count of 0 below can only come from
  // the reset.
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
    // Interval 0 means one tick per running frame. The callback holds a pointer to this recorder,
    // which therefore has to outlive the scene.
    scene->schedule([this](float) { ++ticks; }, 0, "tick");
    Director::instance().run_with_scene(scene);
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
  void poll_events(std::vector<InputEvent>& out) override {
    // Counted before the comparison, so script positions start at 1. Entries that share a position
    // are delivered in script order.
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

// An event takes effect in the iteration that polls it: background at 3 already costs that tick,
// and foreground at 6 gives one again, so 10 - 3 = 7. The frame limit counts background iterations
// too, hence 10 polls.
TEST(RunApplication, StepsUntilMaxFramesAndCleansUp) {
  Recorder app;
  ScriptedBackend backend;
  backend.script = {
      {2, InputEvent::Type::resize}, {3, InputEvent::Type::background}, {6, InputEvent::Type::foreground}};
  RunOptions options;
  options.max_frames = 10;
  EXPECT_EQ(run_application(app, &backend, options), 0);
  EXPECT_EQ(backend.polls, 10);
  EXPECT_EQ(app.ticks, 7);  // iterations 3, 4 and 5 were in the background
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"attrs", "launch", "resize 100x200", "background", "foreground", "terminate"}));
  EXPECT_EQ(Director::instance().running_scene(), nullptr);
}

// Quit arrives with the fourth poll and ends the loop before that iteration's frame, leaving three
// ticks and a result of 0.
TEST(RunApplication, QuitEndsTheLoop) {
  Recorder app;
  ScriptedBackend backend;
  backend.script = {{4, InputEvent::Type::quit}};
  EXPECT_EQ(run_application(app, &backend, {}), 0);
  EXPECT_EQ(app.ticks, 3);
}

TEST(RunApplication, FailuresGiveNonZero) {
  Recorder app;
  RunOptions options;
  options.max_frames = 2;
  options.screenshot_path = "/nonexistent/shot.png";
  EXPECT_NE(run_application(app, nullptr, options), 0);  // headless has no pixels to save
  Recorder broken;
  // The launch still builds and runs its scene before returning false, so zero ticks shows that
  // the loop was never entered.
  broken.launch_ok = false;
  EXPECT_NE(run_application(broken, nullptr, {}), 0);
  EXPECT_EQ(broken.ticks, 0);
}

}  // namespace
}  // namespace engine_test
