// The hint: after 300 idle frames a group the player could tap (or the
// special, when there is no group) lifts twice with a glow behind each piece,
// and again every 300 frames until the next tap stops it.
#include <algorithm>
#include <cstdlib>

#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "engine/actions.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"
#include "state/globals.h"

namespace {

constexpr int kHintFrames = 300;
constexpr int kPulseTag = 0x4147;  // only the pulse is stopped: a piece may be falling meanwhile
constexpr int kGlowTag = 0x4148;   // the glow behind a hinted piece
constexpr float kLift = 1.14f;     // the pieces grow towards the player, as if lifted
constexpr float kGlowScale = 0.42f;
const char* const kGlowFrame = "itemback_1.webp";

void remove_glow(GridObjSprite* o) {
  while (engine::Node* glow = o->get_child_by_tag(kGlowTag)) glow->remove_from_parent();
}

void add_glow(GridObjSprite* o) {
  remove_glow(o);
  engine::Sprite* glow = engine::Sprite::create_with_sprite_frame_name(kGlowFrame);
  if (!glow) return;
  const engine::Size size = o->content_size();
  glow->set_position(size.width / 2, size.height / 2);
  glow->set_scale(kGlowScale);
  glow->set_opacity(0);
  glow->set_tag(kGlowTag);
  o->add_child(glow, -1);
  glow->run_action(engine::Sequence::create({engine::FadeTo::create(0.2f, 230), engine::FadeTo::create(0.2f, 120),
                                             engine::FadeTo::create(0.2f, 230), engine::FadeTo::create(0.3f, 0),
                                             engine::RemoveSelf::create()}));
}

}  // namespace

HintShuffle::HintShuffle(GameLayer& layer) : layer_(layer) {}

void HintShuffle::hint_stop() {
  hint_counter_ = 0;
  for (int8_t key : hint_list_) {
    if (GridObjSprite* o = layer_.board().obj_grid()[key_x(key)][key_y(key)]) {
      o->stop_action_by_tag(kPulseTag);
      o->set_scale(1);
      remove_glow(o);
    }
  }
  hint_list_.clear();
}

bool GameLayer::result_shown() const { return popups().result_shown(); }

bool HintShuffle::hint_counts() const {
  return !layer_.tutorial().tutorial_running() && layer_.turn().game_state() == turn::play &&
         ex_cPopup == popup_id::none && !layer_.boosters().booster_armed() &&
         !(layer_.board().group_list().empty() && layer_.board().special_key() == kNoKey);
}

int HintShuffle::hint_quiet_frames(int limit) const {
  if (!hint_counts()) return limit;
  // The frame whose count reaches kHintFrames pulses.
  return std::max(0, std::min(limit, kHintFrames - 1 - hint_counter_));
}

void HintShuffle::hint_shuffle_proc(float dt) {
  // Under the result the turn is back in play, but nothing may touch the board or the HUD behind it.
  if (layer_.result_shown()) return;
  hint_proc();
  shuffle_trigger_proc(dt);
  shuffle_sequence_proc(dt);
}

void HintShuffle::hint_proc() {
  if (!hint_counts()) return;
  if (++hint_counter_ < kHintFrames) return;
  hint_counter_ = 0;
  if (hint_list_.empty()) {
    if (layer_.board().group_list().empty()) {
      hint_list_.push_back(layer_.board().special_key());
    } else {
      bool first = true;
      for (const CellGroup& group : layer_.board().group_list()) {
        if (!first && std::rand() % 5 != 0) continue;
        first = false;
        hint_list_.assign(group.begin(), group.end());
      }
    }
  }
  for (int8_t key : hint_list_) {
    GridObjSprite* o = layer_.board().obj_grid()[key_x(key)][key_y(key)];
    if (!o) continue;
    engine::Action* pulse =
        engine::Sequence::create({engine::ScaleTo::create(0.2f, kLift), engine::ScaleTo::create(0.2f, 1.0f),
                                  engine::ScaleTo::create(0.2f, kLift), engine::ScaleTo::create(0.2f, 1.0f)});
    pulse->set_tag(kPulseTag);
    o->run_action(pulse);
    add_glow(o);
  }
}

void HintShuffle::pass_quiet_frames(int frames) {
  if (hint_counts()) hint_counter_ = static_cast<int16_t>(hint_counter_ + frames);
}
