// Splitting a text into the lines it is drawn in: at every '\n', and where a
// line would be wider than the room, at the last place the Unicode
// line-breaking rules allow a break (between CJK characters, after spaces and
// hyphens, between Thai words).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Byte offsets into a text without '\n' after which a line may end, in
// increasing order; the text's end is always the last one. `language` is a
// BCP 47 code ("ja", "th"); Korean keeps its words whole (`keep_words`), the
// other languages break as the rules allow.
struct BreakPoints {
  std::vector<size_t> anywhere;    // every break the rules allow
  std::vector<size_t> keep_words;  // the subset a line prefers (equal to anywhere except in Korean)
};
BreakPoints find_break_points(const std::string& paragraph, const std::string& language);

// The lines of `text` for a room `max_width` wide, as measured by `width_of`
// (which gets a line without its trailing spaces). max_width <= 0 breaks only
// at '\n'. A piece with no break inside that is wider than the room stays
// whole on its own line.
std::vector<std::string> break_lines(const std::string& text, float max_width, const std::string& language,
                                     const std::function<float(const std::string&)>& width_of);

}  // namespace engine
