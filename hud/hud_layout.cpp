/*
 * Finds the edges and centre of the visible rectangle and makes the sprites and buttons that are
 * placed against them. Pictures come from the sprite frame cache by name, so their sheet must be
 * loaded first. Where a picture can't be made, the helpers return null and leave the parent
 * untouched, which callers have to check.
 */
#include "hud/hud_layout.h"

#include "board/game_layer.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr engine::Color3B kPressedGrey = {128, 128, 128};

engine::Sprite* button_image(const char* frame_name, engine::Rect region) {
  engine::SpriteFrame* whole = engine::SpriteFrameCache::instance().get_sprite_frame_by_name(frame_name);
  if (!whole) return nullptr;
  if (region.width <= 0 || region.height <= 0) return engine::Sprite::create_with_sprite_frame(whole);
  // The region is measured from the frame's own corner, while create_region takes sheet
  // coordinates, so the two corners are added: a frame at (100, 40) with region {10, 5, 30, 20} is
  // cut at {110, 45, 30, 20}.
  const engine::Rect r = whole->rect();
  return engine::Sprite::create_with_sprite_frame(
      engine::SpriteFrame::create_region(whole, {r.x + region.x, r.y + region.y, region.width, region.height}));
}

}  // namespace

HudFrame hud_frame(const GameLayer& layer) {
  HudFrame f;
  f.left = layer.board().visible_origin()[0];
  f.bottom = layer.board().visible_origin()[1];
  f.width = layer.board().visible_size()[0];
  f.height = layer.board().visible_size()[1];
  f.right = f.left + f.width;
  f.top = f.bottom + f.height;
  f.centre_x = f.left + f.width / 2;
  f.centre_y = f.bottom + f.height / 2;
  return f;
}

engine::Sprite* add_hud_sprite(engine::Node* parent, const char* frame_name, engine::Vec2 at, int z) {
  engine::Sprite* sprite = engine::Sprite::create_with_sprite_frame_name(frame_name);
  if (!sprite) return nullptr;
  sprite->set_position(at);
  parent->add_child(sprite, z);
  return sprite;
}

engine::MenuItemSprite* make_hud_button(const char* frame_name, engine::Rect region, int tag,
                                        engine::MenuItem::Callback callback) {
  engine::Sprite* normal = button_image(frame_name, region);
  // The pressed state needs a sprite of its own, since the grey tint on a shared one would show in
  // the normal state too.
  engine::Sprite* pressed = button_image(frame_name, region);
  if (!normal || !pressed) return nullptr;
  pressed->set_color(kPressedGrey);
  auto* button = engine::MenuItemSprite::create(normal, pressed, std::move(callback));
  button->set_tag(tag);
  return button;
}
