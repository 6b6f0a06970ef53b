// The platform used without a window: no pixels, no decoding. Picture sizes
// come from the file headers, text sizes from an estimate. As the Director's
// built-in backend it is not drawn on at all unless a test asks for drawing
// (set_drawing or set_recording); then every draw call is counted so the test
// can see what a frame would have drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace engine {

// Pixel size from a PNG (IHDR) or WebP (VP8, VP8L, VP8X) header; false for
// anything else.
bool read_image_size(const uint8_t* data, std::size_t size, int& width, int& height);

class HeadlessBackend : public Backend {
 public:
  struct DrawCall {
    const Texture* texture;  // null: solid colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::normal;
  };

  std::shared_ptr<Texture> load_texture(const std::string& full_path) override;
  // A blank texture about as large as the text would be.
  std::shared_ptr<Texture> render_text(const TextRequest& request) override;
  void begin_frame(float design_width, float design_height) override;
  void draw_triangles(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                      int index_count) override;
  void set_blend_mode(BlendMode mode) override { blend_ = mode; }
  void push_clip(const Rect& design_rect) override;
  void pop_clip() override;
  void end_frame() override;
  bool save_screenshot(const std::string& path, std::string* error = nullptr) override;

  void poll_events(std::vector<InputEvent>& out) override;
  int output_width() const override { return width_; }
  int output_height() const override { return height_; }
  void wait_next_frame() override {}
  bool has_window() const override { return false; }
  // Changes the reported output size (for mapping tests).
  void set_window_size(int w, int h) override;

  // Events handed out by the next poll_events.
  void push_event(const InputEvent& event) { pending_.push_back(event); }

  int64_t frames_drawn() const { return frames_; }
  int64_t total_draw_calls() const { return total_draw_calls_; }
  // Draw calls of the last frame (or of the frame in progress).
  int frame_draw_count() const { return frame_draw_count_; }
  // Whether the Director draws its frames on this backend when it is the
  // built-in one. Headless runs leave it off: no traversal, no quads.
  void set_drawing(bool on) { drawing_ = on; }
  bool is_drawing() const { return drawing_ || recording_; }
  // When recording, the geometry of every draw call of the frame is kept too
  // (and the frames are drawn).
  void set_recording(bool on) { recording_ = on; }
  const std::vector<DrawCall>& frame_draw_calls() const { return draws_; }
  int clip_depth() const { return clip_depth_; }
  int64_t textures_loaded() const { return textures_loaded_; }

 private:
  int width_ = 720;
  int height_ = 1280;
  int64_t frames_ = 0;
  int64_t total_draw_calls_ = 0;
  int64_t textures_loaded_ = 0;
  int clip_depth_ = 0;
  int frame_draw_count_ = 0;
  bool drawing_ = false;
  bool recording_ = false;
  BlendMode blend_ = BlendMode::normal;
  std::vector<DrawCall> draws_;
  std::vector<InputEvent> pending_;
};

}  // namespace engine
