// The desktop platform: an SDL2 window (or an off-screen surface for tools)
// that draws through SDL_Renderer, decodes pictures with SDL_image, renders
// text with SDL_ttf and turns SDL events into the engine's input events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/output_mapping.h"
#include "engine/sdl/text_render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class FontCache;
struct SdlTextureRegistry;

class SdlBackend : public Backend {
 public:
  // A resizable window with an accelerated, vsynced renderer (software when no
  // accelerated one exists). Null, with the reason in *error, when there is no
  // display to open a window on.
  static std::unique_ptr<SdlBackend> create_window(const std::string& title, int w, int h, std::string* error);
  // No window and no video driver: draws into a w x h software surface, so
  // tools can render pictures on machines without a display.
  static std::unique_ptr<SdlBackend> create_offscreen(int w, int h);

  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::shared_ptr<Texture> load_texture(const std::string& full_path) override;
  std::shared_ptr<Texture> render_text(const TextRequest& request) override;
  void begin_frame(float design_width, float design_height) override;
  void draw_triangles(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                      int index_count) override;
  void set_blend_mode(BlendMode mode) override { blend_ = mode; }
  void push_clip(const Rect& design_rect) override;
  void pop_clip() override;
  void end_frame() override;
  // Writes the last finished frame. In a window the pixels must have been kept
  // at the end of that frame (request_screenshot_next_frame or
  // set_keep_last_frame); otherwise the back buffer is read as it is now,
  // which most drivers leave intact but none promise.
  bool save_screenshot(const std::string& path, std::string* error = nullptr) override;

  // How render_text breaks a text into lines and how wide each one is.
  TextLayout lay_out_text(const TextRequest& request);
  // The coverage (alpha) of the text as render_text draws it.
  TextCoverage text_coverage(const TextRequest& request);
  // The text as render_text draws it, white on transparent, cropped to its ink.
  bool save_text_png(const TextRequest& request, const std::string& path, std::string* error = nullptr);
  // The same text centred in a picture of `box` (a label's box), its ink kept
  // where the label would show it: what spills over the box is cut as the
  // player would see it cover its neighbours.
  bool save_text_png_in_box(const TextRequest& request, Size box, const std::string& path,
                            std::string* error = nullptr);

  // The next end_frame copies the frame before presenting it.
  void request_screenshot_next_frame() { screenshot_requested_ = true; }
  // Every end_frame copies the frame (costs a read-back per frame).
  void set_keep_last_frame(bool keep) { keep_last_frame_ = keep; }

  void poll_events(std::vector<InputEvent>& out) override;
  int output_width() const override;
  int output_height() const override;
  void wait_next_frame() override;
  bool has_window() const override { return window_ != nullptr; }
  void set_window_size(int w, int h) override;
  void wait_for_events(int milliseconds) override;

  // Full screen on the window's display (no mode change), or back.
  void toggle_fullscreen();
  void set_fullscreen(bool fullscreen);
  bool is_fullscreen() const;
  // The window's place and size on the desktop when not full screen, and
  // moving it there (a place off every display is ignored).
  struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
  };
  WindowPlace window_place() const;
  void set_window_place(const WindowPlace& place);

  // Focus loss counts as going to the background only when asked: a desktop
  // player clicking another window should not pause the game.
  void set_background_on_focus_loss(bool enabled) { background_on_focus_loss_ = enabled; }

  // The mapping used by the frame in progress (or the last one).
  const OutputMapping& mapping() const { return mapping_; }
  const char* renderer_name() const;

 private:
  SdlBackend();
  bool init_renderer_state();
  void translate_event(const SDL_Event& event, std::vector<InputEvent>& out);
  void open_controller(int device_index);
  void close_controller(int instance_id);
  void apply_clip();
  SDL_Surface* read_frame() const;
  void keep_frame();
  // In a window a frame is first recorded; it is drawn and presented only
  // when it differs from the last one shown (or the window asks for a redraw),
  // so a still screen costs no drawing at all.
  struct DrawCommand {
    enum class Type : uint8_t { triangles, push_clip, pop_clip } type = Type::triangles;
    BlendMode blend = BlendMode::normal;
    SDL_Texture* handle = nullptr;
    uint64_t serial = 0;  // the texture's; 0 none
    int first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
    Rect clip;
  };
  struct RecordedFrame {
    std::vector<DrawCommand> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    OutputMapping mapping;
    void clear() {
      commands.clear();
      vertices.clear();
      indices.clear();
    }
    bool same_as(const RecordedFrame& other) const;
  };
  void start_drawing();
  void finish_drawing();
  void render_triangles(SDL_Texture* handle, const Vertex* vertices, int vertex_count, const int* indices,
                        int index_count);
  void render_push_clip(const Rect& design_rect);
  void render_pop_clip();
  bool recording_ = false;
  bool redraw_needed_ = true;  // the window was exposed, resized or shown: the next frame is drawn
  RecordedFrame frame_, shown_;
  int64_t frames_unchanged_ = 0;

 public:
  // Frames that were recorded, found equal to the one on screen, and not drawn.
  int64_t frames_unchanged() const { return frames_unchanged_; }
  // The next frame is drawn and presented even when it shows nothing new.
  void force_redraw() { redraw_needed_ = true; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_surface_ = nullptr;  // off-screen only
  SDL_Renderer* renderer_ = nullptr;
  bool owns_video_ = false;
  bool owns_ttf_ = false;
  std::shared_ptr<SdlTextureRegistry> textures_;
  std::unique_ptr<FontCache> fonts_;

  OutputMapping mapping_;
  std::vector<Rect> clip_stack_;  // output pixels, already intersected
  bool clip_empty_ = false;
  BlendMode blend_ = BlendMode::normal;
  std::vector<float> positions_;  // output pixel positions, reused between draw calls

  bool frame_open_ = false;
  bool screenshot_requested_ = false;
  bool keep_last_frame_ = false;
  SDL_Surface* last_frame_ = nullptr;  // copy of the last finished frame, when kept
  bool last_frame_current_ = false;    // the copy belongs to the most recent frame

  int64_t frames_finished_ = 0;
  bool vsync_ = false;
  bool in_background_ = false;
  bool background_on_focus_loss_ = false;
  uint64_t next_tick_ = 0;
  std::vector<void*> controllers_;  // SDL_GameController handles
  int stick_x_ = 0, stick_y_ = 0;
  WindowPlace windowed_place_;  // kept while full screen
  // Full screen made by hand where no window manager runs (borderless, the display's bounds).
  void set_own_fullscreen(bool fullscreen);
  bool own_fullscreen_ = false;
  // A window manager may put a window placed before it was shown a frame's
  // border away from where it was asked (the frame goes where the client was
  // asked to be); the first second after a restore watches for that and asks
  // for the place once more, now that the frame is known, so the kept place
  // does not drift from run to run.
  void settle_window_place();
  int placing_x_ = 0, placing_y_ = 0;
  int placing_frames_ = 0;  // frames left to watch; 0: not watching
  bool placing_corrected_ = false;
};

}  // namespace engine
