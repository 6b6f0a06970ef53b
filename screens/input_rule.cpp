// The one rule of the game screen's input, and the popups' use of it.
#include "screens/input_rule.h"

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/director.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"
#include "state/globals.h"

// Every flag of PlayInput starts false, so each early return refuses whatever has not been set by
// then. The order of the tests matters: leaving comes first, so an open popup on a scene being
// left gets no back key either.
PlayInput decide_input(const InputFacts& f) {
  PlayInput in;
  if (f.leaving) return in;
  // An open popup takes its own buttons and the back key, nothing of the board or the HUD.
  if (f.popup != popup_id::none) {
    in.keys = true;
    return in;
  }
  // These states refuse the back key along with the rest. The listeners change only when
  // refresh_input runs, so whatever ends such a state has to ask the rule again or the screen
  // stays deaf.
  if (f.booster_acting || f.shuffling || f.combination || f.tutorial_wait || f.versus_waiting) return in;
  // From the goal (or the last move) on, the end of the play runs by itself until its popup opens.
  if (f.game_state != turn::play || f.out_of_moves) return in;
  // In normal play the three answers are independent: an armed booster keeps the board and the
  // back key but shuts the HUD, while a visible tutorial box shuts only the back key.
  in.touch = !f.intro_wait && !f.auto_tapping;
  in.keys = !f.tutorial_box;
  in.hud = !f.booster_armed && (!f.tutorial || f.tutorial_free_move);
  return in;
}

// Keys alone do not settle it: decide_input also grants them while a popup is open and while a
// booster is armed, so both are ruled out separately.
bool pause_allowed(const InputFacts& f) {
  return f.popup == popup_id::none && !f.booster_armed && decide_input(f).keys;
}

// Reads every fact anew from its owner and stores nothing, so a caller must change the state first
// and ask afterwards.
InputFacts GamePopups::input_facts() const {
  InputFacts f;
  f.game_state = layer_.turn().game_state();
  f.popup = ex_cPopup;
  // Only stage play counts moves here; with none left the board closes although game_state may
  // still be turn::play.
  f.out_of_moves = ex_cPlaytype == play_type::stage && layer_.score_goals().moves_left() < 1;
  f.leaving = layer_.leaving;
  f.tutorial = layer_.tutorial().tutorial_running();
  f.tutorial_box = f.tutorial && layer_.tutorial().tutorial_box() && layer_.tutorial().tutorial_box()->is_visible();
  // Taken from step and sub-step alone, without asking whether a tutorial runs; decide_input looks
  // at it only when one does.
  f.tutorial_free_move = layer_.tutorial().tutorial_step() == tutorial::intro && layer_.tutorial().tutorial_sub() == 3;
  f.tutorial_wait = layer_.tutorial().tutorial_wait() != 0;
  f.intro_wait = layer_.tutorial().tutorial_intro_wait() != 0;
  f.booster_armed = layer_.boosters().booster_armed();
  // The syringe's colours stand in for the booster bar until one is chosen.
  f.booster_acting = layer_.boosters().item_busy() || layer_.boosters().syringe_menu() != nullptr;
  // gave_up counts as rest, just like none; otherwise a shuffle that ended that way would keep all
  // input off.
  f.shuffling = layer_.hint_shuffle().shuffle_state() != shuffle_step::none &&
                layer_.hint_shuffle().shuffle_state() != shuffle_step::gave_up;
  f.combination = layer_.specials().colour_combo_active() != 0 || layer_.specials().colour_combo_pending() != 0;
  f.auto_tapping = layer_.auto_player().auto_on() == 1 && layer_.auto_player().ai_phase() == 2;
  f.versus_waiting = ex_cPlaytype == play_type::versus && layer_.versus().versus_waiting();
  return f;
}

PlayInput GamePopups::input_rule() const { return decide_input(input_facts()); }

// Call this after ex_cPopup and the other facts have been updated. The rule is worked out once so
// that the three switches agree, and a listener or menu that does not exist is passed over.
void GamePopups::refresh_input() {
  const PlayInput in = input_rule();
  if (touch_listener_) touch_listener_->set_enabled(in.touch);
  if (key_listener_) key_listener_->set_enabled(in.keys);
  if (layer_.hud().hud_menu()) layer_.hud().hud_menu()->set_enabled(in.hud);
}

void GamePopups::build_input_listeners() {
  touch_listener_ = engine::EventListenerTouchOneByOne::create();
  touch_listener_->set_swallow_touches(true);
  touch_listener_->on_touch_began = [this](engine::Touch* touch, engine::Event*) {
    return layer_.board().on_touch_began(touch);
  };
  touch_listener_->on_touch_ended = [this](engine::Touch* touch, engine::Event*) {
    layer_.board().on_touch_ended(touch);
  };
  touch_listener_->on_touch_cancelled = [this](engine::Touch*, engine::Event*) { layer_.board().touch_cancel_proc(); };
  engine::Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(touch_listener_,
                                                                                               &layer_);

  key_listener_ = engine::EventListenerKeyboard::create();
  key_listener_->on_key_released = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::back) on_back_key();
  };
  engine::Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(key_listener_, &layer_);
  layer_.turn().build_rush_listeners();
  layer_.boosters().build_locked_booster_listener();
}

void GamePopups::enable_input_listeners() {
  if (touch_listener_) touch_listener_->set_enabled(true);
  if (key_listener_) key_listener_->set_enabled(true);
}

// Drops only the pointers and does not touch the dispatcher; from then on refresh_input and
// enable_input_listeners skip both listeners.
void GamePopups::forget_input_listeners() {
  touch_listener_ = nullptr;
  key_listener_ = nullptr;
}
