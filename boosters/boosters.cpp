// Booster mode: a booster button arms its booster (its button highlighted,
// a box saying what it does), the next tap on the board applies it, and
// leaving the mode puts the HUD back. A booster costs one unit of its stock,
// spent when it starts, and never a move. The hammer lives here too: one
// bomb-type hit on the tapped cell once its animation has struck.
#include "boosters/boosters.h"

#include <algorithm>

#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/screen_events.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "hud/digits.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/globals.h"
#include "state/save_files.h"
#include "state/sound.h"
#include "state/text_boxes.h"
#include "state/texts.h"

namespace {

constexpr int kDimItemZ = 7, kHighlightZ = 8;  // the dim layer over the HUD but under the board; the button over it
// Text number of the hammer's explanation; the others follow in booster order, so the syringe (3)
// uses text 19.
constexpr int kFirstExplainText = 16;

// These numbers also index ex_nItem and are the offset of each button's tag from first_booster, so
// the order cannot change on its own.
constexpr int8_t kHammer = 0, kBlueMissile = 1, kRedMissile = 2, kSyringe = 3, kMagicWand = 4;

}  // namespace

Boosters::Boosters(GameLayer& layer) : layer_(layer) {}

// The hammer refuses characters and specials, the missiles refuse only specials, and the syringe
// and wand need a jewel with no overlay. An empty cell or an unknown booster number is refused
// too.
bool Boosters::item_allows(int8_t item, const GridObjSprite* piece) {
  if (!piece) return false;
  const int8_t k = piece->kind;
  switch (item) {
    case kHammer:
      return (k < kind::first_character || k > kind::last_character) && !kind::is_special(k);
    case kBlueMissile:
    case kRedMissile:
      return !kind::is_special(k);
    case kSyringe:
    case kMagicWand:
      return kind::is_jewel(k) && piece->overlay_kind == 0;
    default:
      return false;
  }
}

bool Boosters::item_menu_touched(int tag) {
  if (tag >= game_tag::first_booster && tag < game_tag::first_booster + kItemCount) {
    item_start_proc(static_cast<int8_t>(tag - game_tag::first_booster));
    return true;
  }
  if (tag >= game_tag::first_syringe_colour && tag < game_tag::first_syringe_colour + 6) {
    // The tag's offset is added to kind::red, so the third colour button gives red + 2. The menu's
    // order must match the order of the jewel kinds.
    make_syringe(static_cast<int8_t>(tag - game_tag::first_syringe_colour + kind::red));
    return true;
  }
  return false;
}

// A booster without stock offers its purchase.
void Boosters::view_item_buy_popup(int8_t item) { layer_.screen_events().view_item_purchase(item); }

// Arms the booster without touching its stock; item_apply_proc takes the unit once a tap is
// accepted. With no stock it offers the purchase, except in versus, where the press arms nothing.
void Boosters::item_start_proc(int8_t item) {
  if (item < 0 || item >= kItemCount) return;
  // Only a board in play takes a booster (a pressed button may come from a key or a finger late in a frame).
  if (!layer_.screen_events().hud_takes_input()) return;
  layer_.screen_events().booster_chosen();
  if (ex_nItem[item] <= 0) {
    if (ex_cPlaytype != play_type::versus) view_item_buy_popup(item);
    return;
  }
  active_item_ = item;
  if (layer_.hud().dim_layer()) {
    layer_.reorder_child(layer_.hud().dim_layer(), kDimItemZ);
    layer_.hud().dim_layer()->set_visible(true);
  }
  view_item_highlight(item);
  view_item_explain(item);
  layer_.refresh_input();
}

