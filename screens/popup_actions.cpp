// Opening and closing the pause, exit, purchase, not-enough-gold and shop
// popups, and the prices of what gold buys.
#include <initializer_list>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/turn.h"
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

namespace {

// Gold prices by purchase type - 19: the five boosters, then the cheap first move purchase.
constexpr int16_t kPrices[6] = {200, 300, 400, 480, 540, 100};
constexpr int16_t kMovePrice = 140;
// The cheap offer gives 3 moves for 100 gold, the normal one 5 for 140.
constexpr int8_t kCheapMoves = 3, kMoves = 5;
constexpr int16_t kBoosterStock = 3;

}  // namespace

GamePopups::GamePopups(GameLayer& layer) : layer_(layer) {}
// Destroying the unique_ptr spin_ needs the complete LuckySpin type, which is included here.
GamePopups::~GamePopups() = default;

// The dim and the ads stay as the pause left them; close_popup undoes them for either popup. The
// input rule answers alike for every open popup, so it is not asked again.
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

// Changes visibility only: ex_cPopup keeps its value. The list names its type because the pointers
// belong to different popup classes.
void GamePopups::hide_under_notice() {
  for (engine::Node* other :
       std::initializer_list<engine::Node*>{pause_popup_, exit_popup_, itembuy_popup_, nogold_popup_, shop_popup_})
    if (other) other->set_visible(false);
}

void GamePopups::hide_result() {
  if (result_popup_ && result_popup_->is_visible()) result_popup_->set_visible(false);
}

// Answers true on every second call: the first raises the count to 1 and returns false, the second
// reaches 2, resets it and returns true.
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
  // close_popup swaps the two ads back under the same condition; keep both in step.
  if (ex_cPlaytype != play_type::versus) {
    doBannerAdOff();
    doMiddleAdOn();
  }
  if (layer_.auto_player().auto_on() == 1) layer_.auto_player().auto_off_proc();
  // Set only after pause_allowed, which demands that no popup is open, and before refresh_input,
  // which reads it.
  ex_cPopup = popup_id::pause;
  set_pause_sound(ex_cInfo[1] == 1);
  if (pause_popup_) pause_popup_->show();
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  refresh_input();
}

// ex_cPopup must still name the popup to close, since it selects what is hidden. The shop and the
// lucky spin have no case here and are hidden by their own closing methods.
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
  // Cleared before the rule is asked, or the board and the HUD would stay shut.
  ex_cPopup = popup_id::none;
  refresh_input();
}

// Without the popup nothing changes, so the game is not left waiting on a purchase that cannot be
// seen.
void GamePopups::view_itembuy_popup(int8_t type) {
  if (!itembuy_popup_) return;
  ex_cPopup = type == game_tag::buy_moves ? popup_id::move_purchase : popup_id::item_purchase;
  itembuy_type_ = type;
  if (layer_.hud().dim_layer()) layer_.hud().dim_layer()->set_visible(true);
  refresh_input();
  const bool moves = type == game_tag::buy_moves;
  // Moves without the discount cost 140. Every other case is looked up by its distance from the
  // first booster: item 2 costs 400, and discounted moves rely on their tag lying five places on,
  // where the 100 stands.
  const int price = moves && !continue_discount_ ? kMovePrice : kPrices[type - game_tag::first_booster_buy];
  itembuy_popup_->fill(type, price, continue_discount_ == 1);
  itembuy_popup_->show_gold(ex_nGold);
  itembuy_popup_->show();
}

void GamePopups::itembuy_proc(int tag) {
  if (tag == game_tag::buy_moves) {
    // Moves are sold only to a stage lost for want of them.
    if (layer_.turn().game_state() != turn::over || itembuy_type_ != game_tag::buy_moves) return;
    // Remembered before the discount is cleared below, because the number of moves added still
    // depends on it.
    const bool cheap = continue_discount_ == 1;
    const int price = cheap ? kPrices[5] : kMovePrice;
    // Gold equal to the price is enough; the balance then falls to 0.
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
    // Comes last: refresh_input inside it opens the board only if the play state and the new moves
    // are already in place.
    close_popup();
    return;
  }
  // The button must match both the open popup and the item it was filled for, so a late press
  // after closing buys nothing.
  if (ex_cPopup != popup_id::item_purchase || itembuy_type_ != tag) return;
  const int item = tag - game_tag::first_booster_buy;
  if (ex_nGold < kPrices[item]) {
    view_nogold_popup();
    return;
  }
  ex_nGold -= kPrices[item];
  // The stock is set to 3, not raised by 3.
  ex_nItem[item] = kBoosterStock;
  layer_.hud().view_item_cnt(static_cast<char>(item));
  itemscoreWrite(true, false);
  close_popup();
}

// itembuy_type_ is kept, so that closing the shop can find the way back to the same purchase.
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
    // The balance may have changed in the shop, so it is written again; type and price remain from
    // the earlier fill.
    itembuy_popup_->show_gold(ex_nGold);
    itembuy_popup_->show();
  }
  if (ex_cPlaytype != play_type::versus) doBannerAdOn();
}
