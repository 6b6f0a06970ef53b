/*
 * Stretches a sprite frame over the node's content size as a grid of three by three cells, so that
 * the corners keep their size while the edges and centre stretch. The factories end in
 * init_with_sprite_frame, which retains the frame and starts the node at the frame's own size. On
 * each draw, compute_mesh rebuilds the grid from the current content size.
 */
#include "engine/scale9_sprite.h"

#include <algorithm>

#include "engine/sprite_frame_cache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& image_file, Rect cap_insets) {
  // A plain sprite resolves the picture and its size the same way Sprite does.
  Sprite* picture = Sprite::create(image_file);
  if (!picture) return nullptr;
  // The temporary sprite belongs to the autorelease pool, so its frame stays alive until the new
  // object has retained it.
  return create_with_sprite_frame(picture->sprite_frame(), cap_insets);
}

Scale9Sprite* Scale9Sprite::create_with_sprite_frame_name(const std::string& frame_name, Rect cap_insets) {
  SpriteFrame* frame = SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
  return frame ? create_with_sprite_frame(frame, cap_insets) : nullptr;
}

Scale9Sprite* Scale9Sprite::create_with_sprite_frame(SpriteFrame* frame, Rect cap_insets) {
  auto* sprite = new Scale9Sprite();
  return finish_create(sprite, sprite->init_with_sprite_frame(frame, cap_insets));
}

bool Scale9Sprite::init_with_sprite_frame(SpriteFrame* frame, Rect cap_insets) {
  if (!frame || !Node::init()) return false;
  // Retaining first keeps the frame alive when the same one is set again.
  frame->retain();
  if (frame_) frame_->release();
  frame_ = frame;
  cap_insets_ = cap_insets;
  set_anchor_point({0.5f, 0.5f});
  set_content_size(original_size());
  return true;
}

Scale9Sprite::~Scale9Sprite() {
  if (frame_) frame_->release();
}

Size Scale9Sprite::original_size() const {
  if (!frame_) return {};
  return {frame_->rect().width, frame_->rect().height};
}

bool Scale9Sprite::compute_mesh(const Affine& world, uint8_t opacity, Color3B color, std::vector<Vertex>& vertices,
                                std::vector<int>& indices) const {
  if (!frame_) return false;
  std::shared_ptr<Texture> texture = frame_->texture();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return false;
  const Rect frame_rect = frame_->rect();
  const float fw = frame_rect.width, fh = frame_rect.height;
  const Size size = content_size();
  if (fw <= 0 || fh <= 0 || size.width <= 0 || size.height <= 0) return false;

  Rect centre = cap_insets_;
  // Insets without area fall back to equal thirds.
  if (centre.width <= 0 || centre.height <= 0) centre = {fw / 3, fh / 3, fw / 3, fh / 3};
  float left = std::clamp(centre.x, 0.0f, fw), top = std::clamp(centre.y, 0.0f, fh);
  // What remains beyond the centre, limited so that opposite caps never overlap in the frame. A
  // frame 30 wide with a centre at 10, width 10, gives left and right caps of 10.
  float right = std::clamp(fw - (centre.x + centre.width), 0.0f, fw - left);
  float bottom = std::clamp(fh - (centre.y + centre.height), 0.0f, fh - top);

  // Caps keep their pixel size unless the panel is smaller than both caps
  // together; then they shrink in proportion instead of overlapping.
  float sx = left + right > size.width ? size.width / (left + right) : 1.0f;
  float sy = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
  // With caps of 10, a width of 100 gives 0, 10, 90, 100; a width of 10 halves the caps and gives
  // 0, 5, 5, 10.
  const float xs[4] = {0, left * sx, size.width - right * sx, size.width};
  const float ys[4] = {0, bottom * sy, size.height - top * sy, size.height};  // y up
  // The same grid lines in frame pixels (y down from the frame's top).
  const float fxs[4] = {0, left, fw - right, fw};
  // Runs from the frame's bottom to its top, to pair with ys, where y points up.
  const float fys[4] = {fh, fh - bottom, top, 0};

  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  const bool rotated = frame_->rotated();
  auto uv = [&](float fx, float fy) -> Vec2 {
    // A rotated frame lies turned a quarter clockwise in the page.
    float px = rotated ? frame_rect.x + (fh - fy) : frame_rect.x + fx;
    // For a rotated frame, moving right in the frame moves down the page, and moving down moves
    // left.
    float py = rotated ? frame_rect.y + fx : frame_rect.y + fy;
    return {px / tw, py / th};
  };

  // The failure exits come earlier and leave the caller's vectors untouched.
  vertices.clear();
  indices.clear();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      Vec2 p = world.apply({xs[column], ys[row]});
      Vec2 t = uv(fxs[column], fys[row]);
      vertices.push_back({p.x, p.y, t.x, t.y, color.r, color.g, color.b, opacity});
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      int a = row * 4 + column;
      // Vertices are stored four to a row, so a + 4 lies directly above a. The first cell uses 0,
      // 1, 5 and 0, 5, 4.
      indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  }
  return true;
}

void Scale9Sprite::draw(RenderBackend& renderer, const Affine& world, uint8_t opacity, Color3B color) {
  // A true result guarantees a frame with a texture.
  if (!compute_mesh(world, opacity, color, vertices_, indices_)) return;
  std::shared_ptr<Texture> texture = frame_->texture();
  renderer.draw_triangles(texture.get(), vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size()));
}

}  // namespace engine
