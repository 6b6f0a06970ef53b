// A tap or Enter while the end-of-stage bonus plays runs the rest of it at
// once: the frames it would take are stepped in one go, undrawn and silent,
// so the specials, the score, the stars and the saved result are exactly
// those of the bonus left to play, and the result (or the popup that comes
// first) shows at the next frame.
#include "board/game_layer.h"
#include "board/turn.h"
#include "engine/director.h"
#include "engine/events.h"
#include "state/globals.h"

namespace {

// Far more than the longest bonus (a full board of specials firing zone by zone).
constexpr int kMostRushFrames = 60 * 120;

}  // namespace

bool Turn::bonus_playing() const {
  return ex_cPlaytype == play_type::stage && !layer_.leaving && ex_cPopup == popup_id::none &&
         game_state_ >= turn::goal_reached && game_state_ <= turn::last_effects;
}

bool Turn::bonus_rush_goes_on() const {
  // After the bonus the clear celebration leads to the result popup; a popup
  // that comes first (review, lucky spin) ends the rush as the result does.
  if (layer_.leaving || ex_cPopup != popup_id::none) return false;
  return bonus_playing() || game_state_ == turn::result;
}

bool Turn::rush_bonus() {
  if (!bonus_playing()) return false;
  engine::Director::instance().fast_forward(
      [] {
        const GameLayer* layer = running_game_layer();
        return layer && layer->turn().bonus_rush_goes_on();
      },
      kMostRushFrames);
  return true;
}

void Turn::build_rush_listeners() {
  auto& events = engine::Director::instance().event_dispatcher();
  auto* touch = engine::EventListenerTouchOneByOne::create();
  touch->set_swallow_touches(true);
  touch->on_touch_began = [this](engine::Touch*, engine::Event*) { return bonus_playing(); };
  touch->on_touch_ended = [this](engine::Touch*, engine::Event*) { rush_bonus(); };
  events.add_event_listener_with_scene_graph_priority(touch, &layer_);
  auto* keys = engine::EventListenerKeyboard::create();
  keys->on_key_released = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::enter || key == engine::KeyCode::space) rush_bonus();
  };
  events.add_event_listener_with_scene_graph_priority(keys, &layer_);
}
