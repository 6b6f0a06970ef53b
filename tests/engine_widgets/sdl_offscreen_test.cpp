// The SDL backend drawing into an off-screen surface: needs no display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/output_mapping.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/window_size.h"

namespace engine::testing {
namespace {

struct Pixel {
  int r, g, b;
};

// Reads a saved PNG back; the pixel at (x, y) from the top-left.
class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(IMG_Load(path.c_str())) {
    if (surface_) {
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(surface_);
      surface_ = rgb;
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Pixel at(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_;
};

std::filesystem::path scratch(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("engine_sdl_" + std::to_string(::getpid()) + "_" + name);
}

void quad(RenderBackend& backend, const Texture* texture, Rect r, Color4B c) {
  Vertex v[4] = {{r.x, r.y, 0, 1, c.r, c.g, c.b, c.a},
                 {r.x + r.width, r.y, 1, 1, c.r, c.g, c.b, c.a},
                 {r.x + r.width, r.y + r.height, 1, 0, c.r, c.g, c.b, c.a},
                 {r.x, r.y + r.height, 0, 0, c.r, c.g, c.b, c.a}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  backend.draw_triangles(texture, v, 4, indices, 6);
}

TEST(OutputMappingTest, TheDesignFitsThePhoneScreenUnstretched) {
  struct Case {
    int width, height;
    Vec2 design, pixels;
  };
  const Case cases[] = {
      {720, 1280, {0, 0}, {0, 1280}},  // lower-left corner is the last row
      {720, 1280, {720, 1280}, {720, 0}},
      // A square output: the screen is its 225 x 400 middle, with bars left and right.
      {400, 400, {360, 640}, {199.5f, 200}},
      {400, 400, {0, 0}, {87, 400}},
      // A wide output: bars left and right; a tall one: bars above and below.
      {1440, 1280, {0, 1280}, {360, 0}},
      {720, 1600, {0, 1280}, {0, 160}},
      // Within a pixel of the proportions the whole output is the screen.
      {721, 1280, {720, 0}, {721, 1280}},
  };
  for (const Case& c : cases) {
    OutputMapping mapping{720, 1280, c.width, c.height};
    Vec2 p = mapping.to_output(c.design);
    EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.width << "x" << c.height;
  }
  OutputMapping square{720, 1280, 400, 400};
  EXPECT_EQ(square.screen, Rect(87, 0, 225, 400));
  EXPECT_EQ(square.to_output_pixels(Rect(0, 0, 360, 640)), Rect(87, 200, 113, 200));
}

TEST(WindowSizeTest, PhoneShapedAndFittingTheDisplay) {
  struct Case {
    int display_w, display_h;
    int w, h;
  };
  const Case cases[] = {{1920, 1080, 486, 864}, {2560, 1440, 648, 1152}, {400, 1000, 360, 640}, {0, 0, 450, 800}};
  for (const Case& c : cases) {
    WindowSize size = phone_window_size_for_display(c.display_w, c.display_h);
    EXPECT_EQ(size.width, c.w) << c.display_w << "x" << c.display_h;
    EXPECT_EQ(size.height, c.h) << c.display_w << "x" << c.display_h;
  }
}

class SdlOffscreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& path : files_) std::filesystem::remove(path);
  }
  std::string file(const std::string& name) {
    files_.push_back(scratch(name));
    return files_.back().string();
  }
  std::vector<std::filesystem::path> files_;
};

TEST_F(SdlOffscreenTest, DrawsARedQuadWhereTheDesignPutsIt) {
  // A square output: the 720 x 1280 design fits its 225 x 400 middle; the
  // bars beside it are the backdrop and nothing is drawn there.
  std::unique_ptr<SdlBackend> backend = SdlBackend::create_offscreen(400, 400);
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->has_window());
  EXPECT_EQ(backend->output_width(), 400);
  EXPECT_FALSE(backend->save_screenshot(file("none.png")));  // nothing drawn yet
  backend->begin_frame(720, 1280);
  quad(*backend, nullptr, Rect(0, 0, 360, 640), {255, 0, 0, 255});      // the lower-left quarter
  quad(*backend, nullptr, Rect(-400, 0, 400, 1280), {0, 0, 255, 255});  // left of the screen: clipped away
  backend->end_frame();
  std::string path = file("red.png");
  ASSERT_TRUE(backend->save_screenshot(path));
  Picture picture(path);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), 400);
  EXPECT_EQ(picture.height(), 400);
  struct Probe {
    int x, y;
    int r, g, b;
  };
  const int kBar[3] = {22, 18, 34};
  for (Probe p : {Probe{90, 395, 255, 0, 0}, Probe{195, 205, 255, 0, 0}, Probe{205, 395, 0, 0, 0},
                  Probe{90, 195, 0, 0, 0}, Probe{300, 100, 0, 0, 0}, Probe{40, 300, kBar[0], kBar[1], kBar[2]},
                  Probe{360, 300, kBar[0], kBar[1], kBar[2]}}) {
    Pixel px = picture.at(p.x, p.y);
    EXPECT_EQ(px.r, p.r) << p.x << "," << p.y;
    EXPECT_EQ(px.g, p.g) << p.x << "," << p.y;
    EXPECT_EQ(px.b, p.b) << p.x << "," << p.y;
  }
}

