// The layer's input: every button of the game screen reports here and is
// dispatched on its tag; and the input rule asked again after every change of
// what the screen takes.
#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/sound.h"
#include "state/sound_files.h"

namespace {

// Both tests use "greater than", so index 49 still falls under the limit and 50 is the first above
// it. In stage play a retry at 49 or below shows no full-screen advert, while moving on to the
// next stage leaves the choice to next_press_due.
constexpr int kAdFreeStages = 49;  // stage indexes up to this one get fewer full-screen adverts

}  // namespace

// Tests run in order: the booster bar may claim the tag first, then the two purchase ranges, then
// the single tags. A press that is acted on reaches the click sound at the end; an ignored one
// returns before it. Notices opened by GameScreenEvents::open_notice report here too.
void GameLayer::cb_gamemenu_touched(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  // The cast gives null for a null sender or one that is not a node. leaving is set by
  // pre_replaceScene, so nothing pressed during the short delay before the menu can start another
  // action.
  if (!node || leaving) return;
  // A button acts only while it is on screen: the buttons of a closed popup stay where they were built.
  for (const engine::Node* n = node; n; n = n->parent())
    if (!n->is_visible()) return;
  // Read once, before any action: the node is not touched again below, so a handler may close the
  // popup that holds the button.
  const int tag = node->tag();
  if (boosters().item_menu_touched(tag)) {
    // the booster bar and the syringe's colours act by themselves
  } else if (tag >= game_tag::first_booster_buy && tag < game_tag::buy_moves) {
    // The range stops short of buy_moves, which has its own case below with a check on the open
    // popup.
    popups().itembuy_proc(tag);
  } else if (tag >= game_tag::first_product && tag < game_tag::first_product + 6) {
    // The tag's offset becomes the product index, 0 to 5.
    doCharge(tag - game_tag::first_product);
  } else {
    switch (tag) {
      case game_tag::pause:
        popups().view_pause_popup();
        break;
      case game_tag::sound_on:  // the sound is on: the press turns it off
      case game_tag::sound_off:
        set_sound_on(tag == game_tag::sound_off, kGameMusic);
        popups().set_pause_sound(tag == game_tag::sound_off);
        break;
      case game_tag::exit:
        popups().view_exit_popup();
        break;
      case game_tag::retry:
        popups().close_popup();
        re_init_game();
        if (ex_cPlaytype == play_type::challenge || (ex_cPlaytype == play_type::stage && ex_nProbIdx > kAdFreeStages))
          doFullAdOn();
        break;
      case game_tag::resume:
        popups().close_popup();
        break;
      case game_tag::yes:
        // One yes button serves several popups, so ex_cPopup decides what was agreed to: the
        // review, the way from the no-gold notice to the shop, or leaving the game.
        if (ex_cPopup == popup_id::first_review || ex_cPopup == popup_id::second_review) {
          popups().close_review_popup(true);
        } else if (ex_cPopup == popup_id::no_gold) {
          popups().hide_nogold_popup();
          doBannerAdOff();
          // Set here because the frame step refreshes the shop's gold, and the close button picks
          // shop closing, only while ex_cPopup says shop.
          ex_cPopup = popup_id::shop;
          popups().view_shop_popup();
        } else {
          popups().close_popup();
          pre_replaceScene();
        }
        break;
      case game_tag::close:
        if (ex_cPopup == popup_id::shop) {
          popups().close_shop_popup();
        } else if (ex_cPopup == popup_id::lucky_spin) {
          popups().spin_press(tag);
        } else if (ex_cPopup == popup_id::move_purchase) {
          popups().hide_itembuy_popup();
          // Closing the offer of more moves turns it down, so the result follows.
          popups().view_result();
        } else if (ex_cPopup == popup_id::no_gold && popups().itembuy_type() == game_tag::buy_moves) {
          // When the gold ran short for moves, closing the notice returns to the move offer
          // instead of dropping back to the board.
          popups().hide_nogold_popup();
          popups().view_itembuy_popup(game_tag::buy_moves);
        } else if (ex_cPopup == popup_id::first_review || ex_cPopup == popup_id::second_review) {
          popups().close_review_popup(false);
        } else {
          popups().close_popup();
        }
        break;
      case game_tag::buy_moves:
        // Returns without the click sound when the move offer is not the open popup.
        if (ex_cPopup != popup_id::move_purchase) return;
        popups().itembuy_proc(tag);
        break;
      case game_tag::spin_go:
      case game_tag::spin_skip:
      case game_tag::spin_collect:
        popups().spin_press(tag);
        break;
      case game_tag::next_stage:
        popups().close_popup();
        next_init_game();
        if (ex_cPlaytype == play_type::stage && ex_cInfo[2] == 2) {
          if (ex_nProbIdx > kAdFreeStages) {
            doFullAdOn();
          } else if (popups().next_press_due()) {
            doFullAdOn();
          }
        }
        break;
      case game_tag::result_retry:
        // Versus starts a new match through its own mode; the other modes replay the same board
        // with re_init_game.
        if (ex_cPlaytype == play_type::versus) {
          versus().versus_new_match();
        } else {
          popups().close_popup();
          re_init_game();
        }
        break;
      case game_tag::leave:
        popups().close_popup();
        pre_replaceScene();
        break;
      case game_tag::more_games:
        doEtcLink();
        break;
      case game_tag::auto_play_off:
        if (auto_player().auto_on() == 1) auto_player().auto_off_proc();
        break;
      case game_tag::auto_play_on:
        auto_player().auto_on_proc();
        break;
      default:
        return;
    }
  }
  // Played last on purpose of order: pre_replaceScene calls stopEffect, so a click started before
  // a leaving press was handled would be cut off.
  playEffect("snd/1.ogg");
}

// Called at the end of each full frame step and after restarts. pre_replaceScene calls it right
// after setting leaving.
void GameLayer::refresh_input() { popups_->refresh_input(); }
