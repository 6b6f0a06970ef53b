// What the view tells of the specials in flight, the score and goal and the turn, asked of the layer.
#include "board/board_view.h"

#include "board/board_events.h"
#include "board/turn.h"

uint8_t BoardView::colour_combo_active() const { return layer_.board_events().colour_combo_active(); }
bool BoardView::marble_busy() const { return layer_.board_events().marble_busy(); }
bool BoardView::missiles_flying() const { return layer_.board_events().missiles_flying(); }
uint8_t BoardView::game_state() const { return layer_.turn().game_state(); }

int8_t BoardView::goal_left() const { return layer_.board_events().goal_left(); }
int8_t BoardView::moves_left() const { return layer_.board_events().moves_left(); }
