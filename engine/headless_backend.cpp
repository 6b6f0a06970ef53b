/*
 * Answers the questions a renderer would be asked by measuring and counting. load_texture passes
 * the first bytes of a file to read_image_size, so a texture gets its real dimensions while its
 * pixels stay unread. begin_frame resets the frame's tallies, draw_triangles adds to them and,
 * while recording, copies the geometry with the blend mode in force at that moment. Totals run on
 * across frames. Input events wait in a queue until poll_events hands them over in order.
 */
#include "engine/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {
namespace {

uint32_t big_endian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t little_endian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  // Starts at the last byte so that p[0] ends up lowest: bytes 34 12 give 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool has_tag(const uint8_t* p, const char* tag) { return std::equal(tag, tag + 4, p); }

// Enough for the longest header read below, which needs 30 bytes.
constexpr std::size_t kHeaderBytes = 64;

}  // namespace

// The outputs may already be written when the result is false, for example for a PNG of width 0.
bool read_image_size(const uint8_t* data, std::size_t size, int& width, int& height) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // 24 bytes are the signature (8), chunk length (4), "IHDR" (4), width (4) and height (4).
  if (size >= 24 && std::equal(kPng, kPng + 8, data) && has_tag(data + 12, "IHDR")) {
    width = static_cast<int>(big_endian32(data + 16));
    height = static_cast<int>(big_endian32(data + 20));
    // A size with its top bit set turns negative as an int and is refused together with zero.
    return width > 0 && height > 0;
  }
  // The VP8 and VP8X branches read up to payload byte 9, which is byte 29 of the file.
  if (size < 30 || !has_tag(data, "RIFF") || !has_tag(data + 8, "WEBP")) return false;
  const uint8_t* chunk = data + 12;
  const uint8_t* payload = data + 20;
  if (has_tag(chunk, "VP8 ")) {
    // Lossy: frame tag (3 bytes), start code 9d 01 2a, then 14-bit sizes.
    if (payload[3] != 0x9d || payload[4] != 0x01 || payload[5] != 0x2a) return false;
    // The two bits above each 14-bit size hold a scaling hint and are masked off.
    width = static_cast<int>(little_endian(payload + 6, 2) & 0x3fff);
    height = static_cast<int>(little_endian(payload + 8, 2) & 0x3fff);
  } else if (has_tag(chunk, "VP8L")) {
    // Lossless: signature 0x2f, then width-1 and height-1 in 14 bits each.
    if (payload[0] != 0x2f) return false;
    uint32_t bits = little_endian(payload + 1, 4);
    width = static_cast<int>((bits & 0x3fff) + 1);
    height = static_cast<int>(((bits >> 14) & 0x3fff) + 1);
  } else if (has_tag(chunk, "VP8X")) {
    // Extended: flags and reserved bytes, then canvas width-1 and height-1 in 24 bits.
    width = static_cast<int>(little_endian(payload + 4, 3) + 1);
    height = static_cast<int>(little_endian(payload + 7, 3) + 1);
  } else {
    return false;
  }
  return width > 0 && height > 0;
}

std::shared_ptr<Texture> HeadlessBackend::load_texture(const std::string& full_path) {
  std::ifstream in(full_path, std::ios::binary);
  if (!in) return nullptr;
  uint8_t header[kHeaderBytes] = {};
  in.read(reinterpret_cast<char*>(header), kHeaderBytes);
  int w = 0, h = 0;
  // gcount is the number of bytes really read, so a truncated file fails the length checks instead
  // of being judged by the zeros that pad the buffer.
  if (!read_image_size(header, static_cast<std::size_t>(in.gcount()), w, h)) return nullptr;
  ++textures_loaded_;
  return std::make_shared<Texture>(w, h, full_path);
}

std::shared_ptr<Texture> HeadlessBackend::render_text(const TextRequest& request) {
  // A rough estimate: glyphs about half as wide as the font is tall.
  float glyph = request.size * 0.55f;
  float line_height = std::ceil(request.size * 1.2f);
  float widest = 0;
  int lines = 0;
  std::size_t start = 0;
  // With <=, an empty text and the empty piece after a final newline each count as a line.
  while (start <= request.text.size()) {
    std::size_t end = request.text.find('\n', start);
    if (end == std::string::npos) end = request.text.size();
    int glyphs = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts as one glyph.
    for (std::size_t i = start; i < end; ++i)
      if ((static_cast<uint8_t>(request.text[i]) & 0xc0) != 0x80) ++glyphs;
    float w = glyphs * glyph;
    if (request.max_width > 0 && w > request.max_width) {
      lines += static_cast<int>(std::ceil(w / request.max_width));
      w = request.max_width;
    } else {
      ++lines;
    }
    widest = std::max(widest, w);
    start = end + 1;
  }
  int width = std::max(1, static_cast<int>(std::ceil(widest)));
  int height = std::max(1, static_cast<int>(lines * line_height));
  return std::make_shared<Texture>(width, height, "text:" + request.text);
}

void HeadlessBackend::begin_frame(float, float) {
  draws_.clear();
  frame_draw_count_ = 0;
  // Starting from zero keeps a push left open in one frame out of the next.
  clip_depth_ = 0;
  blend_ = BlendMode::normal;
}

void HeadlessBackend::draw_triangles(const Texture* texture, const Vertex* vertices, int vertex_count,
                                     const int* indices, int index_count) {
  ++total_draw_calls_;
  ++frame_draw_count_;
  if (!recording_) return;
  // Vertices and indices are copied, but the texture is kept as a plain pointer, so a recorded
  // call does not keep its texture alive.
  draws_.push_back({texture, std::vector<Vertex>(vertices, vertices + vertex_count),
                    std::vector<int>(indices, indices + index_count), blend_});
}

void HeadlessBackend::push_clip(const Rect&) { ++clip_depth_; }

void HeadlessBackend::pop_clip() {
  if (clip_depth_ > 0) --clip_depth_;
}

void HeadlessBackend::end_frame() { ++frames_; }

bool HeadlessBackend::save_screenshot(const std::string& path, std::string* error) {
  if (error) *error = path + ": a headless run draws no picture";
  return false;
}

// Appends to whatever `out` already holds; each queued event is delivered once.
void HeadlessBackend::poll_events(std::vector<InputEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void HeadlessBackend::set_window_size(int w, int h) {
  // Unless both sides are positive, the old size stays as a whole.
  if (w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

}  // namespace engine
