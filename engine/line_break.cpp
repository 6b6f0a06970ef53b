/*
 * Finds where a paragraph may be broken and fills lines up to a given width. find_break_points()
 * merges the breaks of the Unicode rules with those of the Thai dictionary into one sorted list of
 * byte offsets, then derives the Korean list from it. break_lines() cuts the text at '\n', asks
 * for break points only when a paragraph is too wide, and takes for each line the last break that
 * fits. The library tables and the Thai dictionary are set up once and shared by all calls.
 */
#include "engine/line_break.h"

#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct CodePoint {
  char32_t value;
  size_t begin;  // byte offset of the first byte
  size_t end;    // byte offset after the last byte
};

// Keeps byte offsets beside the values, because breaks are byte offsets while the Thai and Korean
// tests need whole characters.
std::vector<CodePoint> decode(const std::string& text) {
  std::vector<CodePoint> out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits. For
    // E0 B8 81, extra is 2 and the mask 0x0F, so value goes 0, 0x38, 0xE01.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t value = extra == 0 ? c : c & (0x3F >> extra);
    // A sequence cut off by the end of the text must not read past it.
    size_t end = std::min(text.size(), i + 1 + extra);
    for (size_t k = i + 1; k < end; ++k) value = (value << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    out.push_back({value, i, end});
    i = end;
  }
  return out;
}

bool is_thai(char32_t c) { return c >= 0x0E01 && c <= 0x0E5B; }
bool is_hangul_syllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// The rules' tables know no Thai words (Thai writes no spaces between them),
// so the dictionary of libthai finds the breaks inside each run of Thai.
void add_thai_breaks(const std::vector<CodePoint>& points, std::vector<size_t>& breaks) {
  static std::mutex lock;
  static ThBrk* dictionary = th_brk_new(nullptr);
  // Without a dictionary, Thai text keeps only the breaks the rules gave.
  if (!dictionary) return;
  std::lock_guard<std::mutex> guard(lock);
  for (size_t i = 0; i < points.size();) {
    if (!is_thai(points[i].value)) {
      ++i;
      continue;
    }
    size_t run_end = i;
    while (run_end < points.size() && is_thai(points[run_end].value)) ++run_end;
    std::vector<thwchar_t> run;
    for (size_t k = i; k < run_end; ++k) run.push_back(static_cast<thwchar_t>(points[k].value));
    // libthai reads a zero-terminated string.
    run.push_back(0);
    std::vector<int> positions(run.size());
    int found = th_brk_wc_find_breaks(dictionary, run.data(), positions.data(), positions.size());
    for (int k = 0; k < found; ++k) {
      // A position is the index of the character a new word starts with.
      auto at = static_cast<size_t>(positions[k]);
      // The run's own edges are left to the Unicode rules; only breaks strictly inside it are
      // added.
      if (at > 0 && i + at < run_end) breaks.push_back(points[i + at].begin);
    }
    i = run_end;
  }
}

std::string without_trailing_spaces(const std::string& text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

// The last break of `candidates` after `start` whose line still fits, or 0.
size_t last_fitting(const std::string& paragraph, size_t start, const std::vector<size_t>& candidates, float max_width,
                    const std::function<float(const std::string&)>& width_of) {
  // 0 can mean "none", since an accepted break is always greater than start.
  size_t fitting = 0;
  for (size_t end : candidates) {
    if (end <= start) continue;
    // Stops at the first line that is too wide, so candidates must be in increasing order.
    if (width_of(without_trailing_spaces(paragraph, start, end)) > max_width) break;
    fitting = end;
  }
  return fitting;
}

}  // namespace

BreakPoints find_break_points(const std::string& paragraph, const std::string& language) {
  // The library's tables must be ready before the first set_linebreaks_utf8(), also when threads
  // race to it.
  static std::once_flag tables;
  std::call_once(tables, init_linebreak);
  BreakPoints out;
  if (paragraph.empty()) {
    out.anywhere.push_back(0);
    out.keep_words.push_back(0);
    return out;
  }
  std::vector<char> marks(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(),
                      language.empty() ? nullptr : language.c_str(), marks.data());
  std::vector<size_t> breaks;
  // The mark of a character's last byte speaks for the gap after it, hence i + 1. The final byte
  // is skipped because the end is added below.
  for (size_t i = 0; i + 1 < paragraph.size(); ++i)
    if (marks[i] == LINEBREAK_ALLOWBREAK || marks[i] == LINEBREAK_MUSTBREAK) breaks.push_back(i + 1);
  std::vector<CodePoint> points = decode(paragraph);
  add_thai_breaks(points, breaks);
  breaks.push_back(paragraph.size());
  std::sort(breaks.begin(), breaks.end());
  // The rules and the dictionary may report the same offset.
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  out.anywhere = breaks;

  // Korean separates its words with spaces and a word broken between two of
  // its syllables reads as two words.
  if (language.rfind("ko", 0) == 0) {
    auto between_syllables = [&](size_t at) {
      auto next = std::lower_bound(points.begin(), points.end(), at,
                                   [](const CodePoint& p, size_t offset) { return p.begin < offset; });
      // In "한국" the break at byte 3 lies between two syllables and is dropped. The text's end has
      // no next character, so it always stays.
      return next != points.begin() && next != points.end() && is_hangul_syllable(next->value) &&
             is_hangul_syllable(std::prev(next)->value);
    };
    std::erase_if(breaks, between_syllables);
  }
  out.keep_words = std::move(breaks);
  return out;
}

std::vector<std::string> break_lines(const std::string& text, float max_width, const std::string& language,
                                     const std::function<float(const std::string&)>& width_of) {
  std::vector<std::string> lines;
  size_t start = 0;
  // With <=, a text ending in '\n' gives a last empty line, and an empty text gives one empty
  // line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    start = end + 1;
    if (max_width <= 0 || width_of(without_trailing_spaces(paragraph, 0, paragraph.size())) <= max_width) {
      lines.push_back(paragraph);
      continue;
    }
    BreakPoints points = find_break_points(paragraph, language);
    size_t from = 0;
    while (from < paragraph.size()) {
      // Whole words first, then any allowed break, then overflow. With one unit per character and
      // room for 5, "ab cdefgh ij" gives "ab", "cdefgh" (6 wide, no break inside) and "ij".
      size_t to = last_fitting(paragraph, from, points.keep_words, max_width, width_of);
      if (to == 0) to = last_fitting(paragraph, from, points.anywhere, max_width, width_of);
      // The paragraph's end is the last entry and from is below it, so there is always an offset
      // to take and the loop moves on.
      if (to == 0) to = *std::upper_bound(points.anywhere.begin(), points.anywhere.end(), from);
      lines.push_back(without_trailing_spaces(paragraph, from, to));
      from = to;
    }
  }
  return lines;
}

}  // namespace engine
