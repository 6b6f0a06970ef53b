// A line (or block) of text drawn from a TrueType font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/node.h"

namespace engine {

enum class VerticalAlign { top, center, bottom };

// The text is rendered into a texture by the backend (white, tinted with the
// text colour) when it changes, and again when drawn through another
// backend. The content size is the rendered size, or the dimensions when
// given. Without text rendering (a backend that returns no texture) the size
// is estimated as 0.55 x font size per character and one font size per line,
// so layout code behaves the same everywhere.
class Label : public Node {
 public:
  // The asset every system font name maps to.
  static constexpr const char* kSystemFontFile = "fonts/arial.ttf";

  static Label* create();
  // dimensions: width > 0 wraps at that width and aligns lines in it; height
  // > 0 fixes the box height (text placed by the vertical alignment).
  static Label* create_with_ttf(const std::string& text, const std::string& font_file, float size, Size dimensions = {},
                                TextAlign align = TextAlign::left);
  // Any font name (e.g. "Arial" or "") uses the bundled font.
  static Label* create_with_system_font(const std::string& text, const std::string& font_name, float size,
                                        Size dimensions = {}, TextAlign align = TextAlign::left);
  // The face, shaping script and line-breaking language of `font` apply.
  static Label* create_with_font(const std::string& text, const FontFace& font, float size, Size dimensions = {},
                                 TextAlign align = TextAlign::left);
  bool init_with_font(const std::string& text, const FontFace& font, float size, Size dimensions, TextAlign align);

  void set_string(const std::string& text);
  const std::string& string() const { return text_; }
  // Multiplies the node colour and opacity.
  void set_text_color(Color4B color) { text_color_ = color; }
  Color4B text_color() const { return text_color_; }
  void set_dimensions(Size dimensions);
  void set_dimensions(float width, float height) { set_dimensions(Size(width, height)); }
  Size dimensions() const { return dimensions_; }
  void set_max_line_width(float width) { set_dimensions(Size(width, dimensions_.height)); }
  void set_alignment(TextAlign align);
  TextAlign alignment() const { return align_; }
  void set_vertical_alignment(VerticalAlign align) { vertical_align_ = align; }
  VerticalAlign vertical_alignment() const { return vertical_align_; }
  void set_font_size(float size);
  float font_size() const { return font_size_; }
  void set_font_file(const std::string& font_file) { set_font(FontFace{font_file, 0, {}, {}}); }
  void set_font(const FontFace& font);
  // Full path of the font (or the asset name when it does not exist).
  const std::string& font_path() const { return font_path_; }
  // The font as given, with its face, script and language.
  const FontFace& font() const { return font_; }

  // Approximate outline: the text drawn in the outline colour around itself.
  void enable_outline(Color4B color, int width);
  void enable_shadow(Color4B color, Vec2 offset = {2, -2});
  void disable_effects();

  // Size of the text alone (without dimensions), rendered or estimated.
  Size text_size() const { return text_size_; }
  // True when the last rendering produced a texture.
  bool has_texture() const { return texture_ != nullptr; }

  void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

  // The estimate used without text rendering.
  static Size estimate_text_size(const std::string& text, float font_size, float max_width);

 protected:
  Label() = default;

 private:
  void refresh(RenderBackend& renderer);
  void update_layout();
  void draw_text_quad(RenderBackend& renderer, const Affine& world, Vec2 offset, Color4B tint);

  std::string text_;
  std::string font_path_;
  FontFace font_;
  float font_size_ = 24;
  Size dimensions_;
  TextAlign align_ = TextAlign::left;
  VerticalAlign vertical_align_ = VerticalAlign::top;
  Color4B text_color_;
  bool outline_ = false;
  Color4B outline_color_{0, 0, 0, 255};
  int outline_width_ = 0;
  bool shadow_ = false;
  Color4B shadow_color_{0, 0, 0, 128};
  Vec2 shadow_offset_;

  std::shared_ptr<Texture> texture_;
  const RenderBackend* rendered_by_ = nullptr;
  uint64_t generation_ = 0;  // texture cache generation at rendering (changes with the backend)
  bool dirty_ = true;
  Size text_size_;
};

}  // namespace engine
