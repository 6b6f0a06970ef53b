// Empty until the game screen's HUD is built.
#include "board/game_layer.h"

void GameLayer::load_game_sheets() {}
void GameLayer::build_hud() {}
void GameLayer::view_frame() {}
void GameLayer::create_hud_marks() {}
void GameLayer::build_popups() {}
