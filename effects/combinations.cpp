// Specials that touch fire together when one of them is tapped: the merged
// pair becomes a cross of two missiles, a bomb with a 3-wide sweep, a 7x7
// blast, the marble's lightning making specials, or the two-marble board wipe.
#include "board/game_layer.h"
#include "effects/specials.h"
#include "state/sound.h"

namespace {

constexpr int8_t kSevenBlast = 53;  // the two-bomb blast: neither sweep direction, so missiles it reaches fire

}  // namespace

void Specials::fire_combination(int8_t x, int8_t y, int8_t tapped, int8_t partner) {
  if (!kind::is_special(partner)) {
    // Its partners went elsewhere before the merge: the tapped special fires alone from its emptied cell.
    layer_.board().next_blast_serial();
    if (tapped == kind::bomb) {
      bomb_3x3_touch(x, y, layer_.board().blast_serial());
    } else if (kind::is_marble(tapped)) {
      layer_.specials().bomb_color_touch(x, y, tapped);
    } else {
      layer_.specials().trigger_missile(x, y, tapped, layer_.board().blast_serial(), 1.5f);
    }
    return;
  }
  const bool tapped_marble = kind::is_marble(tapped), partner_marble = kind::is_marble(partner);
  if (tapped_marble && partner_marble) {
    playEffect("snd/24.ogg");
    layer_.board().next_blast_serial();
    layer_.specials().bomb_9x9_proc();
    return;
  }
  if (tapped_marble || partner_marble) {
    const int8_t marble = tapped_marble ? tapped : partner;
    const int8_t other = tapped_marble ? partner : tapped;
    const bool with_bomb = other == kind::bomb;
    playEffect("snd/23.ogg");
    layer_.board().next_blast_serial();
    layer_.specials().color_missile_bomb_proc(x, y, static_cast<int8_t>(marble - 43),
                                              with_bomb ? kind::bomb : kind::row_missile, with_bomb ? 3.5f : 3.2f);
    return;
  }
  const int bombs = (tapped == kind::bomb) + (partner == kind::bomb);
  if (bombs == 0) {
    playEffect("snd/12.ogg");
    layer_.board().next_blast_serial();
    layer_.specials().make_missile(x, y, kind::row_missile, layer_.board().blast_serial(), 2.5f);
    layer_.specials().make_missile(x, y, kind::column_missile, layer_.board().blast_serial(), 2.5f);
  } else if (bombs == 1) {
    playEffect("snd/12.ogg");
    layer_.board().next_blast_serial();
    missile_3x3_proc(x, y, layer_.board().blast_serial());
    layer_.board().regroup_board();
  } else {
    playEffect("snd/25.ogg");
    layer_.board().next_blast_serial();
    bomb_7x7_proc(x, y, layer_.board().blast_serial());
    layer_.board().regroup_board();
  }
}

void Specials::bomb_7x7_proc(int8_t x, int8_t y, int32_t serial) {
  for (int cx = x - 3; cx <= x + 3; ++cx) {
    for (int cy = y - 3; cy <= y + 3; ++cy) {
      if (cx < 0 || cx >= kCols || cy < 1 || cy > 9) continue;
      blast_cell(static_cast<int8_t>(cx), static_cast<int8_t>(cy), kSevenBlast, serial, 3.0f);
    }
  }
  play_board_effect("ani/game/boom_big", layer_.board().cell_center(x, y));
  layer_.board().schedule_fillup(0.5f);
}
