// The game layer's screen events: each call of the boosters, the modes and the
// automatic player handed to the popups, the tutorial or the automatic player.
#include "autoplay/auto_player.h"
#include "board/game_layer.h"
#include "screens/game_popups.h"
#include "screens/popups/message_popup.h"
#include "screens/tutorial.h"

bool GameLayer::hud_takes_input() const { return popups().input_rule().hud; }

void GameLayer::view_item_purchase(int item) { popups().view_item_purchase(item); }

void GameLayer::booster_chosen() {
  if (auto_player().auto_on() == 1) auto_player().auto_off_proc();
}

bool GameLayer::tutorial_running() const { return tutorial().tutorial_running(); }

bool GameLayer::result_on_screen() const { return popups().result_shown(); }

void GameLayer::view_result() { popups().view_result(); }

void GameLayer::hide_result() { popups().hide_result(); }

void GameLayer::hide_under_notice() { popups().hide_under_notice(); }

MessagePopup* GameLayer::open_notice(engine::Vec2 centre, int text) {
  MessagePopup* notice =
      MessagePopup::create(centre, text, [this](engine::Ref* sender) { cb_gamemenu_touched(sender); });
  if (notice) {
    add_child(notice, zorder::popup);
    notice->show();
  }
  return notice;
}

void GameLayer::close_notice(MessagePopup* notice) { notice->remove_from_parent(); }

bool GameLayer::tutorial_at_intro() const { return tutorial().tutorial_step() == tutorial::intro; }

void GameLayer::tutorial_end_proc() { tutorial().tutorial_end_proc(); }

void GameLayer::enable_input_listeners() { popups().enable_input_listeners(); }

bool GameLayer::tutorial_group_allowed(const GridObjSprite* object) const {
  return tutorial().tutorial_group_allowed(object);
}

bool GameLayer::tutorial_tap_allowed(const GridObjSprite* object) const {
  return tutorial().tutorial_tap_allowed(object);
}

bool GameLayer::tutorial_touch_end_proc() { return tutorial().tutorial_touch_end_proc(); }

void GameLayer::tutorial_tap_stands_proc() { tutorial().tutorial_tap_stands_proc(); }
