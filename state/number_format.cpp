/*
 * Writes whole numbers with their digits grouped as a language does. number_style gives the rules,
 * digit_group_marks turns them into cut positions counted from the left, and grouped_number puts
 * the mark in at each cut, with the minus sign kept out of the counting.
 */
#include "state/number_format.h"

#include <cstdlib>

#include "state/host_language.h"
#include "state/texts.h"

NumberStyle number_style(int language) {
  switch (language) {
    case 4:  // Spanish: "5000" but "50.000"
      return {DigitGroupMark::dot, 5, false};
    case 6:
    case 8:
    case 10:
    case 12:
    case 13:
    case 15:
      return {DigitGroupMark::dot, 4, false};
    case 5:
    case 7:  // Russian and French: a (no-break) space
      return {DigitGroupMark::space, 4, false};
    case 14:
      return {DigitGroupMark::comma, 4, true};
    default:
      return {DigitGroupMark::comma, 4, false};
  }
}

std::vector<int> digit_group_marks(int64_t value, int language) {
  const NumberStyle style = number_style(language);
  const int count = static_cast<int>(std::to_string(std::llabs(value)).size());
  std::vector<int> marks;
  if (count < style.from_digits) return marks;
  // From the right: three digits, then groups of three (or two in the lakh system).
  std::vector<int> from_right;
  // Strictly below `count`, so no mark lands before the first digit: 100000 in English stops at 3
  // and gives {3}. For 1234567 in Hindi the steps are 3 and 5, which reversed give {2, 4}.
  for (int at = 3; at < count; at += style.lakh ? 2 : 3) from_right.push_back(at);
  for (auto it = from_right.rbegin(); it != from_right.rend(); ++it) marks.push_back(count - *it);
  return marks;
}

std::string grouped_number(int64_t value) { return grouped_number(value, text_language()); }

std::string grouped_number(int64_t value, int language) {
  const std::string digits = std::to_string(std::llabs(value));
  const NumberStyle style = number_style(language);
  const char* mark = style.mark == DigitGroupMark::comma ? "," : style.mark == DigitGroupMark::dot ? "." : "\u00a0";
  std::string out = value < 0 ? "-" : "";
  size_t from = 0;
  for (int at : digit_group_marks(value, language)) {
    out += digits.substr(from, static_cast<size_t>(at) - from) + mark;
    from = static_cast<size_t>(at);
  }
  return out + digits.substr(from);
}
