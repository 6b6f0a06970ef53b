/*
 * Draws the engine's frames with SDL's 2D renderer, either into a window or into an off-screen
 * surface, and looks after the window, text pictures, screenshots, controllers and frame pacing.
 * With a window, draw and clip calls made between begin_frame and end_frame are recorded;
 * end_frame compares the record with the one last drawn and replays it unless the two match and no
 * redraw or kept picture is wanted. Off screen the same calls draw at once. Both ways go through
 * render_triangles, render_push_clip and render_pop_clip, which share mapping_, blend_ and the
 * clip stack, and both end in finish_drawing.
 */
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/sdl_texture.h"
#include "engine/sdl/text_render.h"
#include "engine/sdl/video_driver.h"
#include "engine/sdl/window_manager.h"

namespace engine {

namespace {

// The picture encoded in memory, then written through the atomic writer: the
// stream SDL_image writes to drops the errors of its last flush, so a full
// disk would leave a PNG without its end and report success.
bool save_png(SDL_Surface* surface, const std::string& path, std::string* error) {
  std::string bytes;
  SDL_RWops* sink = SDL_AllocRW();
  if (!sink) {
    if (error) *error = path + ": out of memory";
    return false;
  }
  sink->type = SDL_RWOPS_UNKNOWN;
  // The callbacks below are captureless, as SDL takes plain function pointers, so they reach the
  // string through this pointer. The string must therefore outlive the sink.
  sink->hidden.unknown.data1 = &bytes;
  sink->size = [](SDL_RWops* rw) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  sink->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the sink appends.
    if (offset != 0 || whence == RW_SEEK_SET) return -1;
    // The sink has no position of its own: after appends alone, the current place and the end are
    // both the length so far.
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL expects the number of objects written, not bytes: 3 objects of 4 bytes append 12 bytes and
  // return 3.
  sink->write = [](SDL_RWops* rw, const void* p, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(p), size * count);
    return count;
  };
  // Frees the stream object alone; the bytes stay with save_png, which still has to write them
  // out.
  sink->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  // The last argument makes SDL_image close the sink, which is why neither path below frees it.
  if (IMG_SavePNG_RW(surface, sink, 1) != 0) {
    if (error) *error = path + ": cannot be encoded (" + SDL_GetError() + ")";
    return false;
  }
  std::string why;
  if (!write_file_atomically(path, bytes, &why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

// Frames are paced to this rate; logic never sees the measured time.
constexpr int kFramesPerSecond = 60;
// Around the phone's screen in a window of another shape.
constexpr struct { Uint8 r, g, b; } kBackdrop = {22, 18, 34};

// The SDL blend mode of a BlendMode for straight-alpha pictures. Screen
// needs a composed mode, which some renderers (the software one) lack; they
// draw it additively, the nearest they have, as they draw multiply without
// its alpha when they lack that too.
SDL_BlendMode sdl_blend_mode(BlendMode mode, bool composed) {
  // Normal leaves the switch and takes the plain alpha blend at the end. With composed false the
  // result is a built-in mode that needs no composing.
  switch (mode) {
    case BlendMode::normal:
      break;
    case BlendMode::additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::multiply:
      return composed ? SDL_BLENDMODE_MUL : SDL_BLENDMODE_MOD;
    case BlendMode::screen:
      if (!composed) return SDL_BLENDMODE_ADD;
      // Colour becomes s + d * (1 - s): a source of 0.5 over 0.5 gives 0.75, so the result
      // brightens but does not pass 1.
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

// Textures made here are handed this registry, and draw_triangles compares it to recognise its own
// textures.
SdlBackend::SdlBackend() : textures_(std::make_shared<SdlTextureRegistry>()), fonts_(std::make_unique<FontCache>()) {}

// The order matters: textures go before the renderer that owns them, and the renderer before the
// window or surface it draws on. The checks and owns_ flags let a half-built backend, dropped by a
// factory that failed, undo just what it had started.
SdlBackend::~SdlBackend() {
  fonts_.reset();  // fonts close before SDL_ttf shuts down
  textures_->release_all();
  if (last_frame_) SDL_FreeSurface(last_frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  for (void* pad : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (window_) SDL_DestroyWindow(window_);
  if (target_surface_) SDL_FreeSurface(target_surface_);
  if (owns_ttf_) TTF_Quit();
  if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

namespace {

// A render node of the kernel's graphics drivers: a device OpenGL can draw on.
bool has_graphics_device() {
  // With the error code, a missing directory gives an empty listing instead of an exception, so
  // the answer is false. The rfind at position 0 is a prefix test: renderD128 matches, card0 does
  // not.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create_window(const std::string& title, int w, int h, std::string* error) {
  // The message is put together before the local backend is destroyed on return, so SDL_GetError
  // still tells of the step that failed and not of the teardown.
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return std::unique_ptr<SdlBackend>();
  };
  if (!display_configured()) {
    if (error) *error = "no display available: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display available");
  // Controllers are optional: without the subsystem the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // From here on an early return destroys this object, and its destructor takes back the steps
  // done so far.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->owns_video_ = true;
  // SDL can start successfully on a driver that shows nothing. SDL has set no error in that case,
  // so one is set here for fail() to report.
  if (!sdl_video_shows_windows()) {
    SDL_SetError("no X11 or Wayland display (SDL fell back to its %s driver)", SDL_GetCurrentVideoDriver());
    return fail("no display available");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Without a graphics device OpenGL would be a software rasterizer too, one
  // that costs some 60 MB of driver, a slower start and more CPU a frame
  // than SDL's own renderer drawing into the window's pixels. A renderer
  // asked for by name (SDL_RENDER_DRIVER) is left to SDL.
  const bool software = !std::getenv("SDL_RENDER_DRIVER") && !has_graphics_device();
  // Keeps SDL from presenting the window's pixels through a 3D texture, which would bring in the
  // very driver being avoided. It has to be set before the software renderer asks for the window's
  // surface.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!backend->window_) return fail("cannot open a window");
  if (!software)
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Reached both when software drawing was chosen above and when no accelerated renderer could be
  // made.
  if (!backend->renderer_) backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!backend->renderer_) return fail("cannot create a renderer");
  if (!backend->init_renderer_state()) return fail("cannot start text rendering");
  return backend;
}

// window_ stays null, and that is what the other methods test: drawing is immediate, events and
// waits do nothing, and no video subsystem is started or shut down by this object.
std::unique_ptr<SdlBackend> SdlBackend::create_offscreen(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->target_surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!backend->target_surface_) return nullptr;
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->target_surface_);
  if (!backend->renderer_) return nullptr;
  if (!backend->init_renderer_state()) return nullptr;
  return backend;
}

// Shared last step of both factories; it needs renderer_ set. A false return means SDL_ttf did not
// start, and the caller drops the backend.
bool SdlBackend::init_renderer_state() {
  textures_->renderer = renderer_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Taken from what the renderer reports, not from what was asked for, since create_window may
  // have fallen back to the software one.
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
  if (TTF_Init() != 0) return false;
  owns_ttf_ = true;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The design size stays as it was until begin_frame brings the frame's own; only the output size
  // is known here.
  mapping_ = OutputMapping(mapping_.design_width, mapping_.design_height, w, h);
  return true;
}

const char* SdlBackend::renderer_name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

std::shared_ptr<Texture> SdlBackend::load_texture(const std::string& full_path) {
  SDL_Surface* surface = IMG_Load(full_path.c_str());
  if (!surface) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface);
  // The size is read before the surface is freed, and the surface is freed before the handle is
  // checked, so a failed upload does not leak it.
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!handle) return nullptr;
  // Blend is the resting mode of textures made here: render_triangles sets no mode for normal
  // drawing and relies on finding this one.
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(handle, w, h, full_path, textures_);
}

std::shared_ptr<Texture> SdlBackend::render_text(const TextRequest& request) {
  SDL_Surface* surface = render_text_surface(*fonts_, request);
  if (!surface) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!handle) return nullptr;
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(handle, w, h, request.font_path, textures_);
}

TextLayout SdlBackend::lay_out_text(const TextRequest& request) { return engine::lay_out_text(*fonts_, request); }

// Renders the text and keeps just its alpha, one byte per pixel. If rendering or conversion fails,
// the coverage comes back as constructed, which the PNG writers below report as text that draws
// nothing.
TextCoverage SdlBackend::text_coverage(const TextRequest& request) {
  TextCoverage coverage;
  SDL_Surface* rendered = render_text_surface(*fonts_, request);
  if (!rendered) return coverage;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, so alpha is the fourth byte
  // of each pixel whatever format the text came in.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return coverage;
  coverage.width = surface->w;
  coverage.height = surface->h;
  coverage.alpha.resize(static_cast<size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    // Surface rows are pitch bytes apart and may be padded, while the coverage is packed at
    // exactly the width.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) coverage.alpha[static_cast<size_t>(y) * surface->w + x] = row[4 * x + 3];
  }
  SDL_FreeSurface(surface);
  return coverage;
}

bool SdlBackend::save_text_png(const TextRequest& request, const std::string& path, std::string* error) {
  TextCoverage coverage = text_coverage(request);
  // The bounds start inside out, so right is still -1 after the scan exactly when no pixel has
  // ink.
  int left = coverage.width, right = -1, top = coverage.height, bottom = -1;
  for (int y = 0; y < coverage.height; ++y) {
    for (int x = 0; x < coverage.width; ++x) {
      if (coverage.at(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    if (error) *error = path + ": the text draws nothing";
    return false;
  }
  // Both edges are inclusive, hence the + 1: ink in columns 3 to 7 makes a picture 5 pixels wide.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, right - left + 1, bottom - top + 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    if (error) *error = path + ": no surface to draw on";
    return false;
  }
  for (int y = top; y <= bottom; ++y) {
    auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y - top) * out->pitch;
    for (int x = left; x <= right; ++x) {
      uint8_t* pixel = row + 4 * (x - left);
      // White throughout, with the coverage as alpha, so partly covered edges carry no dark
      // colour.
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = coverage.at(x, y);
    }
  }
  bool ok = save_png(out, path, error);
  SDL_FreeSurface(out);
  return ok;
}

bool SdlBackend::save_text_png_in_box(const TextRequest& request, Size box, const std::string& path,
                                      std::string* error) {
  TextCoverage coverage = text_coverage(request);
  // Rounded up, so a fractional box does not lose its last partial pixel: 100.2 becomes 101.
  const int w = static_cast<int>(std::ceil(box.width)), h = static_cast<int>(std::ceil(box.height));
  if (coverage.width == 0 || w <= 0 || h <= 0) {
    if (error) *error = path + ": the text draws nothing";
    return false;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    if (error) *error = path + ": no surface to draw on";
    return false;
  }
  // The box's frame in faint grey, the text white over it.
  const int left = (w - coverage.width) / 2, top = (h - coverage.height) / 2;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
    for (int x = 0; x < w; ++x) {
      uint8_t* pixel = row + 4 * x;
      const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      // Text larger than the box gives a negative left or top and is cut about evenly on both
      // sides: 120 pixels in a box of 100 gives left = -10, so column 0 shows text column 10.
      const int cx = x - left, cy = y - top;
      const uint8_t ink = cx >= 0 && cy >= 0 && cx < coverage.width && cy < coverage.height ? coverage.at(cx, cy) : 0;
      // Ink wins over the frame: where text crosses the border the pixel turns white with the
      // text's alpha. A pixel that is neither is white with alpha 0.
      pixel[0] = pixel[1] = pixel[2] = ink > 0 || !frame ? 255 : 128;
      pixel[3] = ink > 0 ? ink : frame ? 255 : 0;
    }
  }
  bool ok = save_png(out, path, error);
  SDL_FreeSurface(out);
  return ok;
}

void SdlBackend::begin_frame(float design_width, float design_height) {
  int w = 0, h = 0;
  // Asked anew each frame because the window can be resized between frames.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  mapping_ = OutputMapping{design_width, design_height, w, h};
  clip_stack_.clear();
  blend_ = BlendMode::normal;
  frame_open_ = true;
  // Only a window gains from comparing frames, since it goes on showing the last one presented.
  recording_ = window_ != nullptr;
  if (recording_) {
    frame_.clear();
    frame_.mapping = mapping_;
    return;
  }
  start_drawing();
}

void SdlBackend::start_drawing() {
  clip_stack_.clear();
  // A quiet backdrop around the phone's screen, which starts black.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
  SDL_RenderClear(renderer_);
  const Rect& screen = mapping_.screen;
  SDL_Rect screen_rect{static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(screen.width),
                       static_cast<int>(screen.height)};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &screen_rect);
  // The stack is empty here, so this makes the phone's screen the clip and brings clip_empty_ up
  // to date before the first draw.
  apply_clip();
}

void SdlBackend::draw_triangles(const Texture* texture, const Vertex* vertices, int vertex_count, const int* indices,
                                int index_count) {
  // Calls outside begin_frame and end_frame are dropped.
  if (!frame_open_ || !vertices || vertex_count <= 0) return;
  SDL_Texture* handle = nullptr;
  uint64_t serial = 0;
  if (texture) {
    // A texture from another backend (or the headless one) cannot be drawn here.
    auto* own = dynamic_cast<const SdlTexture*>(texture);
    if (!own || own->registry() != textures_.get() || !own->handle()) return;
    handle = own->handle();
    serial = own->serial();
  }
  if (!recording_) {
    if (!clip_empty_) render_triangles(handle, vertices, vertex_count, indices, index_count);
    return;
  }
  // The command holds the bare handle and no reference to the Texture, so the handle must still be
  // valid when end_frame replays it. The vertices and indices are copied, and the caller may reuse
  // its arrays at once.
  DrawCommand command;
  command.blend = blend_;
  command.handle = handle;
  command.serial = serial;
  // Offsets, not pointers, because the shared vectors move as they grow. Indices stay relative to
  // their own command: after a quad of 4 vertices and 6 indices, a second quad has first_vertex 4
  // and first_index 6 but still indexes 0 to 3.
  command.first_vertex = static_cast<int>(frame_.vertices.size());
  command.vertex_count = vertex_count;
  command.first_index = static_cast<int>(frame_.indices.size());
  command.index_count = indices ? index_count : 0;
  frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + vertex_count);
  if (indices) frame_.indices.insert(frame_.indices.end(), indices, indices + index_count);
  frame_.commands.push_back(command);
}

void SdlBackend::render_triangles(SDL_Texture* handle, const Vertex* vertices, int vertex_count, const int* indices,
                                  int index_count) {
  // A member used as scratch space, so its memory is reused from one call to the next.
  positions_.resize(static_cast<size_t>(vertex_count) * 2);
  // Corners snap to whole output pixels: neighbouring quads (board frame
  // pieces) then share their edges exactly when the design area is stretched,
  // instead of leaving hairline seams between them.
  for (int i = 0; i < vertex_count; ++i) {
    // For a 720 x 1280 design on a 1080 x 1920 output the scale is 1.5, so x = 101 maps to 151.5
    // and snaps to 152.
    Vec2 p = mapping_.to_output({vertices[i].x, vertices[i].y});
    positions_[2 * i] = std::round(p.x);
    positions_[2 * i + 1] = std::round(p.y);
  }
  // Colours are read in place from the vertices, with sizeof(Vertex) as the stride. This relies on
  // r, g, b and a being four consecutive bytes in SDL_Color's order; the check covers SDL_Color's
  // size only.
  static_assert(sizeof(SDL_Color) == 4 * sizeof(uint8_t));
  const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices[0].r);
  // The mode is taken with the queued draw, so the texture goes back to
  // normal blending straight after.
  if (blend_ != BlendMode::normal) {
    SDL_BlendMode mode = sdl_blend_mode(blend_, true);
    // Setting the mode fails on a renderer that does not support it, and that failure is what
    // picks the simpler mode below.
    bool set = handle ? SDL_SetTextureBlendMode(handle, mode) == 0 : SDL_SetRenderDrawBlendMode(renderer_, mode) == 0;
    if (!set) {
      mode = sdl_blend_mode(blend_, false);
      if (handle) {
        SDL_SetTextureBlendMode(handle, mode);
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
      }
    }
  }
  // Without indices SDL takes the vertices three at a time as separate triangles. Texture
  // coordinates are read as two consecutive floats starting at u.
  SDL_RenderGeometryRaw(renderer_, handle, positions_.data(), 2 * sizeof(float), colors, sizeof(Vertex), &vertices[0].u,
                        sizeof(Vertex), vertex_count, indices, indices ? index_count : 0, indices ? sizeof(int) : 0);
  if (blend_ != BlendMode::normal) {
    if (handle) {
      SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
  }
}

void SdlBackend::push_clip(const Rect& design_rect) {
  if (!recording_) {
    render_push_clip(design_rect);
    return;
  }
  // Kept in design units; render_push_clip turns it into pixels when the frame is replayed.
  DrawCommand command;
  command.type = DrawCommand::Type::push_clip;
  command.clip = design_rect;
  frame_.commands.push_back(command);
}

void SdlBackend::pop_clip() {
  if (!recording_) {
    render_pop_clip();
    return;
  }
  DrawCommand command;
  command.type = DrawCommand::Type::pop_clip;
  frame_.commands.push_back(command);
}

void SdlBackend::render_push_clip(const Rect& design_rect) {
  // Each entry is already cut to the one below it, so the top alone is the clip in force: 0 to 100
  // with 50 to 150 pushed on it gives 50 to 100.
  Rect pixels = intersect_pixels(mapping_.to_output_pixels(design_rect),
                                 clip_stack_.empty() ? mapping_.screen : clip_stack_.back());
  clip_stack_.push_back(pixels);
  apply_clip();
}

void SdlBackend::render_pop_clip() {
  // A pop without a push is ignored, and the clip stays the phone's screen.
  if (!clip_stack_.empty()) clip_stack_.pop_back();
  apply_clip();
}

void SdlBackend::apply_clip() {
  // Nothing is drawn outside the phone's screen.
  const Rect& r = clip_stack_.empty() ? mapping_.screen : clip_stack_.back();
  // SDL treats an empty clip rectangle as "no clipping", so an empty
  // intersection is handled here by drawing nothing.
  clip_empty_ = r.width <= 0 || r.height <= 0;
  // SDL keeps its previous clip rectangle in this case, so callers must test clip_empty_ before
  // they draw.
  if (clip_empty_) return;
  // The casts drop nothing: the screen and the clips are already rounded to whole pixels.
  SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlBackend::RecordedFrame::same_as(const RecordedFrame& other) const {
  auto same_rect = [](const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  // The cheap comparisons come first. Equal vector sizes also make the memcmp calls below stay
  // within both buffers.
  if (commands.size() != other.commands.size() || vertices.size() != other.vertices.size() ||
      indices.size() != other.indices.size() || !same_rect(mapping.screen, other.mapping.screen) ||
      mapping.output_width != other.mapping.output_width || mapping.output_height != other.mapping.output_height)
    return false;
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& a = commands[i];
    const DrawCommand& b = other.commands[i];
    // Textures are compared by serial and not by handle, because SDL may give a new texture the
    // address of a destroyed one. The first_ offsets need no check: equal counts in equal order
    // put them at the same places.
    if (a.type != b.type || a.blend != b.blend || a.serial != b.serial || a.vertex_count != b.vertex_count ||
        a.index_count != b.index_count || !same_rect(a.clip, b.clip))
      return false;
  }
  static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4, "vertices compare as plain bytes");
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different, which
  // costs a redraw and nothing else.
  return std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0 &&
         std::memcmp(indices.data(), other.indices.data(), indices.size() * sizeof(int)) == 0;
}

void SdlBackend::end_frame() {
  if (!frame_open_) return;
  frame_open_ = false;
  if (recording_) {
    recording_ = false;
    // A picture to be kept is read back from the renderer, so it needs a real drawing even when
    // nothing has changed.
    const bool keep = screenshot_requested_ || keep_last_frame_;
    // Until one frame is finished, shown_ describes nothing on the screen, so the first frame is
    // drawn even if it is empty.
    if (!redraw_needed_ && !keep && frames_finished_ > 0 && frame_.same_as(shown_)) {
      ++frames_unchanged_;
      ++frames_finished_;
      return;  // the window still shows this very frame
    }
    redraw_needed_ = false;
    start_drawing();
    for (const DrawCommand& c : frame_.commands) {
      switch (c.type) {
        case DrawCommand::Type::push_clip:
          render_push_clip(c.clip);
          break;
        case DrawCommand::Type::pop_clip:
          render_pop_clip();
          break;
        case DrawCommand::Type::triangles:
          // Only triangles are skipped under an empty clip. Pushes and pops are still replayed, or
          // the stack would lose its balance.
          if (clip_empty_) break;
          blend_ = c.blend;
          render_triangles(c.handle, frame_.vertices.data() + c.first_vertex, c.vertex_count,
                           c.index_count ? frame_.indices.data() + c.first_index : nullptr, c.index_count);
          break;
      }
    }
    blend_ = BlendMode::normal;
    // The frame just drawn becomes the one to compare with, and the older buffers go back to
    // frame_, where begin_frame clears them for reuse.
    std::swap(frame_, shown_);
  }
  finish_drawing();
}

void SdlBackend::finish_drawing() {
  clip_stack_.clear();
  apply_clip();
  if (screenshot_requested_ || keep_last_frame_) {
    // Must come before the present: after it the contents of the back buffer are no longer
    // defined.
    keep_frame();
    screenshot_requested_ = false;
  } else {
    last_frame_current_ = false;
  }
  if (window_) {
    SDL_RenderPresent(renderer_);
  } else {
    // There is nothing to present off screen, so the queued drawing is carried out on the surface
    // now.
    SDL_RenderFlush(renderer_);
  }
  ++frames_finished_;
}

// Returns a new surface that the caller must free, or null when the size or the pixels cannot be
// read.
SDL_Surface* SdlBackend::read_frame() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  // RGB only: a screenshot is opaque whatever the back buffer's alpha holds.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

void SdlBackend::keep_frame() {
  SDL_Surface* frame = read_frame();
  if (!frame) {
    // The older picture is kept but marked out of date, so save_screenshot does not pass it off as
    // this frame.
    last_frame_current_ = false;
    return;
  }
  if (last_frame_) SDL_FreeSurface(last_frame_);
  last_frame_ = frame;
  last_frame_current_ = true;
}

bool SdlBackend::save_screenshot(const std::string& path, std::string* error) {
  if (frames_finished_ == 0) {
    if (error) *error = path + ": no frame has been drawn yet";
    return false;
  }
  // The kept copy was read before the present and is preferred; otherwise the renderer is read
  // back as it stands.
  if (last_frame_ && last_frame_current_) return save_png(last_frame_, path, error);
  SDL_Surface* frame = read_frame();
  if (!frame) {
    if (error) *error = path + ": the frame cannot be read back";
    return false;
  }
  bool ok = save_png(frame, path, error);
  SDL_FreeSurface(frame);
  return ok;
}

void SdlBackend::poll_events(std::vector<InputEvent>& out) {
  if (!window_) return;  // an off-screen backend has no event source
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate_event(event, out);
  // Runs once per poll, so the countdown set by set_window_place is in polls, not in measured
  // time.
  if (placing_frames_ > 0) settle_window_place();
}

void SdlBackend::settle_window_place() {
  // Counted down before the checks, so the watch ends after its set number of polls whether or not
  // a correction is made. One correction at most is made, and a later move of the window is left
  // alone.
  --placing_frames_;
  if (is_fullscreen() || placing_corrected_) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (x == placing_x_ && y == placing_y_) return;
  // Once the frame is on, a move is taken as the client's: ask again.
  SDL_SetWindowPosition(window_, placing_x_, placing_y_);
  placing_corrected_ = true;
}

int SdlBackend::output_width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlBackend::output_height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlBackend::set_window_size(int w, int h) {
  if (window_ && w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

void SdlBackend::wait_for_events(int milliseconds) {
  if (!window_) return;
  // Leaves the event queued for the next poll.
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool SdlBackend::is_fullscreen() const {
  // The desktop flag contains the bit of ordinary fullscreen, so testing for any common bit finds
  // both kinds.
  return window_ && (own_fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void SdlBackend::set_fullscreen(bool fullscreen) {
  if (!window_ || fullscreen == is_fullscreen()) return;
  // Noted while the window is still windowed; afterwards its position and size would be those of
  // the display.
  if (fullscreen) windowed_place_ = window_place();
  // own_fullscreen_ is tested first so that fullscreen is left the way it was entered, even if a
  // window manager has started in the meantime.
  if (own_fullscreen_ || (fullscreen && !window_manager_running(window_))) {
    set_own_fullscreen(fullscreen);
    return;
  }
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlBackend::set_own_fullscreen(bool fullscreen) {
  // No manager to ask: the window itself loses its border and covers its display, and comes back.
  own_fullscreen_ = fullscreen;
  if (fullscreen) {
    SDL_Rect bounds{0, 0, 0, 0};
    // SDL gives a negative index when it cannot tell the display; the first display is used then.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    return;
  }
  SDL_SetWindowBordered(window_, SDL_TRUE);
  // A width of 0 means no windowed place was ever noted, so only the border comes back.
  if (windowed_place_.width <= 0) return;
  SDL_SetWindowSize(window_, windowed_place_.width, windowed_place_.height);
  SDL_SetWindowPosition(window_, windowed_place_.x, windowed_place_.y);
}

void SdlBackend::toggle_fullscreen() { set_fullscreen(!is_fullscreen()); }

SdlBackend::WindowPlace SdlBackend::window_place() const {
  if (!window_) return {};
  // While fullscreen, the place to return to is reported, so a caller that stores the result does
  // not store the display's size.
  if (is_fullscreen() && windowed_place_.width > 0) return windowed_place_;
  WindowPlace place;
  SDL_GetWindowPosition(window_, &place.x, &place.y);
  SDL_GetWindowSize(window_, &place.width, &place.height);
  return place;
}

void SdlBackend::set_window_place(const WindowPlace& place) {
  if (!window_ || place.width <= 0 || place.height <= 0) return;
  SDL_SetWindowSize(window_, place.width, place.height);
  // Only a place whose middle lies on some display: a monitor unplugged since
  // the last run must not leave the window out of sight.
  const SDL_Point middle{place.x + place.width / 2, place.y + place.height / 2};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    // On a single display 1920 wide, a window 400 wide at x = 1700 has its middle at 1900 and is
    // placed; at x = 1800 the middle is 2000, so only its size is applied.
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
      SDL_SetWindowPosition(window_, place.x, place.y);
      // Remembered for settle_window_place, which compares the window with it over the next 60
      // polls.
      placing_x_ = place.x;
      placing_y_ = place.y;
      placing_frames_ = kFramesPerSecond;
      placing_corrected_ = false;
      break;
    }
  }
}

// Takes the index of a connected device, while close_controller takes the instance id: SDL reports
// an added controller by the first and a removed one by the second.
void SdlBackend::open_controller(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(device_index)) controllers_.push_back(pad);
}

void SdlBackend::close_controller(int instance_id) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    auto* pad = static_cast<SDL_GameController*>(*it);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance_id) {
      SDL_GameControllerClose(pad);
      controllers_.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      return;
    }
  }
}

void SdlBackend::wait_next_frame() {
  if (!window_) return;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t period = frequency / kFramesPerSecond;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (next_tick_ == 0) next_tick_ = now;
  // The tick advances from the previous tick and not from now, so small errors do not add up. A
  // frame that took 20 ms against a period of 16.7 is 3.3 ms late, and the next tick is then 13.4
  // ms away.
  next_tick_ += period;
  if (now >= next_tick_) {
    // Late: no wait. After a long stall the cadence restarts instead of
    // rushing through the missed ticks.
    if (now - next_tick_ > period) next_tick_ = now;
    return;
  }
  const uint64_t remaining = next_tick_ - now;
  // With vsync the present already waited for the display; waiting again for
  // a tick that is almost due would only risk missing the next refresh.
  if (vsync_ && remaining < period / 4) return;
  // Rounded down to whole milliseconds, so 10.7 ms waits 10; the next call measures from the same
  // fixed ticks and makes up the rest.
  SDL_Delay(static_cast<Uint32>(remaining * 1000 / frequency));
}

}  // namespace engine
