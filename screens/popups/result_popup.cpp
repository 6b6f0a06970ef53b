/*
 * Provides the drawing pieces from which each ending is composed on one background sprite. An
 * ending starts with clear, then adds pictures, figures and a single menu of buttons, and may
 * reveal stars on top. The menu is not kept in a field but found by its tag, and numbers_ records
 * the values that the two number functions draw.
 */
#include "screens/popups/result_popup.h"

#include "engine/actions.h"
#include "hud/digits.h"
#include "hud/hud_layout.h"
#include "state/codes.h"

namespace {

constexpr float kFirstStarX = 162.5f, kStarPitch = 160, kStarY = 480;

}  // namespace

ResultPopup* ResultPopup::create(Press press) {
  auto* popup = new ResultPopup();
  return engine::finish_create(popup, popup->init_result(std::move(press)));
}

bool ResultPopup::init_result(Press press) {
  if (!init_with_sprite_frame_name("result_pop.webp")) return false;
  press_ = std::move(press);
  set_cascade_opacity_enabled(true);
  return true;
}

// This also drops the tagged menu and the stars, so buttons() returns null until add_buttons runs
// again.
void ResultPopup::clear() {
  remove_all_children();
  numbers_.clear();
}

engine::Sprite* ResultPopup::add_picture(const char* frame_name, engine::Vec2 at, float scale) {
  engine::Sprite* picture = add_hud_sprite(this, frame_name, at, 1);
  if (picture) picture->set_scale(scale);
  return picture;
}

void ResultPopup::add_centred_number(const char* pattern, int64_t value, float centre_x, float y, float pitch) {
  numbers_.push_back(value);
  // Written as the player's language groups it.
  const DigitRow row = digit_row(value, pitch);
  const int n = static_cast<int>(row.digits.size());
  // Half the row's span is taken off centre_x, so the row stays centred however many figures it
  // has.
  add_grouped_digits(this, nullptr, n, pattern, row, pitch, {centre_x - row.span / 2, y}, 2);
}

void ResultPopup::add_number_from(const char* pattern, int64_t value, float x, float y, float pitch) {
  numbers_.push_back(value);
  // Stage numbers are names: never grouped.
  const std::vector<int> digits = decimal_digits(value);
  const std::vector<float> xs = digit_row_xs(digits, pitch, x, DigitAlign::first);
  for (size_t k = 0; k < digits.size(); ++k) add_digit_sprite(this, pattern, digits[k], {xs[k], y}, 2);
}

// Call it once after each clear: a second menu would carry the same tag, and buttons() looks it up
// by tag alone.
engine::Menu* ResultPopup::add_buttons(
    std::initializer_list<std::pair<const char*, std::pair<int, engine::Vec2>>> buttons) {
  auto* menu = engine::Menu::create();
  menu->set_tag(game_tag::result_menu);
  for (const auto& [frame, place] : buttons) {
    if (auto* button = make_hud_button(frame, {}, place.first, press_)) {
      button->set_position(place.second);
      menu->add_child(button);
    }
  }
  add_child(menu, 3);
  return menu;
}

engine::Menu* ResultPopup::buttons() const {
  return dynamic_cast<engine::Menu*>(get_child_by_tag(game_tag::result_menu));
}

// n counts from 1: stars 1, 2 and 3 land at x 162.5, 322.5 and 482.5.
void ResultPopup::reveal_star(int n, std::function<void(int)> done) {
  engine::Sprite* star = add_hud_sprite(this, "star02.webp", {kFirstStarX + kStarPitch * (n - 1), kStarY}, 4);
  if (!star) {
    done(n);
    return;
  }
  star->set_tag(n);
  star->set_scale(1.5f);
  star->set_rotation(-90);
  star->set_opacity(128);
  // In 0.2 s the star shrinks from 1.5 to 1, turns from -90 to 0 degrees and fades in; it then
  // swells to 1.05 and back, and done runs after 0.3 s in all.
  star->run_action(engine::Sequence::create(
      {engine::Spawn::create(
           {engine::ScaleTo::create(0.2f, 1.0f), engine::RotateBy::create(0.2f, 90), engine::FadeIn::create(0.2f)}),
       engine::ScaleTo::create(0.05f, 1.05f), engine::ScaleTo::create(0.05f, 1.0f),
       engine::CallFunc::create([done = std::move(done), n] { done(n); })}));
}
