// What the view tells of the specials in flight and of the turn, asked of the layer's parts.
#include "board/board_view.h"

#include "board/turn.h"
#include "effects/score_goals.h"
#include "effects/specials.h"

uint8_t BoardView::colour_combo_active() const { return layer_.specials().colour_combo_active(); }
bool BoardView::marble_busy() const { return layer_.specials().marble_busy(); }
bool BoardView::missiles_flying() const { return layer_.specials().missiles_flying(); }
uint8_t BoardView::game_state() const { return layer_.turn().game_state(); }

int8_t BoardView::goal_left() const { return layer_.score_goals().goal_left(); }
int8_t BoardView::moves_left() const { return layer_.score_goals().moves_left(); }
