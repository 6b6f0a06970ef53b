/*
 * Hands the building of the game scene straight to GameLayer.
 */
#include "app/scenes.h"
#include "board/game_layer.h"

engine::Scene* create_game_scene() { return GameLayer::createScene(); }
