// The challenge start (popup 6): the best score and the start button.
#pragma once

#include "engine/label.h"
#include "menu/popups/popup_parts.h"

class ChallengePopup : public MenuPopup {
 public:
  ChallengePopup(engine::Node* parent, engine::Vec2 centre, engine::MenuItem::Callback on_button);
  // The best challenge score, never below 5000 nor above 99999999, in "num_playtime%d.webp" digits,
  // under its label; before the first play (no best kept) only a line that says so.
  void view_best_score();
  const engine::Label* best_label() const { return label_; }

 private:
  engine::Sprite* digits_[8] = {};
  engine::Label* label_ = nullptr;
};
