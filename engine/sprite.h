// Textured quads: frames of a picture (SpriteFrame) and the node that draws
// one (Sprite).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/node.h"

namespace engine {

// A rectangle of a picture page. The rectangle is in page pixels with y down
// (as in the image file). A rotated frame is stored turned 90 degrees
// clockwise in the page, so it covers rect.height x rect.width pixels there.
// A trimmed frame (transparent border cut away) keeps its untrimmed size in
// original_size and the shift of the trimmed centre in offset (y up).
class SpriteFrame : public Ref {
 public:
  // texture_file is an asset name (or a full path under the assets root); the
  // picture is loaded on first use.
  static SpriteFrame* create(const std::string& texture_file, Rect rect);
  static SpriteFrame* create(const std::string& texture_file, Rect rect, bool rotated, Vec2 offset, Size original_size);
  static SpriteFrame* create_with_texture(std::shared_ptr<Texture> texture, Rect rect);
  static SpriteFrame* create_with_texture(std::shared_ptr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                          Size original_size);
  // A plain (unrotated, untrimmed) region of the same page as `base`.
  static SpriteFrame* create_region(const SpriteFrame* base, Rect region_in_page);

  // Null when the picture cannot be loaded.
  std::shared_ptr<Texture> texture() const;
  // Full path of the page picture; empty for frames made from a texture.
  const std::string& texture_path() const { return texture_path_; }
  Rect rect() const { return rect_; }
  bool rotated() const { return rotated_; }
  Vec2 offset() const { return offset_; }
  Size original_size() const { return original_size_; }
  // The name the picture is known by (a frame of a sheet or a picture file);
  // empty for regions and frames made from a texture.
  const std::string& picture_name() const { return picture_name_; }
  void set_picture_name(const std::string& name) { picture_name_ = name; }

 private:
  SpriteFrame() = default;
  std::string picture_name_;
  std::string texture_path_;
  mutable std::shared_ptr<Texture> texture_;  // a texture given to the frame (fixed_texture_)
  // A page picture belongs to the texture cache, which lets it go when its
  // scene ends; the frame decodes it again when it is next drawn.
  mutable std::weak_ptr<Texture> page_;
  mutable bool page_failed_ = false;
  mutable uint64_t texture_generation_ = 0;
  bool fixed_texture_ = false;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size original_size_;
};

class Sprite : public Node {
 public:
  // Makes the node a named picture is dressed with when a sprite shows it (a
  // caption written over a wordless button), or null for none; the sprite
  // keeps it as a child named kDressingName and drops it when its frame
  // changes.
  using PictureHook = std::function<Node*(const std::string& picture_name, Size picture_size)>;
  static void set_picture_hook(PictureHook hook);
  static constexpr const char* kDressingName = "picture dressing";

  ~Sprite() override;
  // An empty sprite: draws nothing until it gets a frame.
  static Sprite* create();
  // A whole picture by asset name; null when missing.
  static Sprite* create(const std::string& image_file);
  // A region (page pixels, y down) of a picture; null when missing.
  static Sprite* create(const std::string& image_file, Rect rect);
  // Null when the frame is not in the SpriteFrameCache.
  static Sprite* create_with_sprite_frame_name(const std::string& frame_name);
  static Sprite* create_with_sprite_frame(SpriteFrame* frame);
  static Sprite* create_with_texture(std::shared_ptr<Texture> texture, Rect rect);

  bool init() override;
  virtual bool init_with_file(const std::string& image_file);
  virtual bool init_with_file(const std::string& image_file, Rect rect);
  virtual bool init_with_sprite_frame_name(const std::string& frame_name);
  virtual bool init_with_sprite_frame(SpriteFrame* frame);
  virtual bool init_with_texture(std::shared_ptr<Texture> texture, Rect rect);

  // Also sets the content size to the frame's original size.
  void set_sprite_frame(SpriteFrame* frame);
  // Ignored (with a message) when the frame is not in the cache.
  void set_sprite_frame(const std::string& frame_name);
  SpriteFrame* sprite_frame() const { return frame_; }
  // Shows another plain region of the current page; the content size follows.
  void set_texture_rect(Rect rect_in_page);
  Rect texture_rect() const;
  void set_flipped_x(bool flipped) { flipped_x_ = flipped; }
  bool is_flipped_x() const { return flipped_x_; }
  void set_flipped_y(bool flipped) { flipped_y_ = flipped; }
  bool is_flipped_y() const { return flipped_y_; }
  std::shared_ptr<Texture> texture() const;

  // The quad as drawn: corners bottom-left, bottom-right, top-left, top-right
  // in design coordinates. False when there is nothing to draw.
  bool compute_quad(const Affine& world, uint8_t opacity, Color3B color, Vertex out[4]) const;
  void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

 protected:
  Sprite();

 private:
  SpriteFrame* frame_ = nullptr;
  bool dressed_ = false;
  bool flipped_x_ = false;
  bool flipped_y_ = false;
};

}  // namespace engine
