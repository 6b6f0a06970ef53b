// The menu's two consent popups: the settings board (agree, disagree, learn
// more) and the notice that asks whether to withdraw (yes, no, learn more).
// The menu decides what the buttons do; this class owns the boards.
#pragma once

#include <functional>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class MenuConsentPopups {
 public:
  using Touched = std::function<void(int tag)>;
  // Both boards centred on `centre`, added hidden to `parent` at depth 2004.
  bool build(engine::Node* parent, engine::Vec2 centre, Touched settings_touched, Touched notice_touched);
  void show_settings();
  void show_notice();
  void hide_all();
  bool settings_visible() const;
  bool notice_visible() const;

  engine::Sprite* settings_popup = nullptr;
  engine::Sprite* notice_popup = nullptr;
};
