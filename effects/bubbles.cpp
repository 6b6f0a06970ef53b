// Bubbles cover cells, not pieces: any removal or blast in the cell pops the
// bubble, with the multiplier of whatever did it.
#include "board/game_layer.h"
#include "effects/obstacles.h"

int Obstacles::remove_bubble(int8_t x, int8_t y, float multiplier) {
  if (x < 0 || x >= kCols || y < 1 || y > 9) return 0;
  GridObjSprite* bubble = layer_.board().bubble_grid()[9 * x + y];
  if (!bubble) return 0;
  bubble->remove_from_parent();
  layer_.board().set_bubble(x, y, nullptr);
  bubble_animation(x, y);
  return obstacle_points(kind::bubble, multiplier);
}

void Obstacles::bubble_animation(int8_t x, int8_t y) {
  obstacle_effect_animation("ani/game/bubble.json", "ani/game/bubble.atlas", x, y);
}
