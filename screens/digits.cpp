#include "screens/digits.h"

#include <cstdio>

#include "engine/sprite.h"

std::vector<int> decimal_digits(int64_t value) {
  // Without this the loop below would return no digits for 0.
  if (value <= 0) return {0};
  std::vector<int> digits;
  for (; value > 0; value /= 10) digits.insert(digits.begin(), static_cast<int>(value % 10));
  return digits;
}

std::string digit_frame_name(const char* pattern, int digit) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, digit);
  return name;
}

// With centre 100, pitch 32 and count 3 the digits stand at 68, 100 and 132.
float digit_row_x(float centre, float pitch, int count, int k) { return centre - pitch * (count - 1) / 2 + pitch * k; }

float digit_advance(int digit) {
  // Share of the widest figure's room each figure's ink needs in the bold digit pictures.
  static constexpr float kAdvance[10] = {1.0f, 0.66f, 0.98f, 0.98f, 1.02f, 0.98f, 1.0f, 0.92f, 1.0f, 1.0f};
  return digit >= 0 && digit <= 9 ? kAdvance[digit] : 1.0f;
}

std::vector<float> digit_row_xs(const std::vector<int>& digits, float pitch, float anchor, DigitAlign align) {
  std::vector<float> xs(digits.size(), anchor);
  for (size_t k = 1; k < digits.size(); ++k)
    xs[k] = xs[k - 1] + pitch * (digit_advance(digits[k - 1]) + digit_advance(digits[k])) / 2;
  if (xs.empty() || align == DigitAlign::first) return xs;
  const float shift = align == DigitAlign::last ? xs.back() - anchor : (xs.back() - anchor) / 2;
  for (float& x : xs) x -= shift;
  return xs;
}

engine::Sprite* add_digit_sprite(engine::Node* parent, const char* pattern, int digit, engine::Vec2 at, int z) {
  engine::Sprite* sprite = engine::Sprite::create_with_sprite_frame_name(digit_frame_name(pattern, digit));
  if (!sprite) return nullptr;
  sprite->set_position(at);
  parent->add_child(sprite, z);
  return sprite;
}

int add_digit_row(engine::Node* parent, engine::Sprite** slots, int slot_count, const char* pattern, int64_t value,
                  float centre_x, float y, float pitch, int z) {
  std::vector<int> digits = decimal_digits(value);
  if (static_cast<int>(digits.size()) > slot_count) digits.erase(digits.begin(), digits.end() - slot_count);
  const int n = static_cast<int>(digits.size());
  const std::vector<float> xs = digit_row_xs(digits, pitch, centre_x, DigitAlign::centre);
  for (int k = 0; k < slot_count; ++k)
    slots[k] = k < n ? add_digit_sprite(parent, pattern, digits[k], {xs[k], y}, z) : nullptr;
  return n;
}

void remove_digit_sprites(engine::Sprite** slots, int slot_count) {
  for (int k = 0; k < slot_count; ++k) {
    if (slots[k]) slots[k]->remove_from_parent();
    slots[k] = nullptr;
  }
}
