// The privacy-consent screen: shown before the logo when consent must be
// asked; otherwise it passes straight on at its first tick.
#pragma once

#include "engine/layer.h"

namespace engine {
class EventListenerKeyboard;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// A button whose pressed look is its picture tinted grey.
engine::MenuItem* make_gdpr_button(const char* picture, int tag, float x, float y, std::function<void(int)> touched);
// The consent board with its title and text (coordinates inside the board).
engine::Sprite* make_gdpr_board(const char* title, const char* content);

class GdprLayer : public engine::LayerColor {
 public:
  static GdprLayer* create();
  bool init() override;

  void cb_button_touched(int tag);

 private:
  void cb_GdprTimer(float dt);
  void on_back_key();

  engine::Size visible_size_;
  engine::Vec2 visible_origin_;
  engine::Menu* menu_ = nullptr;
  engine::EventListenerKeyboard* keys_ = nullptr;
};

// The scene of the consent question (the scene flow makes it by name).
engine::Scene* create_gdpr_scene();
