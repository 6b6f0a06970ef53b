// What the boosters, the modes and the automatic player tell the game screen,
// handed to the popups, the tutorial or the automatic player.
#include "game/screen_events.h"

#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "screens/game_popups.h"
#include "screens/popups/message_popup.h"
#include "screens/tutorial.h"

// Reads the hud part of the popups' current input rule, so the answer follows whatever that rule
// says at the moment of asking.
bool GameScreenEvents::hud_takes_input() const { return layer_.popups().input_rule().hud; }

void GameScreenEvents::view_item_purchase(int item) { layer_.popups().view_item_purchase(item); }

// Picking a booster by hand ends automatic play. The test skips the switch-off when it is not
// running.
void GameScreenEvents::booster_chosen() {
  if (layer_.auto_player().auto_on() == 1) layer_.auto_player().auto_off_proc();
}

bool GameScreenEvents::tutorial_running() const { return layer_.tutorial().tutorial_running(); }

bool GameScreenEvents::result_on_screen() const { return layer_.popups().result_shown(); }

void GameScreenEvents::view_result() { layer_.popups().view_result(); }

void GameScreenEvents::hide_result() { layer_.popups().hide_result(); }

void GameScreenEvents::hide_under_notice() { layer_.popups().hide_under_notice(); }

// The notice's buttons report to cb_gamemenu_touched, so they are dispatched on their tags like
// any other button. The lambda copies the layer's pointer and does not depend on this object.
// Returns null when the notice could not be created, which the caller has to check.
MessagePopup* GameScreenEvents::open_notice(engine::Vec2 centre, int text) {
  MessagePopup* notice = MessagePopup::create(
      centre, text, [layer = &layer_](engine::Ref* sender) { layer->cb_gamemenu_touched(sender); });
  if (notice) {
    // Added to the layer before it is shown, at the popups' depth.
    layer_.add_child(notice, zorder::popup);
    notice->show();
  }
  return notice;
}

// Needs a non-null notice, so a null result from open_notice must not be handed back here.
void GameScreenEvents::close_notice(MessagePopup* notice) { notice->remove_from_parent(); }

// True only while the tutorial's step equals intro; tutorial_running is a separate question.
bool GameScreenEvents::tutorial_at_intro() const { return layer_.tutorial().tutorial_step() == tutorial::intro; }

void GameScreenEvents::tutorial_end_proc() { layer_.tutorial().tutorial_end_proc(); }

void GameScreenEvents::enable_input_listeners() { layer_.popups().enable_input_listeners(); }

bool GameScreenEvents::tutorial_group_allowed(const GridObjSprite* object) const {
  return layer_.tutorial().tutorial_group_allowed(object);
}

bool GameScreenEvents::tutorial_tap_allowed(const GridObjSprite* object) const {
  return layer_.tutorial().tutorial_tap_allowed(object);
}

bool GameScreenEvents::tutorial_touch_end_proc() { return layer_.tutorial().tutorial_touch_end_proc(); }

void GameScreenEvents::tutorial_tap_stands_proc() { layer_.tutorial().tutorial_tap_stands_proc(); }
