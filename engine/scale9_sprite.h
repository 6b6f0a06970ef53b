// A nine-slice sprite: corners keep their size, edges stretch along one axis
// and the centre along both, so one small picture frames panels of any size.
#pragma once

#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  // cap_insets: the stretchable centre, in pixels of the picture (x, y from
  // its top-left corner, y down). An empty rectangle takes the middle third.
  static Scale9Sprite* create(const std::string& image_file, Rect cap_insets = {});
  static Scale9Sprite* create_with_sprite_frame_name(const std::string& frame_name, Rect cap_insets = {});
  static Scale9Sprite* create_with_sprite_frame(SpriteFrame* frame, Rect cap_insets = {});
  bool init_with_sprite_frame(SpriteFrame* frame, Rect cap_insets);
  ~Scale9Sprite() override;

  void set_cap_insets(Rect cap_insets) { cap_insets_ = cap_insets; }
  Rect cap_insets() const { return cap_insets_; }
  // The drawn size (the content size).
  void set_preferred_size(Size size) { set_content_size(size); }
  Size preferred_size() const { return content_size(); }
  SpriteFrame* sprite_frame() const { return frame_; }
  // The frame's own size in pixels.
  Size original_size() const;

  // The 16 grid corners and 9 quads (54 indices) as drawn; false when there
  // is nothing to draw.
  bool compute_mesh(const Affine& world, uint8_t opacity, Color3B color, std::vector<Vertex>& vertices,
                    std::vector<int>& indices) const;
  void draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

 protected:
  Scale9Sprite() = default;

 private:
  SpriteFrame* frame_ = nullptr;
  Rect cap_insets_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
