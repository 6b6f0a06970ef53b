// The review requests after a cleared stage and the device's back key in
// every state of the game screen.
#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/lucky_spin.h"
#include "screens/popups/popups.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"

namespace {

constexpr float kResultDelay = 0.02f;
constexpr const char* kStorePackage = "com.quorvan.pelarind";

}  // namespace

void GamePopups::view_review_popup(int8_t id) {
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  layer_.turn().enter_review();
  ex_cPopup = id;
  if (id == popup_id::second_review) {
    ex_cInfo[2] = 2;
    infoWrite();
  }
  if (review_popup_) review_popup_->remove_from_parent();
  const HudFrame f = hud_frame(layer_);
  review_popup_ = ReviewPopup::create({f.centre_x, f.centre_y - 40},
                                      [this](engine::Ref* sender) { layer_.cb_gamemenu_touched(sender); });
  if (review_popup_) {
    layer_.add_child(review_popup_, zorder::popup);
    review_popup_->show();
  }
  refresh_input();
}

void GamePopups::close_review_popup(bool accepted) {
  if (review_popup_) review_popup_->remove_from_parent();
  review_popup_ = nullptr;
  if (accepted) {
    ex_cInfo[2] = 2;
    infoWrite();
    doGameCall(kStorePackage);
  } else if (ex_cPopup == popup_id::first_review) {
    ex_cInfo[2] = 1;
    infoWrite();
  }
  ex_cPopup = popup_id::none;  // nothing is open until the result: a second back key finds nothing to close
  layer_.turn().enter_result();
  refresh_input();
  layer_.schedule_once([this](float t) { cb_resultTimer(t); }, kResultDelay, "result");
}

engine::Node* GamePopups::open_popup() const {
  switch (ex_cPopup) {
    case popup_id::shop:
      return shop_popup_;
    case popup_id::lucky_spin:
      return spin_ ? spin_->popup() : nullptr;
    case popup_id::pause:
      return pause_popup_;
    case popup_id::exit_confirm:
      return exit_popup_;
    case popup_id::move_purchase:
    case popup_id::item_purchase:
      return itembuy_popup_;
    case popup_id::result:
      if (layer_.versus().versus_popup() && layer_.versus().versus_popup()->shown())
        return layer_.versus().versus_popup();
      return result_popup_;
    case popup_id::no_gold:
      return nogold_popup_;
    case popup_id::first_review:
    case popup_id::second_review:
      return review_popup_;
    case popup_id::versus_waiting:
      return layer_.versus().versus_popup();
    default:
      return nullptr;
  }
}

void GamePopups::on_back_key() {
  if (layer_.leaving) return;
  if (layer_.auto_player().auto_on() == 1) layer_.auto_player().auto_off_proc();
  if (layer_.boosters().booster_armed()) {
    layer_.boosters().item_end_proc();
    return;
  }
  const bool play_open = pause_allowed(input_facts());
  if (ex_cPlaytype == play_type::versus) {
    if (play_open) {
      view_pause_popup();
      return;
    }
    const int8_t was = ex_cPopup;
    if (was != popup_id::versus_waiting) close_popup();
    if (was == popup_id::result || was == popup_id::versus_waiting) layer_.pre_replaceScene();
    return;
  }
  if (ex_cPopup == popup_id::none) {
    // The pause opens whenever the board is in play and no tutorial box asks for a tap; at any other
    // moment (the end of a stage above all) the key does nothing.
    if (play_open) view_pause_popup();
    return;
  }
  switch (ex_cPopup) {
    case popup_id::shop:
      close_shop_popup();
      if (itembuy_popup_) itembuy_popup_->show_text(false);
      break;
    case popup_id::lucky_spin:
      // A turning wheel shows its prize at once; otherwise the key ends the spin (not while the prize grows).
      if (spin_) spin_->key_back();
      break;
    case popup_id::move_purchase:
      if (itembuy_popup_) itembuy_popup_->hide();
      view_result();
      break;
    case popup_id::result:
      close_popup();
      layer_.pre_replaceScene();
      break;
    case popup_id::no_gold:
      // Back to the purchase it came from, as its No does.
      if (itembuy_type_ == game_tag::buy_moves) {
        if (nogold_popup_) nogold_popup_->hide();
        view_itembuy_popup(game_tag::buy_moves);
        if (itembuy_popup_) itembuy_popup_->show_text(false);
      } else {
        close_popup();
      }
      break;
    case popup_id::first_review:
    case popup_id::second_review:
      close_review_popup(false);
      break;
    default:
      close_popup();
      break;
  }
}
