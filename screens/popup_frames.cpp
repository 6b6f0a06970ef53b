// The popups of the game screen, built hidden with the layer so opening one
// only fills and shows it: the dim picture behind them, the pause, syringe,
// purchase, not-enough-gold, exit and shop popups, the result background,
// the two pictures of a cleared stage and the lucky spin. The review request
// and the versus notices are made when they open.
#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "screens/game_popups.h"
#include "screens/popups/exit_popup.h"
#include "screens/popups/itembuy_popup.h"
#include "screens/popups/nogold_popup.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/result_popup.h"
#include "screens/popups/shop_popup.h"
#include "state/globals.h"

namespace {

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

template <typename Popup>
Popup* add_popup(GameLayer* layer, Popup* popup) {
  if (popup) layer->add_child(popup, zorder::popup);
  return popup;
}

}  // namespace

void GamePopups::build_popups() {
  const HudFrame f = hud_frame(layer_);
  const engine::Vec2 centre{f.centre_x, f.centre_y};
  auto press = [this](engine::Ref* sender) { layer_.cb_gamemenu_touched(sender); };

  layer_.hud().set_dim_layer(add_hidden(&layer_, "pop_back.webp", centre, zorder::dim));
  if (layer_.hud().dim_layer()) {
    layer_.hud().dim_layer()->set_opacity(204);
    layer_.hud().dim_layer()->set_scale(22.5f, 40);
  }
  pause_popup_ = add_popup(&layer_, PausePopup::create(centre, ex_cPlaytype == play_type::versus, press));
  // The syringe's colours take the place of the booster buttons.
  layer_.boosters().set_syringe_popup(add_holder(&layer_, {f.width, 112}, {f.centre_x, f.bottom + 70}));
  itembuy_popup_ = add_popup(&layer_, ItemBuyPopup::create(centre, press));
  nogold_popup_ = add_popup(&layer_, NoGoldPopup::create(centre, press));
  exit_popup_ = add_popup(&layer_, ExitPopup::create(centre, press));
  shop_popup_ = add_popup(&layer_, ShopPopup::create({f.width, f.height}, centre, press));

  result_popup_ = ResultPopup::create(press);
  if (result_popup_) {
    result_popup_->set_position(f.centre_x, f.centre_y - 50);
    result_popup_->set_visible(false);
    layer_.add_child(result_popup_, zorder::popup);
  }
  layer_.hud().set_clear_banner(
      add_hidden(&layer_, "pumpkin.webp", {f.centre_x, f.centre_y + 90}, zorder::popup_decoration));
  layer_.hud().set_clear_title(
      add_hidden(&layer_, "missioncompletrted.webp", {f.centre_x, f.centre_y - 130}, zorder::popup_decoration));
  build_lucky_spin(centre);
}
