// The syringe: the booster buttons make way for a menu of the colours the
// tapped jewel could take; the chosen colour's syringe jabs the jewel, which
// fades into a jewel of that colour.
#include <string>

#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "boosters/boosters.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/sound.h"

namespace {

// Button n, counted from 0, stands at 70 + 92 * n, so five buttons run from 70 to 438.
constexpr float kFirstButtonX = 70, kButtonPitch = 92;
// Indexed by colour - 1, so the order must follow the colour numbers 1 to 6; colour 3 shows
// item_syringe_y.webp.
const char* const kSyringePictures[6] = {"item_syringe_r.webp", "item_syringe_b.webp", "item_syringe_y.webp",
                                         "item_syringe_g.webp", "item_syringe_p.webp", "item_syringe_o.webp"};

}  // namespace

// Builds the colour menu afresh at each opening, because the colour left out depends on the tapped
// jewel. close_syringe_popup undoes what is done here.
void Boosters::view_syringe_popup() {
  if (!syringe_popup_) return;
  for (auto* button : layer_.hud().item_buttons())
    if (button) button->set_visible(false);
  if (syringe_menu_) syringe_menu_->remove_from_parent();
  const GridObjSprite* tapped = layer_.board().obj_grid()[layer_.board().touch_x()][layer_.board().touch_y()];
  // An empty cell gives 0, which matches no colour, so all six are offered.
  const int8_t skip = tapped ? tapped->kind : 0;
  std::vector<engine::MenuItem*> buttons;
  const float y = syringe_popup_->content_size().height / 2;
  for (int8_t colour = 1; colour <= 6; ++colour) {
    if (colour == skip) continue;
    // The tag tells the shared menu handler which colour was pressed: it is first_syringe_colour
    // plus the colour's distance from kind::red.
    auto* button =
        make_hud_button(kSyringePictures[colour - 1], {}, game_tag::first_syringe_colour + colour - kind::red,
                        [this](engine::Ref* sender) { layer_.cb_gamemenu_touched(sender); });
    // The place is taken from the number of buttons made so far, so a missing picture leaves no
    // gap in the row.
    if (!button) continue;
    button->set_position(kFirstButtonX + kButtonPitch * static_cast<float>(buttons.size()), y);
    buttons.push_back(button);
  }
  syringe_menu_ = engine::Menu::create_with_items(buttons);
  syringe_menu_->set_tag(game_tag::syringe_menu);
  syringe_menu_->set_position(0, 0);
  syringe_popup_->add_child(syringe_menu_);
  syringe_popup_->set_visible(true);
}

// Needs the menu to be open, and a colour from 1 to 6 because it indexes the pictures.
void Boosters::make_syringe(int8_t colour) {
  if (!syringe_menu_ || colour < 1 || colour > 6) return;
  stopEffect();
  playEffect("snd/5.ogg");
  // One choice per opening: the menu stays visible during the jab but takes no second press.
  syringe_menu_->set_enabled(false);
  syringe_colour_ = colour;
  item_acting_ = 1;
  layer_.refresh_input();
  const engine::Vec2 c = layer_.board().cell_center(layer_.board().touch_x(), layer_.board().touch_y());
  syringe_sprite_ = engine::Sprite::create_with_sprite_frame_name(kSyringePictures[colour - 1]);
  // Without a picture both steps run at once in their usual order, so the colour still changes and
  // booster mode still ends.
  if (!syringe_sprite_) {
    cb_item_syringe_done_1(nullptr);
    cb_item_syringe_done_2(nullptr);
    return;
  }
  syringe_sprite_->set_position(c.x + kCellSize, c.y + kCellSize);
  layer_.add_child(syringe_sprite_, zorder::popup);
  // The syringe grows for 0.2 s and moves in for 0.3 s, so the swap starts at 0.5 s. The 0.5 s
  // pause matches the cross-fade, and the clean-up follows at 1.0 s.
  syringe_sprite_->run_action(engine::Sequence::create(
      {engine::ScaleTo::create(0.2f, 1.2f),
       engine::Spawn::create({engine::ScaleTo::create(0.3f, 1.0f), engine::MoveBy::create(0.3f, {-38, -38})}),
       engine::CallFuncN::create([this](engine::Node* n) { cb_item_syringe_done_1(n); }),
       engine::DelayTime::create(0.5f),
       engine::CallFuncN::create([this](engine::Node* n) { cb_item_syringe_done_2(n); })}));
}

// Swaps the jewel in the touched cell for one of the chosen colour. Leaving early is harmless to
// the flow, as the second step runs regardless and closes the booster.
void Boosters::cb_item_syringe_done_1(engine::Node*) {
  const int8_t x = layer_.board().touch_x(), y = layer_.board().touch_y();
  GridObjSprite* old = layer_.board().obj_grid()[x][y];
  // A blast still running elsewhere may have taken the jewel meanwhile; whatever came in its place stays.
  if (!old || !kind::is_jewel(old->kind) || old->overlay_kind != 0 || old->move_state != motion::at_rest) return;
  // Made before the old jewel is touched, so a failure leaves the cell as it was.
  GridObjSprite* jewel = layer_.board().createJewerlyObjSprite(x, y, syringe_colour_);
  if (!jewel) return;
  jewel->set_opacity(0);
  layer_.add_child(jewel, old->local_z_order());
  // The cell belongs to the new jewel from here on; the old one is only a picture fading out above
  // the board's data.
  layer_.board().set_cell(x, y, jewel);
  jewel->run_action(engine::FadeTo::create(0.5f, 255));
  old->stop_all_actions();
  old->run_action(engine::Sequence::create({engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create()}));
}

// Works on syringe_sprite_ and not on the argument, which is null when there was no picture.
void Boosters::cb_item_syringe_done_2(engine::Node*) {
  // Hints found earlier may count on the colour the jewel no longer has.
  layer_.hint_shuffle().clear_hint_list();
  if (syringe_sprite_) syringe_sprite_->remove_from_parent();
  syringe_sprite_ = nullptr;
  layer_.board().regroup_board(true);
  close_syringe_popup();
  layer_.hud().view_item_cnt(3);
  item_end_proc();
  layer_.refresh_input();
}

// The popup is only hidden, for use at the next opening, while its menu is discarded. The acting
// flag is lowered before the input is refreshed.
void Boosters::close_syringe_popup() {
  for (auto* button : layer_.hud().item_buttons())
    if (button) button->set_visible(true);
  if (syringe_menu_) syringe_menu_->remove_from_parent();
  syringe_menu_ = nullptr;
  if (syringe_popup_) syringe_popup_->set_visible(false);
  item_acting_ = 0;
  layer_.refresh_input();
}