void Boosters::view_item_highlight(int8_t item) {
  // Arming another booster while one is armed replaces the old highlight, so at most one is on the
  // layer.
  if (item_highlight_) item_highlight_->remove_from_parent();
  const HudFrame f = hud_frame(layer_);
  item_highlight_ =
      add_hud_sprite(&layer_, "item_zone.webp", {f.left + 190 + 116.0f * item, f.bottom + 70}, kHighlightZ);
  if (!item_highlight_) return;
  add_hud_sprite(item_highlight_, item_picture(item), {56, 56}, 0);
  // Only two digits fit: a stock of 7 shows as 07, and 120 shows as 99.
  const int shown = std::min<int>(ex_nItem[item], 99);
  add_digit_sprite(item_highlight_, "num_item%d.webp", shown / 10, {76, 20}, 1);
  add_digit_sprite(item_highlight_, "num_item%d.webp", shown % 10, {98, 20}, 1);
  if (engine::Sprite* ring = add_hud_sprite(item_highlight_, "item_use.webp", {56, 56}, 2))
    ring->run_action(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
}

void Boosters::view_item_explain(int8_t item) {
  const char* text = ::tutorial_text(kFirstExplainText + item);
  // The box is built on first use and afterwards only hidden and shown again, so later calls just
  // change the label's text.
  if (!item_explain_) {
    item_explain_ = engine::Scale9Sprite::create_with_sprite_frame_name("tutorial_bg.webp");
    if (!item_explain_) return;
    const HudFrame f = hud_frame(layer_);
    item_explain_->set_preferred_size({700, 180});
    item_explain_->set_position(f.centre_x, f.centre_y + 400);
    layer_.add_child(item_explain_, zorder::popup);
    item_explain_label_ = create_box_label(TextTable::tutorial, kFirstExplainText + item);
    if (item_explain_label_) {
      item_explain_label_->set_position(350, 90);
      item_explain_->add_child(item_explain_label_);
    }
  } else if (item_explain_label_) {
    item_explain_label_->set_string(text);
  }
  item_explain_->set_visible(true);
}

// A tap on an empty cell or off the board disarms the booster at no cost. A tap on a piece the
// booster refuses makes the piece wobble and leaves the booster armed for another try.
void Boosters::item_apply_proc(int8_t x, int8_t y) {
  // Copied because make_drill ends the booster at once when its head sprite cannot be created, and
  // item_end_proc then sets active_item_ to -1 before the stock below is reduced.
  const int8_t item = active_item_;
  GridObjSprite* o = on_board(x, y) ? layer_.board().obj_grid()[x][y] : nullptr;
  if (!o) {
    item_end_proc();
    return;
  }
  if (!item_allows(item, o)) {
    Board::wobble(o);
    playEffect("snd/8.ogg");
    return;
  }
  layer_.hint_shuffle().hint_stop();
  switch (item) {
    case kHammer:
      make_hammer(x, y);
      break;
    case kBlueMissile:
      make_drill(x, y, kind::row_missile);
      break;
    case kRedMissile:
      make_drill(x, y, kind::column_missile);
      break;
    case kSyringe:
      // The unit is spent as the colour menu opens, before a colour is picked.
      view_syringe_popup();
      break;
    default:
      make_magicwind(x, y, o->kind);
      break;
  }
  --ex_nItem[item];
  itemscoreWrite(true, false);
  layer_.refresh_input();
}

// Shared by a finished booster and a cancelled one, so it undoes only the HUD changes made by
// item_start_proc and never touches the stock. In versus it also locks the button of a booster
// whose stock is gone, which is why active_item_ is read before it is cleared.
void Boosters::item_end_proc() {
  const int8_t item = active_item_;
  if (ex_cPlaytype == play_type::versus && item >= 0 && item < kItemCount && ex_nItem[item] <= 0 &&
      layer_.hud().item_buttons()[item]) {
    if (engine::Sprite* lock = add_hud_sprite(layer_.hud().item_buttons()[item], "item_lock.webp", {56, 56}, 2))
      lock->set_tag(game_tag::item_lock);
    layer_.hud().item_buttons()[item]->set_enabled(false);
  }
  active_item_ = -1;
  layer_.hint_shuffle().reset_hint_counter();
  if (layer_.hud().dim_layer()) {
    // Back to its usual depth, from the one item_start_proc gave it beneath the highlighted
    // button.
    layer_.reorder_child(layer_.hud().dim_layer(), zorder::dim);
    layer_.hud().dim_layer()->set_visible(false);
  }
  if (item_highlight_) {
    item_highlight_->remove_from_parent();
    item_highlight_ = nullptr;
  }
  if (item_explain_) item_explain_->set_visible(false);
  layer_.refresh_input();
}

// ---- Hammer ----

void Boosters::make_hammer(int8_t x, int8_t y) {
  stopEffect();
  playEffect("snd/2.ogg");
  // Makes item_busy true until cb_item_hammer_done clears it; the hit itself is dealt there, not
  // here.
  item_acting_ = 1;
  layer_.refresh_input();
  layer_.specials().play_flagged_effect("ani/game/item_hammer", layer_.board().cell_center(x, y), zorder::effect,
                                        g_cHammerAniDone);
}

void Boosters::cb_item_hammer_done() {
  item_acting_ = 0;
  layer_.hud().view_item_cnt(kHammer);
  item_end_proc();
  // The hammer keeps no cell of its own: it strikes the board's last touched cell, so that must
  // not change while the animation runs.
  const int8_t x = layer_.board().touch_x(), y = layer_.board().touch_y();
  // The cell is checked again because the piece may have gone or become held since the tap. The
  // hit is then skipped, but the unit stays spent and the board still settles below.
  if (on_board(x, y) && layer_.board().obj_grid()[x][y] &&
      layer_.board().obj_grid()[x][y]->move_state != motion::held) {
    const int32_t serial = layer_.board().next_blast_serial();
    // The cell is stamped with the new serial before the blast that carries the same serial.
    layer_.board().stamp_hit(x, y, serial);
    // Points from the blast and from a removed bubble are added up and scored in one call, which
    // is skipped when both give nothing.
    const int points = layer_.specials().effect_missile_bomb(x, y, kind::bomb, serial, 1.0f) +
                       layer_.obstacles().remove_bubble(x, y, 1.0f);
    if (points > 0) layer_.score_goals().score_proc(x, y, static_cast<int16_t>(points));
  }
  layer_.board().settle_board(true);
  layer_.refresh_input();
}

// Only drops the handles and clears the flags: sprites still on the layer are not removed here,
// and the armed booster is left as it is, to be set through set_active_item.
void Boosters::reset_board() {
  drill_active_ = 0;
  drill_head_.reset();
  drill_trail_.reset();
  item_acting_ = 0;
}
