// Every button of the game screen reports here and is dispatched on its tag;
// opening and closing the pause, exit, purchase, not-enough-gold and shop
// popups, and the prices of what gold buys.
#include <initializer_list>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/lucky_spin.h"
#include "screens/popups/popups.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/save_files.h"
#include "state/sound.h"
#include "state/sound_files.h"

namespace {

// Gold prices by purchase type - 19: the five boosters, then the cheap first move purchase.
constexpr int16_t kPrices[6] = {200, 300, 400, 480, 540, 100};
constexpr int16_t kMovePrice = 140;
constexpr int8_t kCheapMoves = 3, kMoves = 5;
constexpr int16_t kBoosterStock = 3;
constexpr int kAdFreeStages = 49;  // stage indexes up to this one get fewer full-screen adverts

}  // namespace

void GameLayer::cb_gamemenu_touched(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node || leaving) return;
  // A button acts only while it is on screen: the buttons of a closed popup stay where they were built.
  for (const engine::Node* n = node; n; n = n->parent())
    if (!n->is_visible()) return;
  const int tag = node->tag();
  if (boosters().item_menu_touched(tag)) {
    // the booster bar and the syringe's colours act by themselves
  } else if (tag >= game_tag::first_booster_buy && tag < game_tag::buy_moves) {
    popups().itembuy_proc(tag);
  } else if (tag >= game_tag::first_product && tag < game_tag::first_product + 6) {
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
        if (ex_cPopup == popup_id::first_review || ex_cPopup == popup_id::second_review) {
          popups().close_review_popup(true);
        } else if (ex_cPopup == popup_id::no_gold) {
          popups().hide_nogold_popup();
          doBannerAdOff();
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
          popups().view_result();
        } else if (ex_cPopup == popup_id::no_gold && popups().itembuy_type() == game_tag::buy_moves) {
          popups().hide_nogold_popup();
          popups().view_itembuy_popup(game_tag::buy_moves);
        } else if (ex_cPopup == popup_id::first_review || ex_cPopup == popup_id::second_review) {
          popups().close_review_popup(false);
        } else {
          popups().close_popup();
        }
        break;
      case game_tag::buy_moves:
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
  playEffect("snd/1.ogg");
}

GamePopups::GamePopups(GameLayer& layer) : layer_(layer) {}
GamePopups::~GamePopups() = default;

void GamePopups::view_exit_popup() {
  if (pause_popup_) pause_popup_->hide();
  if (exit_popup_) exit_popup_->show();
  ex_cPopup = popup_id::exit_confirm;
}

void GamePopups::hide_nogold_popup() {
  if (nogold_popup_) nogold_popup_->hide();
}

void GamePopups::hide_itembuy_popup() {
  if (itembuy_popup_) itembuy_popup_->hide();
}

void GamePopups::hide_under_notice() {
  for (engine::Node* other :
       std::initializer_list<engine::Node*>{pause_popup_, exit_popup_, itembuy_popup_, nogold_popup_, shop_popup_})
    if (other) other->set_visible(false);
}

void GamePopups::hide_result() {
  if (result_popup_ && result_popup_->is_visible()) result_popup_->set_visible(false);
}

bool GamePopups::next_press_due() {
  if (++next_press_count_ < 2) return false;
  next_press_count_ = 0;
  return true;
}

void GamePopups::view_item_purchase(int item) {
  view_itembuy_popup(static_cast<int8_t>(game_tag::first_booster_buy + item));
}

void GamePopups::set_pause_sound(bool on) {
  if (pause_popup_) pause_popup_->show_sound(on);
}

void GamePopups::view_pause_popup() {
  // The pause belongs to a board in play: never over the end of a stage, another popup or a booster at work.
  if (!pause_allowed(input_facts())) return;
  if (ex_cPlaytype != play_type::versus) {
    doBannerAdOff();
    doMiddleAdOn();
  }
  if (layer_.auto_player().auto_on() == 1) layer_.auto_player().auto_off_proc();
  ex_cPopup = popup_id::pause;
  set_pause_sound(ex_cInfo[1] == 1);
  if (pause_popup_) pause_popup_->show();
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  refresh_input();
}

