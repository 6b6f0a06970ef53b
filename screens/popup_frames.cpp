// The popups of the game screen, built hidden with the layer so opening one
// only fills and shows it: the dim picture behind them, the frames of the
// pause, syringe, purchase, exit and shop popups, the result background and
// the two pictures of a cleared stage.
#include "board/game_layer.h"
#include "engine/scale9_sprite.h"
#include "screens/hud_layout.h"
#include "state/globals.h"

namespace {

engine::Scale9Sprite* add_panel(GameLayer* layer, engine::Size size, engine::Vec2 at) {
  auto* panel = engine::Scale9Sprite::create_with_sprite_frame_name("popup_bg.webp");
  if (!panel) return nullptr;
  panel->set_preferred_size(size);
  panel->set_position(at);
  panel->set_visible(false);
  layer->add_child(panel, zorder::popup);
  return panel;
}

// An empty, hidden holder of the given size centred on `at`.
engine::Node* add_holder(GameLayer* layer, engine::Size size, engine::Vec2 at) {
  auto* node = engine::Node::create();
  node->set_content_size(size);
  node->set_anchor_point({0.5f, 0.5f});
  node->set_position(at);
  node->set_visible(false);
  layer->add_child(node, zorder::popup);
  return node;
}

engine::Sprite* add_hidden(GameLayer* layer, const char* frame_name, engine::Vec2 at, int z) {
  engine::Sprite* sprite = add_hud_sprite(layer, frame_name, at, z);
  if (sprite) sprite->set_visible(false);
  return sprite;
}

}  // namespace

void GameLayer::build_popups() {
  const HudFrame f = hud_frame(*this);
  const engine::Vec2 centre{f.centre_x, f.centre_y};

  dim_layer = add_hidden(this, "pop_back.webp", centre, zorder::dim);
  if (dim_layer) {
    dim_layer->set_opacity(204);
    dim_layer->set_scale(22.5f, 40);
  }
  // Versus mode has no retry, so its pause popup is shorter.
  pause_popup = add_panel(this, {480, ex_cPlaytype == play_type::versus ? 436.0f : 570.0f}, centre);
  // The syringe's colours take the place of the booster buttons.
  syringe_popup = add_holder(this, {f.width, 112}, {f.centre_x, f.bottom + 70});
  itembuy_popup = add_panel(this, {600, 780}, centre);
  exit_popup = add_panel(this, {480, 360}, centre);
  shop_popup = add_holder(this, {f.width, f.height}, centre);

  result_popup = add_hidden(this, "result_pop.webp", {f.centre_x, f.centre_y - 50}, zorder::popup);
  clear_banner = add_hidden(this, "pumpkin.webp", {f.centre_x, f.centre_y + 90}, zorder::popup_decoration);
  clear_title = add_hidden(this, "missioncompletrted.webp", {f.centre_x, f.centre_y - 130}, zorder::popup_decoration);
}
