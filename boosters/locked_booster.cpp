// A locked booster button is disabled, so its menu lets a press fall through;
// a press on it (or its number key) says at which stage it opens, in a toast.
#include "board/game_layer.h"
#include "board/screen_events.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "engine/director.h"
#include "hud/hud.h"
#include "state/finish_texts.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/text_tables.h"

bool Boosters::answer_locked_booster(int item) {
  if (item < 0 || item >= kItemCount || !layer_.hud().item_buttons()[item] || layer_.leaving) return false;
  if (!layer_.hud().item_buttons()[item]->get_child_by_tag(game_tag::item_lock) ||
      layer_.hud().item_buttons()[item]->is_enabled())
    return false;
  if (layer_.turn().game_state() != turn::play || ex_cPopup != popup_id::none ||
      layer_.screen_events().tutorial_running())
    return false;
  const int stage = item_unlock_stage(item);
  // In versus a booster also locks when its stock runs out; that lock opens at no stage.
  if (stage < 1 || ex_cProb[stage - 1] != kProbLocked) return false;
  doToastMessage(fill_in(finish_text(kFinishOpensAtStage), {stage}).c_str());
  return true;
}

void Boosters::build_locked_booster_listener() {
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->on_touch_began = [this](engine::Touch* touch, engine::Event*) {
    if (layer_.turn().game_state() != turn::play || ex_cPopup != popup_id::none) return false;
    for (int i = 0; i < kItemCount; ++i) {
      engine::MenuItemSprite* button = layer_.hud().item_buttons()[i];
      if (!button || button->is_enabled() || !button->get_child_by_tag(game_tag::item_lock)) continue;
      const engine::Vec2 at = button->convert_to_node_space(touch->location());
      const engine::Size size = button->content_size();
      if (at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height) {
        pressed_locked_booster_ = i;
        return true;
      }
    }
    return false;
  };
  listener->on_touch_ended = [this](engine::Touch*, engine::Event*) { answer_locked_booster(pressed_locked_booster_); };
  engine::Director::instance().event_dispatcher().add_event_listener_with_scene_graph_priority(listener, &layer_);
}