TEST_F(SdlOffscreenTest, ClipsNestAndBlendingMixesColours) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::create_offscreen(72, 128);
  ASSERT_NE(backend, nullptr);
  backend->begin_frame(720, 1280);
  backend->push_clip(Rect(0, 0, 360, 1280));   // left half
  backend->push_clip(Rect(0, 640, 720, 640));  // and the top half: the top-left quarter
  quad(*backend, nullptr, Rect(0, 0, 720, 1280), {0, 255, 0, 255});
  backend->pop_clip();
  backend->push_clip(Rect(400, 0, 100, 100));  // disjoint from the left half: nothing
  quad(*backend, nullptr, Rect(0, 0, 720, 1280), {0, 0, 255, 255});
  backend->pop_clip();
  backend->pop_clip();
  quad(*backend, nullptr, Rect(360, 0, 360, 640), {255, 255, 255, 128});  // half-transparent white
  backend->end_frame();
  std::string path = file("clips.png");
  ASSERT_TRUE(backend->save_screenshot(path));
  Picture picture(path);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.at(10, 10).g, 255);        // top-left quarter
  EXPECT_EQ(picture.at(10, 100).g, 0);         // bottom-left: outside the inner clip
  EXPECT_EQ(picture.at(60, 10).g, 0);          // top-right: outside the outer clip
  EXPECT_NEAR(picture.at(45, 125).b, 128, 1);  // blue never drawn; white at half strength
  EXPECT_NEAR(picture.at(45, 125).r, 128, 1);
}

TEST_F(SdlOffscreenTest, LoadsPicturesAndTintsThem) {
  std::string picture_path = file("white.png");
  {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white, picture_path.c_str()), 0);
    SDL_FreeSurface(white);
  }
  std::unique_ptr<SdlBackend> backend = SdlBackend::create_offscreen(72, 128);
  ASSERT_NE(backend, nullptr);
  std::shared_ptr<Texture> texture = backend->load_texture(picture_path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_EQ(backend->load_texture(file("missing.png")), nullptr);

  backend->begin_frame(720, 1280);
  quad(*backend, texture.get(), Rect(0, 0, 720, 1280), {0, 0, 255, 255});
  backend->end_frame();
  std::string path = file("tinted.png");
  ASSERT_TRUE(backend->save_screenshot(path));
  Picture picture(path);
  ASSERT_TRUE(picture.ok());
  Pixel px = picture.at(36, 64);
  EXPECT_EQ(px.r, 0);
  EXPECT_EQ(px.b, 255);

  // A texture kept after its backend is gone frees nothing twice.
  backend.reset();
  texture.reset();
}

TEST_F(SdlOffscreenTest, RendersWrappedWhiteText) {
  const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no DejaVu font installed";
  std::unique_ptr<SdlBackend> backend = SdlBackend::create_offscreen(720, 1280);
  ASSERT_NE(backend, nullptr);
  TextRequest request;
  request.font_path = font;
  request.size = 40;
  request.text = "Level 12";
  std::shared_ptr<Texture> line = backend->render_text(request);
  ASSERT_NE(line, nullptr);
  request.text = "Level 12 Level 12 Level 12";
  request.max_width = line->width() + 10;
  request.align = TextAlign::center;
  std::shared_ptr<Texture> wrapped = backend->render_text(request);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_LE(wrapped->width(), line->width() + 10);
  // Each surface keeps one clear pixel above and below its lines.
  EXPECT_GE(wrapped->height(), 3 * (line->height() - 2) + 2 - 3);
  request.font_path = "/no/such/font.ttf";
  EXPECT_EQ(backend->render_text(request), nullptr);
  request.font_path = font;
  request.text = "";
  EXPECT_EQ(backend->render_text(request), nullptr);
}

TEST(SdlAudioTest, OpensOnTheDummyDriverAndPlaysWithoutAudioHardware) {
  // The dummy driver needs no sound card; without a requested driver the
  // machine's own may or may not open, and either is fine for the game.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::open();
  if (before) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  ASSERT_NE(audio, nullptr);

  // A tenth of a second of silence as a WAV file (22050 Hz, 16-bit mono).
  std::filesystem::path wav = scratch("beep.wav");
  {
    std::vector<uint8_t> samples(2205 * 2, 0);
    SDL_RWops* out = SDL_RWFromFile(wav.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    auto u32 = [&](uint32_t v) { SDL_WriteLE32(out, v); };
    auto u16 = [&](uint16_t v) { SDL_WriteLE16(out, v); };
    SDL_RWwrite(out, "RIFF", 1, 4);
    u32(36 + static_cast<uint32_t>(samples.size()));
    SDL_RWwrite(out, "WAVEfmt ", 1, 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    SDL_RWwrite(out, "data", 1, 4);
    u32(static_cast<uint32_t>(samples.size()));
    SDL_RWwrite(out, samples.data(), 1, samples.size());
    SDL_RWclose(out);
  }
  audio->preload_effect(wav.string());
  EXPECT_TRUE(audio->is_effect_loaded(wav.string()));
  audio->set_effects_volume(0.5f);
  audio->play_effect(wav.string(), false, 1, -0.5f, 0.8f);
  audio->play_effect(wav.string(), true, 1, 0, 1);
  audio->play_effect("/no/such/sound.ogg", false, 1, 0, 1);  // ignored
  audio->stop_all_effects();
  audio->unload_effect(wav.string());
  EXPECT_FALSE(audio->is_effect_loaded(wav.string()));

  audio->play_music("/no/such/music.ogg", true);
  EXPECT_FALSE(audio->is_music_playing());
  audio->play_music(wav.string(), true);
  EXPECT_TRUE(audio->is_music_playing());
  audio->pause_music();
  EXPECT_FALSE(audio->is_music_playing());
  audio->resume_music();
  EXPECT_TRUE(audio->is_music_playing());
  audio->stop_music();
  EXPECT_FALSE(audio->is_music_playing());
  audio.reset();
  std::filesystem::remove(wav);
}

}  // namespace
}  // namespace engine::testing
