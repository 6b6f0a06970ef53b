// Numbers on screen are rows of one-digit pictures named by a pattern with
// one "%d" ("num_move%d.webp"). These helpers make, place and remove such
// rows; every screen that shows a number uses them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The decimal digits of value, most significant first; 0 is the single digit 0
// and a negative value counts as 0.
std::vector<int> decimal_digits(int64_t value);
// The frame name of one digit: the pattern with its "%d" replaced by the digit.
std::string digit_frame_name(const char* pattern, int digit);
// Where digit k of an n-digit row centred on c with pitch p stands:
// the first at c - p(n - 1)/2, each next one p further right.
float digit_row_x(float centre, float pitch, int count, int k);
// How much of a row's pitch a digit takes: a "1" less than a "0", as a
// font's proportional figures do, so "1001" is not spaced like "1 0 0 1".
float digit_advance(int digit);
// Where each digit of a row stands with those widths, two neighbours a and b
// being pitch * (advance(a) + advance(b)) / 2 apart: the row centred on
// anchor, starting with its first digit at anchor, or ending with its last.
enum class DigitAlign { centre, first, last };
std::vector<float> digit_row_xs(const std::vector<int>& digits, float pitch, float anchor, DigitAlign align);
// One digit picture at (x, y) on parent; null when the frame is missing.
engine::Sprite* add_digit_sprite(engine::Node* parent, const char* pattern, int digit, engine::Vec2 at, int z);
// The digits of value as a row centred on centre_x, grouped as the player's
// language writes numbers, stored into slots (at most slot_count digits, the
// leading ones dropped when longer); the other slots are nulled. Returns the
// number of digits drawn.
int add_digit_row(engine::Node* parent, engine::Sprite** slots, int slot_count, const char* pattern, int64_t value,
                  float centre_x, float y, float pitch, int z);
// A number as the player's language writes it in digit pictures: each
// digit's centre from the first digit's (apart by their proportional widths,
// above, a group mark taking half a pitch more), which digits a mark follows,
// and the span from the first digit's centre to the last's.
struct DigitRow {
  std::vector<int> digits;
  std::vector<float> x;
  std::vector<bool> mark_after;
  float span = 0;
};
DigitRow digit_row(int64_t value, float pitch);
// The frame of the language's group mark in a digit pattern ("num_coin%d.webp"
// gives "num_coincomma.webp"); empty for a language that groups by a space.
std::string group_mark_frame_name(const char* pattern);
// The row's digits on parent, the first centred at `first`; each mark is a
// child of the digit it follows, so removing the digits removes the marks.
// Fills up to slot_count slots (the others nulled); returns the digits drawn.
int add_grouped_digits(engine::Node* parent, engine::Sprite** slots, int slot_count, const char* pattern,
                       const DigitRow& row, float pitch, engine::Vec2 first, int z);

// Removes each sprite from its parent and nulls the slot.
void remove_digit_sprites(engine::Sprite** slots, int slot_count);
