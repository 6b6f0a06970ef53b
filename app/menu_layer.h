// The menu the splash leads to. Until the world map exists it offers the
// current stage and a button that opens the game scene.
#pragma once

#include "engine/layer.h"

class MenuLayer : public engine::LayerColor {
 public:
  static MenuLayer* create();
  bool init() override;

  // Stops the menu's input and timers before the scene is replaced.
  void pre_replaceScene();

 private:
  void start_stage();
};
