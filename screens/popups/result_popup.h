// The result popup: its background picture, rebuilt with the figures and
// buttons of each ending (the layer decides what it shows), and the star
// reveal, one star at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/menu.h"
#include "engine/sprite.h"

class ResultPopup : public engine::Sprite {
 public:
  using Press = std::function<void(engine::Ref*)>;
  static ResultPopup* create(Press press);

  // Removes everything the last ending put on the background.
  void clear();
  engine::Sprite* add_picture(const char* frame_name, engine::Vec2 at, float scale = 1);
  // A row of digit pictures centred on centre_x.
  void add_centred_number(const char* pattern, int64_t value, float centre_x, float y, float pitch);
  // Digit pictures from x on, one every `pitch`.
  void add_number_from(const char* pattern, int64_t value, float x, float y, float pitch);
  // The buttons (picture, tag, position) as one menu tagged 202.
  engine::Menu* add_buttons(std::initializer_list<std::pair<const char*, std::pair<int, engine::Vec2>>> buttons);
  engine::Menu* buttons() const;
  // Star n (1..3) lands on its empty place; `done` runs with n once it has
  // (at once when the picture is missing).
  void reveal_star(int n, std::function<void(int)> done);
  // Every number the ending wrote, in the order written (tests read what the player is shown).
  const std::vector<int64_t>& numbers() const { return numbers_; }

 private:
  bool init_result(Press press);
  Press press_;
  std::vector<int64_t> numbers_;
};
