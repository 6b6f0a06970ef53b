// Until the popups and keys are written, the buttons of the layer are shown
// and pressable but do nothing.
#include "board/game_layer.h"

void GameLayer::cb_gamemenu_touched(engine::Ref*) {}
