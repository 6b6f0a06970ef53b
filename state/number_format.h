// How each language writes a number: the mark between groups of digits
// (50,000 / 50.000 / 50 000), from how many digits it groups, and Hindi's
// groups of two above the thousands (1,00,000).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class DigitGroupMark { comma, dot, space };

struct NumberStyle {
  DigitGroupMark mark;
  int from_digits;  // shorter numbers are written without a mark
  bool lakh;        // groups of two digits above the first three
};

NumberStyle number_style(int language);
// The number of digits of |value| that come before each mark, as written in
// `language`: 50000 gives {2} (50,000), 1234567 in Hindi {2, 4} (12,34,567).
std::vector<int> digit_group_marks(int64_t value, int language);
// `value` written in the current language's way (or `language`'s), for labels.
std::string grouped_number(int64_t value);
std::string grouped_number(int64_t value, int language);