void GamePopups::close_popup() {
  stopEffect();
  switch (ex_cPopup) {
    case popup_id::pause:
    case popup_id::exit_confirm:
      if (pause_popup_) pause_popup_->hide();
      if (exit_popup_) exit_popup_->hide();
      if (ex_cPlaytype != play_type::versus) {
        doMiddleAdOff();
        doBannerAdOn();
      }
      break;
    case popup_id::move_purchase:
    case popup_id::item_purchase:
      if (itembuy_popup_) itembuy_popup_->hide();
      break;
    case popup_id::result:
      // The versus notice and the result share the identifier; the next board must not show either.
      if (layer_.versus().versus_popup()) layer_.versus().versus_popup()->hide();
      if (result_popup_) result_popup_->set_visible(false);
      break;
    case popup_id::versus_waiting:
      if (layer_.versus().versus_popup()) layer_.versus().versus_popup()->hide();
      break;
    case popup_id::no_gold:
      if (nogold_popup_) nogold_popup_->hide();
      break;
    default:
      break;
  }
  // A tutorial step dims the board around its lifted cells; its dim stays (all but the free move).
  const bool tutorial_dims =
      layer_.tutorial().tutorial_running() &&
      !(layer_.tutorial().tutorial_step() == tutorial::intro && layer_.tutorial().tutorial_sub() == 3);
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(tutorial_dims);
  ex_cPopup = popup_id::none;
  refresh_input();
}

void GamePopups::view_itembuy_popup(int8_t type) {
  if (!itembuy_popup_) return;
  ex_cPopup = type == game_tag::buy_moves ? popup_id::move_purchase : popup_id::item_purchase;
  itembuy_type_ = type;
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  refresh_input();
  const bool moves = type == game_tag::buy_moves;
  const int price = moves && !continue_discount_ ? kMovePrice : kPrices[type - game_tag::first_booster_buy];
  itembuy_popup_->fill(type, price, continue_discount_ == 1);
  itembuy_popup_->show_gold(ex_nGold);
  itembuy_popup_->show();
}

void GamePopups::itembuy_proc(int tag) {
  if (tag == game_tag::buy_moves) {
    // Moves are sold only to a stage lost for want of them.
    if (layer_.turn().game_state() != turn::over || itembuy_type_ != game_tag::buy_moves) return;
    const bool cheap = continue_discount_ == 1;
    const int price = cheap ? kPrices[5] : kMovePrice;
    if (ex_nGold < price) {
      view_nogold_popup();
      return;
    }
    ex_nGold -= price;
    continue_discount_ = 0;
    itemscoreWrite(true, false);
    layer_.turn().enter_play();
    layer_.score_goals().set_moves_left(
        static_cast<int8_t>(layer_.score_goals().moves_left() + (cheap ? kCheapMoves : kMoves)));
    layer_.hud().view_move_cnt();
    close_popup();
    return;
  }
  if (ex_cPopup != popup_id::item_purchase || itembuy_type_ != tag) return;
  const int item = tag - game_tag::first_booster_buy;
  if (ex_nGold < kPrices[item]) {
    view_nogold_popup();
    return;
  }
  ex_nGold -= kPrices[item];
  ex_nItem[item] = kBoosterStock;
  layer_.hud().view_item_cnt(static_cast<char>(item));
  itemscoreWrite(true, false);
  close_popup();
}

void GamePopups::view_nogold_popup() {
  ex_cPopup = popup_id::no_gold;
  if (itembuy_popup_) itembuy_popup_->hide();
  if (nogold_popup_) nogold_popup_->show();
}

void GamePopups::view_shop_popup() {
  doBannerAdOff();
  ex_cPopup = popup_id::shop;
  if (shop_popup_) shop_popup_->show();
  view_shop_popup_gold();
}

void GamePopups::view_shop_popup_gold() {
  if (shop_popup_) shop_popup_->show_gold(ex_nGold);
}

void GamePopups::close_shop_popup() {
  // Back to the purchase the shop was opened from.
  ex_cPopup = itembuy_type_ == game_tag::buy_moves ? popup_id::move_purchase : popup_id::item_purchase;
  if (shop_popup_) shop_popup_->hide();
  if (itembuy_popup_) {
    itembuy_popup_->show_gold(ex_nGold);
    itembuy_popup_->show();
  }
  if (ex_cPlaytype != play_type::versus) doBannerAdOn();
}
