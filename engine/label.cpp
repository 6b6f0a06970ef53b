/*
 * Keeps a text with its font and box, and draws it as textured quads. Setters that change the
 * rendered picture call refresh, which asks the backend for a texture, stores the text size and
 * ends in update_layout, where the content size is set. Colours, effects and vertical alignment
 * take effect in draw and need no new texture. draw itself refreshes first when the backend or the
 * texture cache generation has changed.
 */
#include "engine/label.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Multiplies two bytes as fractions of 255. Adding 127 rounds to the nearest value: 100 * 130
// gives 51, where plain division would give 50.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

Label* Label::create() {
  auto* label = new Label();
  return finish_create(label, label->init_with_font("", FontFace{kSystemFontFile, 0, {}, {}}, 24, {}, TextAlign::left));
}

Label* Label::create_with_ttf(const std::string& text, const std::string& font_file, float size, Size dimensions,
                              TextAlign align) {
  return create_with_font(text, FontFace{font_file, 0, {}, {}}, size, dimensions, align);
}

Label* Label::create_with_font(const std::string& text, const FontFace& font, float size, Size dimensions,
                               TextAlign align) {
  auto* label = new Label();
  return finish_create(label, label->init_with_font(text, font, size, dimensions, align));
}

Label* Label::create_with_system_font(const std::string& text, const std::string& font_name, float size,
                                      Size dimensions, TextAlign align) {
  (void)font_name;  // one bundled font stands in for every system font
  return create_with_ttf(text, kSystemFontFile, size, dimensions, align);
}

bool Label::init_with_font(const std::string& text, const FontFace& font, float size, Size dimensions,
                           TextAlign align) {
  if (!Node::init()) return false;
  set_anchor_point({0.5f, 0.5f});
  text_ = text;
  font_ = font;
  // Resolved here and kept, so later renderings reuse the path without another lookup.
  font_path_ = FileUtils::instance().full_path_for_filename(font.file);
  // A size of zero or less becomes 1 here, whereas set_font_size ignores such a value and keeps
  // the old one.
  font_size_ = size > 0 ? size : 1;
  dimensions_ = dimensions;
  align_ = align;
  // Comes last because it renders from the fields set above.
  refresh(Director::instance().backend());
  return true;
}

void Label::set_string(const std::string& text) {
  if (text == text_ && !dirty_) return;
  text_ = text;
  // Rendered at once so the content size is right for layout code that reads
  // it straight after the change.
  refresh(Director::instance().backend());
}

void Label::set_dimensions(Size dimensions) {
  if (dimensions == dimensions_) return;
  // Only the width goes into the text request, as the wrapping limit. A new height changes the box
  // alone, so the texture can stay.
  bool rewrap = dimensions.width != dimensions_.width;
  dimensions_ = dimensions;
  if (rewrap) {
    refresh(Director::instance().backend());
  } else {
    update_layout();
  }
}

void Label::set_alignment(TextAlign align) {
  if (align == align_) return;
  align_ = align;
  // The backend aligns the lines of a block inside the texture, so a change of alignment needs a
  // new rendering and not just a new position.
  refresh(Director::instance().backend());
}

void Label::set_font_size(float size) {
  if (size <= 0 || size == font_size_) return;
  font_size_ = size;
  refresh(Director::instance().backend());
}

void Label::set_font(const FontFace& font) {
  std::string path = FileUtils::instance().full_path_for_filename(font.file);
  // Compares the resolved path, so two names for the same file do not cause a new rendering when
  // face, script and language agree.
  if (path == font_path_ && font.index == font_.index && font.script == font_.script && font.language == font_.language)
    return;
  font_ = font;
  font_path_ = path;
  refresh(Director::instance().backend());
}

void Label::enable_outline(Color4B color, int width) {
  // A width of zero or less switches the outline off.
  outline_ = width > 0;
  outline_color_ = color;
  outline_width_ = width;
}

void Label::enable_shadow(Color4B color, Vec2 offset) {
  shadow_ = true;
  shadow_color_ = color;
  shadow_offset_ = offset;
}

void Label::disable_effects() {
  outline_ = false;
  shadow_ = false;
}

