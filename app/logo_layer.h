// The logo splash: the studio's picture on a light background for one second.
#pragma once

#include "engine/layer.h"

class LogoLayer : public engine::LayerColor {
 public:
  static LogoLayer* create();
  bool init() override;

 private:
  void cb_LogoTimer(float dt);
};
