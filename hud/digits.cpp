/*
 * Turns numbers into rows of digit sprites, spacing each figure by its own width and marking digit
 * groups in the style of the text language. add_digit_row trims a value to its slots, digit_row
 * works out digits, offsets and mark places, and add_grouped_digits creates the sprites from that
 * row. Offsets run between figure centres and start at 0, so the caller chooses where the first
 * figure stands. Slots keep the sprites for remove_digit_sprites to take away later.
 */
#include "hud/digits.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/sprite.h"
#include "state/number_format.h"
#include "state/texts.h"

// Peels digits off the right and inserts each at the front: 305 gives 5, then 0 5, then 3 0 5.
// Zero and negatives give a single 0, so the result is never empty.
std::vector<int> decimal_digits(int64_t value) {
  if (value <= 0) return {0};
  std::vector<int> digits;
  for (; value > 0; value /= 10) digits.insert(digits.begin(), static_cast<int>(value % 10));
  return digits;
}

// The pattern must hold exactly one int conversion such as %d. Names longer than 63 characters are
// cut.
std::string digit_frame_name(const char* pattern, int digit) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, digit);
  return name;
}

// Even spacing around the centre: centre 100, pitch 20 and three figures give 80, 100 and 120.
float digit_row_x(float centre, float pitch, int count, int k) { return centre - pitch * (count - 1) / 2 + pitch * k; }

float digit_advance(int digit) {
  // Share of the widest figure's room each figure's ink needs in the bold digit pictures.
  static constexpr float kAdvance[10] = {1.0f, 0.66f, 0.98f, 0.98f, 1.02f, 0.98f, 1.0f, 0.92f, 1.0f, 1.0f};
  // Anything outside 0 to 9 takes a full pitch instead of reading past the table.
  return digit >= 0 && digit <= 9 ? kAdvance[digit] : 1.0f;
}

// Neighbouring centres lie half of each figure's advance apart. For digits 1 1 with pitch 10 the
// step is 6.6, so anchor 100 gives 100 and 106.6 aligned first, 93.4 and 100 aligned last, and
// 96.7 and 103.3 otherwise.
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
  // Without a sprite nothing is added to the parent, and the caller gets null.
  if (!sprite) return nullptr;
  sprite->set_position(at);
  parent->add_child(sprite, z);
  return sprite;
}

int add_digit_row(engine::Node* parent, engine::Sprite** slots, int slot_count, const char* pattern, int64_t value,
                  float centre_x, float y, float pitch, int z) {
  // The leading digits beyond the slots are dropped before the row is grouped.
  int64_t shown = value < 0 ? 0 : value;
  int64_t limit = 1;
  // limit grows to ten to the power of the slot count and stops before it could overflow. With
  // three slots 12345 becomes 345, and 12045 becomes 45, without a padding zero.
  for (int k = 0; k < slot_count && limit <= INT64_MAX / 10; ++k) limit *= 10;
  if (shown >= limit) shown %= limit;
  const DigitRow row = digit_row(shown, pitch);
  return add_grouped_digits(parent, slots, slot_count, pattern, row, pitch, {centre_x - row.span / 2, y}, z);
}

DigitRow digit_row(int64_t value, float pitch) {
  DigitRow row;
  row.digits = decimal_digits(value);
  const std::vector<int> marks = digit_group_marks(value < 0 ? 0 : value, text_language());
  float x = 0;
  for (size_t k = 0; k < row.digits.size(); ++k) {
    // Marks count digits from the left starting at 1, hence k + 1. If 1234 has a mark after its
    // first digit, pitch 10 puts the 2 at 8.2 + 5 = 13.2, the 3 at 23 and the 4 at 33, which is
    // also the span.
    const bool mark = std::find(marks.begin(), marks.end(), static_cast<int>(k) + 1) != marks.end();
    row.x.push_back(x);
    row.mark_after.push_back(mark);
    // The last digit stands in as its own neighbour; the x computed from it is never stored.
    const int next = k + 1 < row.digits.size() ? row.digits[k + 1] : row.digits[k];
    x += pitch * (digit_advance(row.digits[k]) + digit_advance(next)) / 2 + (mark ? pitch * 0.5f : 0);
  }
  row.span = row.x.empty() ? 0 : row.x.back();
  return row;
}

// An empty name means no mark picture: for the space style the wider gap alone separates groups.
std::string group_mark_frame_name(const char* pattern) {
  const NumberStyle style = number_style(text_language());
  if (style.mark == DigitGroupMark::space) return "";
  std::string name = pattern;
  const size_t at = name.find("%d");
  if (at == std::string::npos) return "";
  return name.replace(at, 2, style.mark == DigitGroupMark::comma ? "comma" : "dot");
}

int add_grouped_digits(engine::Node* parent, engine::Sprite** slots, int slot_count, const char* pattern,
                       const DigitRow& row, float pitch, engine::Vec2 first, int z) {
  const std::string mark_frame = group_mark_frame_name(pattern);
  // With too few slots the row loses its last digits, which is why add_digit_row trims the leading
  // ones beforehand.
  const int n = std::min(static_cast<int>(row.digits.size()), slot_count);
  for (int k = 0; k < slot_count; ++k) {
    engine::Sprite* digit =
        k < n ? add_digit_sprite(parent, pattern, row.digits[k], {first.x + row.x[k], first.y}, z) : nullptr;
    if (digit && row.mark_after[k] && !mark_frame.empty()) {
      if (engine::Sprite* mark = engine::Sprite::create_with_sprite_frame_name(mark_frame)) {
        const engine::Size cell = digit->content_size();
        // The position is in the digit's own space, 0.75 pitch right of its centre. As a child of
        // the digit, the mark goes when the digit is removed and needs no slot.
        mark->set_position(cell.width / 2 + pitch * 0.75f, cell.height / 2);
        digit->add_child(mark);
      }
    }
    // slots may be null; otherwise slots past the row's end are set to null too.
    if (slots) slots[k] = digit;
  }
  return n;
}

// Here slots must be a real array. Clearing each entry makes a second call do nothing.
void remove_digit_sprites(engine::Sprite** slots, int slot_count) {
  for (int k = 0; k < slot_count; ++k) {
    if (slots[k]) slots[k]->remove_from_parent();
    slots[k] = nullptr;
  }
}