// Measures each line between newlines and wraps it by division. Ten characters at size 20 are 110
// wide; with max_width 50 they become 3 lines, so the result is 50 x 60. Empty text gives a zero
// size, and a max_width of 0 means no wrapping.
Size Label::estimate_text_size(const std::string& text, float font_size, float max_width) {
  if (text.empty()) return {};
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    int characters = 0;
    for (size_t i = start; i < end; ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes
    }
    float width = 0.55f * font_size * static_cast<float>(characters);
    int wrapped = 1;
    if (max_width > 0 && width > max_width) {
      wrapped = static_cast<int>(std::ceil(width / max_width));
      width = max_width;
    }
    widest = std::max(widest, width);
    lines += wrapped;
    start = end + 1;
  }
  return {widest, font_size * static_cast<float>(lines)};
}

// Replaces the texture and everything derived from it. Empty text is not sent to the backend and
// simply has no texture.
void Label::refresh(RenderBackend& renderer) {
  texture_.reset();
  if (!text_.empty()) {
    TextRequest request;
    request.font_path = font_path_;
    request.face_index = font_.index;
    request.script = font_.script;
    request.language = font_.language;
    request.size = font_size_;
    request.text = text_;
    request.max_width = dimensions_.width;
    request.align = align_;
    texture_ = renderer.render_text(request);
  }
  // Stored even when no texture came back; otherwise draw would ask a backend without text
  // rendering again on every frame.
  rendered_by_ = &renderer;
  generation_ = TextureCache::instance().generation();
  dirty_ = false;
  text_size_ = texture_ ? Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()))
                        : estimate_text_size(text_, font_size_, dimensions_.width);
  update_layout();
}

// Each side is decided separately: dimensions of 300 x 0 around a text of 120 x 28 give a content
// size of 300 x 28.
void Label::update_layout() {
  set_content_size({dimensions_.width > 0 ? dimensions_.width : text_size_.width,
                    dimensions_.height > 0 ? dimensions_.height : text_size_.height});
}

void Label::draw_text_quad(RenderBackend& renderer, const Affine& world, Vec2 offset, Color4B tint) {
  Size box = content_size();
  float w = text_size_.width, h = text_size_.height;
  // Places the text inside the content box. Text wider than the box gets a negative x when centred
  // or right-aligned and sticks out on the left.
  float x = align_ == TextAlign::left ? 0 : align_ == TextAlign::center ? (box.width - w) / 2 : box.width - w;
  float y = vertical_align_ == VerticalAlign::top      ? box.height - h
            : vertical_align_ == VerticalAlign::center ? (box.height - h) / 2
                                                       : 0;
  x += offset.x;
  y += offset.y;
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  // The vertical coordinate is flipped: y grows upwards in the node while the texture's first row
  // is the top of the text, so the lower corners take v = 1.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    vertices[i] = {p.x, p.y, uvs[i].x, uvs[i].y, tint.r, tint.g, tint.b, tint.a};
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  renderer.draw_triangles(texture_.get(), vertices, 4, kIndices, 6);
}

void Label::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  if (dirty_ || rendered_by_ != &renderer || generation_ != TextureCache::instance().generation()) {
    refresh(renderer);
  }
  // Without a texture nothing is drawn, though the label still takes up its estimated size in the
  // layout.
  if (!texture_) return;
  // Node colour and opacity are applied to shadow and outline as well, so the effects fade
  // together with the text.
  auto tinted = [&](Color4B c) {
    return Color4B{multiply(c.r, color.r), multiply(c.g, color.g), multiply(c.b, color.b), multiply(c.a, opacity)};
  };
  // Later quads cover earlier ones, so the order has to be shadow, outline, text.
  if (shadow_) draw_text_quad(renderer, world, shadow_offset_, tinted(shadow_color_));
  if (outline_) {
    auto d = static_cast<float>(outline_width_);
    // Four sides and four corners at distance d along each axis. With shadow and outline both on,
    // a label costs 1 + 8 + 1 = 10 draw calls.
    const Vec2 around[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (Vec2 offset : around) draw_text_quad(renderer, world, offset, tinted(outline_color_));
  }
  draw_text_quad(renderer, world, {}, tinted(text_color_));
}

}  // namespace engine
