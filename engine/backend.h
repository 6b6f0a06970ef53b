// The seam between the engine core and a concrete platform backend.
//
// The core (nodes, actions, scheduler, director) never includes an SDL header;
// it draws through RenderBackend, reads input through Backend::poll_events and
// plays sound through AudioBackend. Two implementations exist: the headless one
// in the core (no window, no decoding, sizes read from file headers) and the
// SDL one in engine/sdl/ (window or off-screen surface, SDL_image, SDL_ttf,
// SDL_mixer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// A picture in memory. The backend subclasses it to keep its own handle; the
// core only reads the pixel size.
class Texture {
 public:
  Texture(int w, int h, std::string source) : width_(w), height_(h), source_(std::move(source)) {}
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& source() const { return source_; }

 private:
  int width_;
  int height_;
  std::string source_;
};

// One corner of a triangle, in design coordinates (720 x 1280, y up, origin at
// the lower left); u, v in 0..1 of the texture; colour premultiplied by nothing.
struct Vertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
};

enum class TextAlign { left, center, right };

// The font a text is drawn in and how it is shaped and broken into lines.
struct FontFace {
  std::string file;      // asset name (or full path) of a TrueType file or collection
  int index = 0;         // face of a collection (.ttc); 0 for a single font
  std::string script;    // ISO 15924 code the text is shaped for ("Deva"); empty: none
  std::string language;  // BCP 47 code of the line-breaking rules ("ja"); empty: the common rules
};

// How drawn pixels combine with those already there: normal (over, by the
// source alpha), additive (adds the source times its alpha), multiply
// (darkens by the source colour), screen (lightens by it).
enum class BlendMode { normal, additive, multiply, screen };

struct TextRequest {
  std::string font_path;  // full path of a TrueType file or collection
  int face_index = 0;
  std::string script;
  std::string language;
  float size = 24;      // pixel height
  std::string text;     // UTF-8; '\n' breaks lines
  float max_width = 0;  // 0: breaks only at '\n'
  TextAlign align = TextAlign::left;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Loads a picture file (PNG, WebP, ...) by full path; null when it cannot be read.
  virtual std::shared_ptr<Texture> load_texture(const std::string& full_path) = 0;
  // Renders white text (the caller tints it with the vertex colour); null on failure.
  virtual std::shared_ptr<Texture> render_text(const TextRequest& request) = 0;

  // design_size is the design resolution; the backend maps it onto its output
  // (exact fit: stretched in both directions).
  virtual void begin_frame(float design_width, float design_height) = 0;
  // texture null: solid colour triangles.
  virtual void draw_triangles(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                              int index_count) = 0;
  // Applies to the draw calls that follow; every frame starts with normal.
  virtual void set_blend_mode(BlendMode mode) { (void)mode; }
  // Clipping rectangle in design coordinates; nested clips intersect.
  virtual void push_clip(const Rect& design_rect) = 0;
  virtual void pop_clip() = 0;
  virtual void end_frame() = 0;

  // Writes the last finished frame as PNG. False when the backend has no
  // pixels or the file cannot be written whole (then `error` says why, when given).
  virtual bool save_screenshot(const std::string& path, std::string* error = nullptr) = 0;
};

// Keys the game reads: the device's back and menu keys, and what a keyboard
// or a controller plays with (arrows move a focus, enter/space press it,
// digits pick boosters, letters are shortcuts).
enum class KeyCode {
  none,
  back,
  menu,
  enter,
  space,
  other,
  up,
  down,
  left,
  right,
  digit1,
  digit2,
  digit3,
  digit4,
  digit5,
  letter_p,
  letter_a,
  letter_v
};

struct InputEvent {
  enum class Type {
    pointer_down,
    pointer_move,
    pointer_up,
    key_down,
    key_up,
    wheel,
    resize,
    quit,
    background,
    foreground
  };
  Type type = Type::quit;
  float x = 0, y = 0;  // window pixels, origin top-left (pointer and wheel events)
  float wheel = 0;     // wheel notches, positive when turned away from the user
  KeyCode key = KeyCode::none;
  int width = 0, height = 0;  // resize
};

// A whole platform: output plus input plus pacing.
class Backend : public RenderBackend {
 public:
  virtual void poll_events(std::vector<InputEvent>& out) = 0;
  // Size of the output in pixels (window or surface).
  virtual int output_width() const = 0;
  virtual int output_height() const = 0;
  // Called once per frame after rendering; a window waits for the next 1/60 s
  // tick, headless returns at once.
  virtual void wait_next_frame() = 0;
  virtual bool has_window() const = 0;
  virtual void set_window_size(int w, int h) {
    (void)w;
    (void)h;
  }
  // Blocks until an input event arrives or `milliseconds` pass; a window
  // sleeps here while the application is in the background.
  virtual void wait_for_events(int milliseconds) { (void)milliseconds; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void preload_effect(const std::string& full_path) = 0;
  virtual void unload_effect(const std::string& full_path) = 0;
  virtual void play_effect(const std::string& full_path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stop_all_effects() = 0;
  virtual void set_effects_volume(float volume) = 0;
  virtual void play_music(const std::string& full_path, bool loop) = 0;
  virtual void stop_music() = 0;
  virtual void pause_music() = 0;
  virtual void resume_music() = 0;
  virtual void set_music_volume(float volume) = 0;
  virtual bool is_music_playing() const = 0;
};

}  // namespace engine
