/*
 * Checks which part of a picture a progress timer draws, as a bar and as a radial sweep, and how
 * progress actions move its percentage. Each drawing test sets the timer up, runs one frame, picks
 * the timer's draw call out of those recorded, and reduces its vertices to their outer bounds. The
 * bounds are compared rather than single vertices, so the tests don't depend on how the shape is
 * split into triangles.
 */
#include "engine/progress_timer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "widget_fixture.h"

namespace engine::testing {
namespace {

struct Extent {
  float left, right, bottom, top;
  float u_left, u_right;
};

Extent extent_of(const std::vector<Vertex>& vertices) {
  // Starts inside out so that the first vertex replaces every bound. With no vertices it stays
  // that way, left far greater than right.
  Extent e{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
  for (const Vertex& v : vertices) {
    e.left = std::min(e.left, v.x);
    e.right = std::max(e.right, v.x);
    e.bottom = std::min(e.bottom, v.y);
    e.top = std::max(e.top, v.y);
    e.u_left = std::min(e.u_left, v.u);
    e.u_right = std::max(e.u_right, v.u);
  }
  return e;
}

// A 200 x 20 bar picture, its timer's lower-left corner at (100, 50).
class ProgressTimerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    add_picture("bar.png", {200, 20});
    scene_ = start_scene();
    timer_ = ProgressTimer::create(Sprite::create("bar.png"));
    timer_->set_type(ProgressTimerType::bar);
    // With this anchor the picture covers x 100 to 300 and y 50 to 70, the frame of all expected
    // numbers below.
    timer_->set_anchor_point({0, 0});
    timer_->set_position(100, 50);
    scene_->add_child(timer_);
  }

  // The drawn triangles of the next frame (empty when nothing was drawn).
  std::vector<Vertex> drawn() {
    step();
    for (const auto& call : backend_.frame_draw_calls()) {
      // An untextured call has a null texture, so that is tested before its source. The match is
      // by file name, and the vertices are returned as a copy that outlives the next frame.
      if (call.texture && call.texture->source().find("bar.png") != std::string::npos) return call.vertices;
    }
    return {};
  }

  Scene* scene_ = nullptr;
  ProgressTimer* timer_ = nullptr;
};

TEST_F(ProgressTimerTest, BarShowsThePercentageOfTheQuad) {
  struct Case {
    Vec2 midpoint;
    bool reverse;
    float percentage;
    float left, right;  // drawn x range
  };
  // A quarter of the 200 wide bar is 50, so 25% from the left covers 100 to 150. From the middle,
  // 50% is 100 wide around x 200, which gives 150 to 250.
  const Case cases[] = {
      {{0, 0.5f}, false, 25, 100, 150},                                      // grows from the left
      {{0, 0.5f}, false, 100, 100, 300},                                     // whole
      {{1, 0.5f}, false, 25, 250, 300},                                      // grows from the right
      {{0.5f, 0.5f}, false, 50, 150, 250}, {{0, 0.5f}, true, 25, 250, 300},  // reversed: from the other end
      {{0, 0.5f}, false, 150, 100, 300},                                     // clamped to 100
  };
  // Only the width follows the percentage; the height has rate 0.
  timer_->set_bar_change_rate({1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.percentage) + "% from " + std::to_string(c.midpoint.x));
    // All three settings are set every time, since the same timer runs through all the cases.
    timer_->set_midpoint(c.midpoint);
    timer_->set_reverse_direction(c.reverse);
    timer_->set_percentage(c.percentage);
    Extent e = extent_of(drawn());
    EXPECT_FLOAT_EQ(e.left, c.left);
    EXPECT_FLOAT_EQ(e.right, c.right);
    EXPECT_FLOAT_EQ(e.bottom, 50);  // the rate 0 axis stays whole
    EXPECT_FLOAT_EQ(e.top, 70);
    // Texture coordinates are cut with the quad.
    EXPECT_NEAR(e.u_left, (c.left - 100) / 200, 1e-6);
    EXPECT_NEAR(e.u_right, (c.right - 100) / 200, 1e-6);
  }
  timer_->set_percentage(0);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromStraightUp) {
  timer_->set_type(ProgressTimerType::radial);
  // The centre of the sweep is the middle of the picture, (200, 60).
  timer_->set_midpoint({0.5f, 0.5f});
  timer_->set_percentage(25);
  Extent quarter = extent_of(drawn());
  // A quarter turn from 12 o'clock to 3 o'clock: the upper-right quadrant.
  EXPECT_FLOAT_EQ(quarter.left, 200);
  EXPECT_FLOAT_EQ(quarter.right, 300);
  EXPECT_FLOAT_EQ(quarter.bottom, 60);
  EXPECT_FLOAT_EQ(quarter.top, 70);
  // The percentage stays at 25; the sweep now runs the other way, into the upper-left quadrant.
  timer_->set_reverse_direction(true);
  Extent back = extent_of(drawn());
  EXPECT_FLOAT_EQ(back.left, 100);
  EXPECT_FLOAT_EQ(back.right, 200);
  // 60% is 216 degrees, past straight down at 180, so the shape reaches the left and the bottom
  // edge.
  timer_->set_percentage(60);
  Extent most = extent_of(drawn());
  EXPECT_FLOAT_EQ(most.left, 100);
  EXPECT_FLOAT_EQ(most.bottom, 50);
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage) {
  timer_->set_percentage(20);
  timer_->run_action(ProgressTo::create(0.5f, 80));
  // 15 of the 30 frames that half a second takes, so the value is halfway from 20 to 80.
  step(15);
  EXPECT_NEAR(timer_->percentage(), 50, 0.01);
  step(15);
  EXPECT_FLOAT_EQ(timer_->percentage(), 80);
  // Starts from its own 100, not from the 80 the timer is at.
  timer_->run_action(ProgressFromTo::create(0.25f, 100, 0));
  step(1);
  // The action takes 15 frames, so the first one leaves about 100 - 100 / 15 = 93.3.
  EXPECT_LT(timer_->percentage(), 100);
  EXPECT_GT(timer_->percentage(), 90);
  // More frames than needed, to show that the value stops at exactly 0.
  step(20);
  EXPECT_FLOAT_EQ(timer_->percentage(), 0);
}

}  // namespace
}  // namespace engine::testing
