// The booster missiles: the blue one flies along the tapped row from the right
// edge to the left, the red one up the tapped column from the bottom, each
// with a trail stretched behind it. Every frame the cells its head has crossed
// since the last frame take a missile pass (the shared line sweep, with the
// head as its only piece), so each of the nine is visited once however long a
// frame is; the tapped column or row plays no part.
#include <algorithm>

#include "board/game_layer.h"
#include "boosters/boosters.h"
#include "effects/line_sweep.h"
#include "effects/specials.h"
#include "hud/hud.h"
#include "state/sound.h"

namespace {

constexpr float kFlightSeconds = 0.4f;
constexpr float kRowReach = 836, kColumnReach = 912;  // px the head travels: past the far edge of the board
constexpr float kTrailStartX = 720;                   // the blue trail's fixed end, from the visible left
constexpr float kTrailStartY = 158;                   // the red trail's fixed end, from the visible bottom
constexpr int kRedLastRow = 11;                       // the red head flies on until it is past this row

}  // namespace

void Boosters::make_drill(int8_t x, int8_t y, int8_t kind) {
  const bool blue = kind == kind::row_missile;
  stopEffect();
  playEffect(blue ? "snd/3.ogg" : "snd/4.ogg");
  drill_serial_ = layer_.board().next_blast_serial();
  drill_frames_ = 0;
  drill_line_ = blue ? y : x;
  const float left = layer_.board().visible_origin()[0], bottom = layer_.board().visible_origin()[1];

  drill_trail_ = engine::Sprite::create_with_sprite_frame_name("light1.webp");
  const engine::Vec2 trail_end = blue ? engine::Vec2(left + kTrailStartX, layer_.board().cell_center(kCols - 1, y).y)
                                      : engine::Vec2(layer_.board().cell_center(x, kFirstRow).x, bottom + kTrailStartY);
  if (drill_trail_) {
    drill_trail_->set_position(trail_end);
    if (!blue) drill_trail_->set_rotation(90);
    drill_trail_->set_scale_x(0.1f);
    layer_.add_child(drill_trail_.get(), zorder::effect_front);
  }
  drill_head_ = GridObjSprite::create(blue ? "drill_b.webp" : "drill_r.webp");
  if (drill_head_) {
    drill_head_->kind = kind;
    // The line just before the first cell, so the first cell counts as crossed.
    drill_head_->grid_x = blue ? kCols : x;
    drill_head_->grid_y = blue ? y : kFirstRow - 1;
    drill_head_->set_position(blue ? layer_.board().cell_center(kCols - 1, y)
                                   : layer_.board().cell_center(x, kFirstRow));
    layer_.add_child(drill_head_.get(), zorder::effect_front);
    drill_head_->run_action(
        engine::MoveBy::create(kFlightSeconds, blue ? engine::Vec2(-kRowReach, 0) : engine::Vec2(0, kColumnReach)));
  }
  if (engine::Sprite* flash = engine::Sprite::create_with_sprite_frame_name("light_0.webp")) {
    flash->set_position(trail_end);
    layer_.add_child(flash, zorder::effect_front);
    flash->run_action(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.4f), engine::ScaleTo::create(0.05f, 1.0f), engine::RemoveSelf::create()}));
  }
  drill_active_ = 1;
  if (!drill_head_) {
    // Without its picture the missile still sweeps its whole line, at once.
    if (blue)
      for (int c = kCols - 1; c >= 0; --c) layer_.specials().missile_h_proc(static_cast<int8_t>(c), y, drill_serial_);
    else
      for (int r = kFirstRow; r <= kLastRow; ++r)
        layer_.specials().missile_v_proc(x, static_cast<int8_t>(r), drill_serial_);
    drill_end_proc();
  }
}

void Boosters::drill_flight_proc(float) {
  if (drill_active_ != 1 || !drill_head_) return;
  GridObjSprite* head = drill_head_.get();
  if (head->parent() != &layer_) {
    drill_end_proc();
    return;
  }
  const bool blue = head->kind == kind::row_missile;
  const float left = layer_.board().visible_origin()[0], bottom = layer_.board().visible_origin()[1];
  LineSweep sweep;
  sweep.first = blue ? 0 : kFirstRow;
  sweep.last = blue ? kCols - 1 : kLastRow;
  sweep.sweep = [this](bool, int line) {
    if (drill_head_->kind == kind::row_missile)
      layer_.specials().missile_h_proc(static_cast<int8_t>(line), drill_line_, drill_serial_);
    else
      layer_.specials().missile_v_proc(drill_line_, static_cast<int8_t>(line), drill_serial_);
  };
  // The head is the sweep's one piece: the low one flying left (blue) or the high one flying up (red); the other
  // stays beyond the board's far end.
  int8_t fixed_line = static_cast<int8_t>(blue ? sweep.last : sweep.first);
  LineSweepStep step;
  if (blue) {
    const int column = static_cast<int>((head->position_x() - left - kBoardLeft) / kCellSize);
    step = sweep.step(head->grid_x, fixed_line, column, sweep.last + 2);
  } else {
    const int row = static_cast<int>((head->position_y() - bottom - kBoardBottom) / kCellSize);
    // The red head counts as gone only past row 11.
    step =
        sweep.step(fixed_line, head->grid_y, sweep.first - 2, row > kRedLastRow ? row : std::min(row, kRedLastRow - 1));
  }
  if (step == LineSweepStep::left_board) {
    drill_end_proc();
    return;
  }
  if (drill_trail_) {
    if (blue) {
      const float end = left + kTrailStartX;
      drill_trail_->set_scale_x((end - head->position_x()) / kCellSize);
      drill_trail_->set_position((end + head->position_x()) / 2, head->position_y());
    } else {
      const float end = bottom + kTrailStartY;
      drill_trail_->set_scale_x((head->position_y() - end) / kCellSize);
      drill_trail_->set_position(head->position_x(), (end + head->position_y()) / 2);
    }
    drill_trail_->set_opacity(static_cast<uint8_t>((250 - 3 * drill_frames_) % 256));
  }
  ++drill_frames_;
}

void Boosters::drill_end_proc() {
  if (drill_head_) drill_head_->remove_from_parent();
  if (drill_trail_) drill_trail_->remove_from_parent();
  drill_head_.reset();
  drill_trail_.reset();
  drill_active_ = 0;
  layer_.board().settle_board(true);
  layer_.refresh_input();
  layer_.hud().view_item_cnt(static_cast<char>(active_item_));
  item_end_proc();
}

bool Boosters::drill_in_column(int8_t x) const {
  return drill_active_ && drill_head_ && drill_head_->kind == kind::column_missile && drill_line_ == x;
}
