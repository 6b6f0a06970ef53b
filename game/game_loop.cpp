// The frame step of the game screen: once a frame the host's flags, the
// popups' and the HUD's waits, the turn, the automatic player, the hint and
// shuffle and the flights are stepped; and the frames a quiet screen may skip.
#include <algorithm>

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"
#include "state/globals.h"

void GameLayer::update(float dt) {
  if (ex_cPlaytype == play_type::versus) {
    if (!versus().versus_frame_proc(dt)) return;
  } else {
    if (ex_cCharge == 1) {
      ex_cCharge = 0;
      if (ex_cPopup == popup_id::shop) popups().view_shop_popup_gold();
    }
    if (ex_bCall) {
      // Back from the background: a game in play pauses.
      ex_bCall = false;
      if (ex_cPopup == popup_id::none && hud().hud_menu() && hud().hud_menu()->is_enabled() && !ex_bFullAd) {
        if (auto_player().auto_on() == 1) auto_player().auto_off_proc();
        popups().view_pause_popup();
      }
      ex_bFullAd = false;
      return;
    }
  }
  if (g_cRltPopupView == 1) {
    g_cRltPopupView = 0;
    popups().result_after_clear_animation();
  }
  if (g_cStarAniDone == 1) {
    g_cStarAniDone = 0;
    for (int star = 0; star < 3; ++star)
      if (hud().gauge_stars()[star] && hud().gauge_stars()[star]->tag() == game_tag::star_animating)
        hud().view_gauge_star(star);
  }
  if (g_cHammerAniDone == 1) {
    g_cHammerAniDone = 0;
    boosters().cb_item_hammer_done();
  }
  if (ex_cPlaytype == play_type::stage)
    turn().stage_turn_step(dt);
  else if (ex_cPlaytype == play_type::challenge)
    turn().challenge_turn_step(dt);
  if (ex_cPopup == popup_id::lucky_spin) popups().spin_proc(dt);
  if (auto_player().auto_play_counts()) auto_player().auto_play_proc(dt);
  hint_shuffle().hint_shuffle_proc(dt);
  if (specials().colour_combo_active()) specials().color_combo_proc(dt);
  boosters().drill_flight_proc(dt);
  specials().missile_flight_proc(dt);
  // Whatever this frame changed, the next frame's input follows the rule.
  refresh_input();
}

bool GameLayer::result_shown() const { return popups().result_shown(); }

int GameLayer::quiet_frames(int limit, float dt) const {
  if (ex_cPlaytype != play_type::stage && ex_cPlaytype != play_type::challenge) return 0;
  if (ex_cCharge == 1 || ex_bCall || g_cRltPopupView == 1 || g_cStarAniDone == 1 || g_cHammerAniDone == 1) return 0;
  if (turn().game_state() != turn::play || ex_cPopup != popup_id::none) return 0;
  if (ex_cPlaytype == play_type::stage && score_goals().moves_left() <= 0)
    return 0;  // the turn step counts towards the loss
  if (specials().colour_combo_active() || specials().marble_busy() || boosters().drill_active() ||
      specials().missiles_flying() || tutorial().tutorial_running())
    return 0;
  if (hint_shuffle().shuffle_state() != shuffle_step::none || hint_shuffle().shuffle_waiting()) return 0;
  if (result_shown()) return 0;
  int quiet = hint_shuffle().hint_quiet_frames(limit);
  if (auto_player().auto_play_counts()) quiet = std::min(quiet, auto_player().ai_quiet_frames(quiet, dt));
  return quiet;
}

void GameLayer::pass_quiet_frames(int frames, float dt) {
  auto_player().pass_quiet_frames(frames, dt);
  hint_shuffle().pass_quiet_frames(frames);
}
