// The SDL backend in a real window: run under a display (xvfb-run in CI).
// Skips when no display can be opened.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/sdl_backend.h"

namespace engine::testing {
namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = SdlBackend::create_window("engine window test", 180, 320, &error);
    if (!backend_) GTEST_SKIP() << "no display: " << error;
  }

  void draw_frame(Color4B colour) {
    backend_->begin_frame(720, 1280);
    Vertex v[4] = {{0, 0, 0, 0, colour.r, colour.g, colour.b, colour.a},
                   {720, 0, 0, 0, colour.r, colour.g, colour.b, colour.a},
                   {720, 640, 0, 0, colour.r, colour.g, colour.b, colour.a},
                   {0, 640, 0, 0, colour.r, colour.g, colour.b, colour.a}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend_->draw_triangles(nullptr, v, 4, indices, 6);
    backend_->end_frame();
  }

  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlWindowTest, ScreenshotOfTheLastFrameIsKeptBeforePresenting) {
  EXPECT_TRUE(backend_->has_window());
  draw_frame({0, 0, 255, 255});
  backend_->request_screenshot_next_frame();
  draw_frame({255, 0, 0, 255});  // the lower half red
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("engine_window_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(backend_->save_screenshot(path.string()));
  SDL_Surface* picture = IMG_Load(path.string().c_str());
  ASSERT_NE(picture, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(picture);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(rgb->w, backend_->output_width());
  auto pixel = [&](int x, int y) { return static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3; };
  const uint8_t* low = pixel(rgb->w / 2, rgb->h * 3 / 4);
  const uint8_t* high = pixel(rgb->w / 2, rgb->h / 4);
  EXPECT_EQ(low[0], 255);
  EXPECT_EQ(low[2], 0);
  EXPECT_EQ(high[0], 0);
  SDL_FreeSurface(rgb);
  std::filesystem::remove(path);
}

TEST_F(SdlWindowTest, TranslatesMouseKeysAndWindowEvents) {
  std::vector<InputEvent> events;
  backend_->poll_events(events);  // whatever the window manager sent at start
  events.clear();

  auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 40;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = 0;  // no button held: not a drag
  push(e);
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = 35;
  e.motion.y = 45;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;  // only the left button is the finger
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  e.key.repeat = 1;  // a held key repeating
  push(e);
  e = {};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_AC_BACK;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_v;  // the desktop host's versus key
  push(e);
  e = {};
  e.type = SDL_QUIT;
  push(e);

  backend_->poll_events(events);
  using T = InputEvent::Type;
  std::vector<T> types;
  for (const InputEvent& event : events) {
    if (event.type != T::resize && event.type != T::background && event.type != T::foreground) {
      types.push_back(event.type);
    }
  }
  ASSERT_EQ(types, (std::vector<T>{T::pointer_down, T::pointer_move, T::key_down, T::key_up, T::key_down, T::quit}));
  EXPECT_FLOAT_EQ(events[0].x, 30);
  EXPECT_FLOAT_EQ(events[0].y, 40);
  std::vector<KeyCode> keys;
  for (const InputEvent& event : events)
    if (event.type == T::key_down || event.type == T::key_up) keys.push_back(event.key);
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::back, KeyCode::back, KeyCode::letter_v}));
}

TEST_F(SdlWindowTest, PacesFramesWithoutBusyLooping) {
  uint64_t start = SDL_GetTicks64();
  for (int i = 0; i < 12; ++i) {
    draw_frame({0, 0, 0, 255});
    backend_->wait_next_frame();
  }
  // Twelve frames at 60 Hz take about 0.2 s; generous bounds, this is about
  // the pacing existing at all, not its precision.
  uint64_t elapsed = SDL_GetTicks64() - start;
  EXPECT_GE(elapsed, 150u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A window of another shape shows the phone's screen unstretched in its
// middle, and a resize or full screen keeps it so.
TEST_F(SdlWindowTest, ThePhoneScreenKeepsItsShapeInAnyWindow) {
  struct Shape {
    int w, h;
  };
  for (Shape shape : {Shape{600, 360}, Shape{240, 600}}) {
    backend_->set_window_size(shape.w, shape.h);
    // The renderer follows the window once the resize event has been seen.
    std::vector<InputEvent> events;
    auto resized = [&] {
      for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::resize && e.width == shape.w) return true;
      return false;
    };
    for (int i = 0; i < 50 && !resized(); ++i) {
      backend_->poll_events(events);
      SDL_Delay(10);
    }
    ASSERT_TRUE(resized());
    // The X server resizes the drawable a moment after the window says so.
    for (int i = 0; i < 3; ++i) {
      SDL_Delay(50);
      backend_->poll_events(events);
      draw_frame({0, 0, 0, 255});
    }
    ASSERT_EQ(backend_->output_width(), shape.w);
    ASSERT_EQ(backend_->output_height(), shape.h);
    backend_->request_screenshot_next_frame();
    draw_frame({255, 0, 0, 255});  // the lower half of the design red
    const Rect drawn = backend_->mapping().screen;
    EXPECT_NEAR(drawn.width / drawn.height, 720.0f / 1280.0f, 0.01f) << shape.w << "x" << shape.h;
    EXPECT_NEAR(drawn.x + drawn.width / 2, shape.w / 2.0f, 1.0f);
    EXPECT_NEAR(drawn.y + drawn.height / 2, shape.h / 2.0f, 1.0f);
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("engine_shape_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend_->save_screenshot(path.string()));
    SDL_Surface* picture = IMG_Load(path.string().c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(picture);
    auto red = [&](int x, int y) { return (static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3)[0]; };
    const int inside_x = static_cast<int>(drawn.x + drawn.width / 2);
    const int low_y = static_cast<int>(drawn.y + drawn.height * 0.75f);
    EXPECT_EQ(red(inside_x, low_y), 255) << "the design's lower half inside the screen";
    if (drawn.x >= 2) EXPECT_NE(red(static_cast<int>(drawn.x) / 2, low_y), 255) << "the bar beside it is backdrop";
    if (drawn.y >= 2) EXPECT_NE(red(inside_x, static_cast<int>(drawn.y + drawn.height) + 1), 255) << "below it too";
    SDL_FreeSurface(rgb);
    std::filesystem::remove(path);
  }
  backend_->set_fullscreen(true);
  EXPECT_TRUE(backend_->is_fullscreen());
  backend_->set_fullscreen(false);
  EXPECT_FALSE(backend_->is_fullscreen());
}

}  // namespace
}  // namespace engine::testing
