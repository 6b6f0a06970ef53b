// The one rule of the game screen's input, and the layer's use of it.
#include "screens/input_rule.h"

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "boosters/boosters.h"
#include "effects/specials.h"
#include "modes/versus_mode.h"
#include "screens/hud.h"
#include "screens/tutorial.h"
#include "state/globals.h"

PlayInput decide_input(const InputFacts& f) {
  PlayInput in;
  if (f.leaving) return in;
  // An open popup takes its own buttons and the back key, nothing of the board or the HUD.
  if (f.popup != popup_id::none) {
    in.keys = true;
    return in;
  }
  if (f.booster_acting || f.shuffling || f.combination || f.tutorial_wait || f.versus_waiting) return in;
  // From the goal (or the last move) on, the end of the play runs by itself until its popup opens.
  if (f.game_state != turn::play || f.out_of_moves) return in;
  in.touch = !f.intro_wait && !f.auto_tapping;
  in.keys = !f.tutorial_box;
  in.hud = !f.booster_armed && (!f.tutorial || f.tutorial_free_move);
  return in;
}

bool pause_allowed(const InputFacts& f) {
  return f.popup == popup_id::none && !f.booster_armed && decide_input(f).keys;
}

InputFacts GameLayer::input_facts() const {
  InputFacts f;
  f.game_state = game_state;
  f.popup = ex_cPopup;
  f.out_of_moves = ex_cPlaytype == play_type::stage && moves_left < 1;
  f.leaving = leaving;
  f.tutorial = tutorial().tutorial_running();
  f.tutorial_box = f.tutorial && tutorial().tutorial_box() && tutorial().tutorial_box()->is_visible();
  f.tutorial_free_move = tutorial().tutorial_step() == tutorial::intro && tutorial().tutorial_sub() == 3;
  f.tutorial_wait = tutorial().tutorial_wait() != 0;
  f.intro_wait = tutorial().tutorial_intro_wait() != 0;
  f.booster_armed = boosters().booster_armed();
  // The syringe's colours stand in for the booster bar until one is chosen.
  f.booster_acting = boosters().item_busy() || boosters().syringe_menu() != nullptr;
  f.shuffling =
      hint_shuffle().shuffle_state() != shuffle_step::none && hint_shuffle().shuffle_state() != shuffle_step::gave_up;
  f.combination = specials().colour_combo_active() != 0 || specials().colour_combo_pending() != 0;
  f.auto_tapping = auto_player().auto_on() == 1 && auto_player().ai_phase() == 2;
  f.versus_waiting = ex_cPlaytype == play_type::versus && versus().versus_waiting();
  return f;
}

PlayInput GameLayer::input_rule() const { return decide_input(input_facts()); }

void GameLayer::refresh_input() {
  const PlayInput in = input_rule();
  if (touch_listener) touch_listener->set_enabled(in.touch);
  if (key_listener) key_listener->set_enabled(in.keys);
  if (hud().hud_menu()) hud().hud_menu()->set_enabled(in.hud);
}
