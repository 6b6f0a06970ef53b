/*
 * Builds board objects from a frame, a texture or an image file, passing each through
 * engine::finish_create, and decides whether gravity may move one.
 */
#include "board/grid_obj_sprite.h"

GridObjSprite* GridObjSprite::create(const std::string& frame_name) {
  auto* o = new GridObjSprite();
  return engine::finish_create(o, o->init_with_sprite_frame_name(frame_name));
}

GridObjSprite* GridObjSprite::create(engine::SpriteFrame* frame) {
  auto* o = new GridObjSprite();
  return engine::finish_create(o, o->init_with_sprite_frame(frame));
}

GridObjSprite* GridObjSprite::create(std::shared_ptr<engine::Texture> texture, const engine::Rect& rect) {
  auto* o = new GridObjSprite();
  return engine::finish_create(o, o->init_with_texture(texture, rect));
}

GridObjSprite* GridObjSprite::create_from_file(const std::string& image_file) {
  auto* o = new GridObjSprite();
  return engine::finish_create(o, o->init_with_file(image_file));
}

GridObjSprite::~GridObjSprite() = default;

bool GridObjSprite::can_fall() const {
  if (move_state == motion::held) return false;
  // Tested before the overlay, so a special falls even under a web or spider; other kinds need
  // overlay_kind 0 and a kind from red to can.
  if (kind::is_special(kind)) return true;
  return overlay_kind == 0 && kind >= kind::red && kind <= kind::can;
}
