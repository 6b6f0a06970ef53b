// Under the goal counter of a stage whose goal counts specials set off (not
// made), a line says so with the count: "Missiles to fire: 3".
#include <string>

#include "board/game_layer.h"
#include "effects/score_goals.h"
#include "engine/label.h"
#include "hud/hud.h"
#include "hud/hud_layout.h"
#include "state/finish_texts.h"
#include "state/globals.h"
#include "state/text_fonts.h"
#include "state/text_tables.h"

namespace {

constexpr float kWordingSize = 18;
constexpr float kWordingWidth = 164;  // inside the goal panel
constexpr float kWordingDrop = 336;   // below the top of the visible screen
constexpr engine::Color4B kWordingColour{255, 236, 170, 255};

bool goal_wording_entry(int8_t goal, FinishText& entry) {
  if (goal == kind::row_missile || goal == kind::column_missile)
    entry = kFinishMissilesToFire;
  else if (goal == kind::bomb)
    entry = kFinishBombsToSetOff;
  else if (kind::is_marble(goal))
    entry = kFinishMarblesToSetOff;
  else
    return false;
  return true;
}

}  // namespace

std::string Hud::goal_wording_text() const {
  FinishText entry;
  if (ex_cPlaytype != play_type::stage || !goal_wording_entry(layer_.board().goal_type(), entry)) return {};
  return fill_in(finish_text(entry),
                 {static_cast<long long>(layer_.score_goals().goal_left() < 0 ? 0 : layer_.score_goals().goal_left())});
}

void Hud::view_goal_wording() {
  const std::string text = goal_wording_text();
  if (text.empty()) {
    if (goal_wording_) goal_wording_->remove_from_parent();
    goal_wording_ = nullptr;
    return;
  }
  if (!goal_wording_) {
    goal_wording_ = create_text_label(text, kWordingSize, {}, engine::TextAlign::center);
    if (!goal_wording_) return;
    goal_wording_->set_text_color(kWordingColour);
    layer_.add_child(goal_wording_, zorder::hud_top);
  } else {
    goal_wording_->set_string(text);
  }
  // A long sentence is drawn smaller rather than past the panel's edges.
  const float width = goal_wording_->content_size().width;
  goal_wording_->set_scale(width > kWordingWidth ? kWordingWidth / width : 1.0f);
  const HudFrame f = hud_frame(layer_);
  goal_wording_->set_position(f.left + 140, f.top - kWordingDrop);
}
