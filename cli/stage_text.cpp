/*
 * Turns a stage's byte array into editable text and back. Both directions share the name tables
 * and the byte offsets, and a code without a name travels as a plain number. Writing goes straight
 * through the header fields and then the pictures, leaving out optional parts that are zero.
 * Reading starts from zeroed bytes and handles one line at a time, as a field or as a picture row
 * of the section opened last. It notes what has been given, so that repeats are refused at once
 * and gaps are found at the end, and the first fault ends the parse.
 */
#include "cli/stage_text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace stage {
namespace {

// One code and its spelling. The tables are searched in both directions and the first match wins,
// so a code or a text repeated within one table would break the round trip.
struct Name {
  uint8_t code;
  const char* text;
};

// Cell pictures: one short token per code; codes without one print as numbers.
constexpr Name kCellNames[] = {
    {0, "_"},   {1, "r"},   {2, "b"},   {3, "y"},   {4, "g"},   {5, "p"},    {6, "o"},    {7, "zb"},   {8, "zg"},
    {9, "zj"},  {10, "zk"}, {11, "zp"}, {12, "zs"}, {13, "c1"}, {14, "c2"},  {21, "dw"},  {22, "dr"},  {23, "db"},
    {24, "dy"}, {25, "dg"}, {26, "dp"}, {27, "do"}, {28, "[]"}, {31, "ice"}, {41, "mis"}, {43, "bom"}, {44, "mr"},
    {45, "mb"}, {46, "my"}, {47, "mg"}, {48, "mp"}, {49, "mo"}, {81, "Q"},   {82, "R"},   {83, "."},
};
// The same token can mean different codes in different pictures: "." is 0 here but 83 among the
// cells, where 0 is "_".
constexpr Name kOverlayNames[] = {{0, "."}, {61, "web"}, {62, "spi"}, {63, "bub"}};
constexpr Name kGoalNames[] = {
    {1, "red"},        {2, "blue"},         {3, "yellow"},      {4, "green"},        {5, "purple"},
    {6, "orange"},     {7, "bill"},         {8, "girl"},        {9, "jack"},         {10, "kong"},
    {11, "pet"},       {12, "son"},         {13, "can"},        {21, "white_dice"},  {22, "red_dice"},
    {23, "blue_dice"}, {24, "yellow_dice"}, {25, "green_dice"}, {26, "purple_dice"}, {27, "orange_dice"},
    {28, "block"},     {31, "ice"},         {41, "missile"},    {43, "bomb"},        {44, "marble"},
    {61, "web"},       {63, "bubble"},
};

// Returns null for a code without a name; the callers then print the number instead.
template <size_t N>
const char* name_of(const Name (&table)[N], uint8_t code) {
  for (const Name& n : table)
    if (n.code == code) return n.text;
  return nullptr;
}

// Code 0 is a valid result ("_" among the cells), so callers must test whether the optional holds
// a value, not whether that value is zero.
template <size_t N>
std::optional<uint8_t> code_of(const Name (&table)[N], std::string_view text) {
  for (const Name& n : table)
    if (text == n.text) return n.code;
  return std::nullopt;
}

// Accepts a token only if all of it is a decimal number that fits an int. A minus sign is allowed;
// a plus sign, an empty token or trailing text such as "5x" gives nullopt.
std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A byte written as a number: signed fields may be negative.
std::optional<uint8_t> parse_byte(std::string_view text) {
  auto value = parse_int(text);
  if (!value || *value < -128 || *value > 255) return std::nullopt;
  // Keeps the low eight bits, so -1 and 255 both store 255, and a byte reads back the same whether
  // it was printed signed or unsigned.
  return static_cast<uint8_t>(*value & 0xFF);
}

std::string number(uint8_t b) { return std::to_string(b); }
// Bytes from 128 up print as negative numbers: 255 becomes -1 and 200 becomes -56. parse_byte
// turns them back.
std::string signed_number(uint8_t b) { return std::to_string(static_cast<int8_t>(b)); }

std::optional<uint8_t> parse_cell(std::string_view token) {
  // "S" is accepted on input only; cell_token has no such name and never writes it.
  if (token == "S") return code::random_jewel;
  if (auto c = code_of(kCellNames, token)) return c;
  return parse_byte(token);
}

std::optional<uint8_t> parse_overlay(std::string_view token) {
  if (auto c = code_of(kOverlayNames, token)) return c;
  return parse_byte(token);
}

std::optional<uint8_t> parse_face(std::string_view token) { return token == "." ? 0 : parse_byte(token); }

// Exit and entry codes: a capital letter stands for its own code.
std::optional<uint8_t> parse_edge(std::string_view token) {
  if (token.size() == 1 && std::isupper(static_cast<unsigned char>(token[0]))) return static_cast<uint8_t>(token[0]);
  return parse_byte(token);
}

// Inverse of parse_edge: byte 81 prints as Q and is read back from that letter. Other bytes print
// as numbers, so a lone digit 5 means byte 5, not the character '5'.
std::string edge_token(uint8_t b) {
  if (std::isupper(b)) return std::string(1, static_cast<char>(b));
  return number(b);
}

std::string overlay_token(uint8_t b) {
  const char* n = name_of(kOverlayNames, b);
  return n ? n : number(b);
}

std::string face_token(uint8_t b) { return b == 0 ? "." : number(b); }

// Tries goal words, then cell tokens, then a number, so "red", "r" and "1" all give 1. The one
// word found in both tables, "ice", has the same code in each. Code 14 has no goal word, so
// goal_word prints 14 and the number step reads it back.
std::optional<uint8_t> parse_kind(std::string_view token) {
  if (auto c = code_of(kGoalNames, token)) return c;
  return parse_cell(token);
}

// The target is six characters; anything that is not plain text is written byte by byte.
bool target_is_text(const Bytes& b) {
  for (int i = 0; i < 6; ++i) {
    const uint8_t c = b[offset::target + i];
    // A space would split the value into two words, '#' would start a comment and '|' would make
    // the line a picture row, so a target holding one of them must go out as target_bytes.
    if (c < 33 || c > 126 || c == '#' || c == '|') return false;
  }
  return true;
}

// The words are views into the line, so they are valid only as long as the text behind it. The
// casts to unsigned char are needed because isspace is undefined for negative values.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Pads each token to three characters after a space, so columns are four wide. The tokens passed
// in are table names or byte numbers of at most three characters, well within the buffers.
void write_row(std::ostringstream& out, int row, const std::vector<std::string>& tokens) {
  char label[8];
  std::snprintf(label, sizeof label, "%2d |", row);
  out << label;
  for (const std::string& t : tokens) {
    char cell[16];
    std::snprintf(cell, sizeof cell, " %3s", t.c_str());
    out << cell;
  }
  out << '\n';
}

// Lines up with write_row: the label takes four characters and each cell four more, so column 0
// ends at index 7, where the 0 stands. The leading '#' makes the parser drop the line.
constexpr const char* kColumnRuler = "#      0   1   2   3   4   5   6   7   8\n";

// Lets to_text leave out a part that is all zero. Nothing is lost, because the parser starts from
// zeroed bytes and does not require those parts.
bool any_set(const Bytes& b, int first, int count) {
  for (int i = first; i < first + count; ++i)
    if (b[i] != 0) return true;
  return false;
}

}  // namespace

std::string cell_token(uint8_t code) {
  const char* n = name_of(kCellNames, code);
  return n ? n : number(code);
}

std::string goal_word(uint8_t code) {
  const char* n = name_of(kGoalNames, code);
  return n ? n : number(code);
}

std::optional<uint8_t> kind_code(std::string_view word) { return parse_kind(word); }

std::string to_text(const Bytes& b) {
  std::ostringstream out;
  out << "# cells: . random jewel, r b y g p o jewels, zb zg zj zk zp zs characters, c2 can, c1 dented can,\n"
         "#   dw dr db dy dg dp do dice, [] 2x2 block, ice, mis missile, bom bomb, mr mb my mg mp mo marbles,\n"
         "#   Q no cell, R invisible cell, _ empty; row 10 top entries, row 0 bottom exits (Q none, G..J warps)\n";
  out << "moves " << signed_number(b[offset::moves]) << '\n';
  out << "goal " << goal_word(b[offset::goal_kind]) << ' ' << signed_number(b[offset::goal_count]) << '\n';
  if (target_is_text(b)) {
    out << "target " << std::string(reinterpret_cast<const char*>(&b[offset::target]), 6) << '\n';
  } else {
    out << "target_bytes";
    for (int i = 0; i < 6; ++i) out << ' ' << number(b[offset::target + i]);
    out << '\n';
  }
  out << "stars " << signed_number(b[offset::star1]) << ' ' << signed_number(b[offset::star2]) << '\n';
  out << "colours";
  for (int i = 0; i < 5; ++i) out << ' ' << signed_number(b[offset::initial_weights + i]);
  out << "\nrefill";
  for (int i = 0; i < 5; ++i) out << ' ' << signed_number(b[offset::refill_weights + i]);
  out << "\ncharacters";
  for (int k = 0; k < 4; ++k) {
    const uint8_t kind = b[offset::characters + 2 * k], chance = b[offset::characters + 2 * k + 1];
    // The dash needs both bytes to be zero. Kind 0 with chance 30 is written as "_:30", so the
    // chance survives the round trip.
    if (kind == 0 && chance == 0)
      out << " -";
    else
      out << ' ' << cell_token(kind) << ':' << number(chance);
  }
  out << "\ncharacter_rate " << number(b[offset::character_rate]) << '\n';
  out << "character_max " << signed_number(b[offset::character_max]) << '\n';
  if (any_set(b, offset::unread_a, 6)) {
    out << "unread_264";
    for (int i = 0; i < 6; ++i) out << ' ' << number(b[offset::unread_a + i]);
    out << '\n';
  }
  if (b[offset::unread_b]) out << "unread_275 " << number(b[offset::unread_b]) << '\n';
  if (b[offset::unread_c]) out << "unread_281 " << number(b[offset::unread_c]) << '\n';

  out << "\nboard\n";
  std::vector<std::string> tokens(9);
  for (int x = 0; x < 9; ++x) tokens[x] = edge_token(b[offset::entries + x]);
  write_row(out, 10, tokens);
  // The picture runs from the top down while the bytes are stored from the bottom up: cell (0,9)
  // is byte 9 + 9 * 8 = 81 and cell (0,1) is byte 9.
  for (int y = 9; y >= 1; --y) {
    for (int x = 0; x < 9; ++x) tokens[x] = cell_token(b[cell_index(offset::cells, x, y)]);
    write_row(out, y, tokens);
  }
  for (int x = 0; x < 9; ++x) tokens[x] = edge_token(b[offset::exits + x]);
  write_row(out, 0, tokens);
  out << kColumnRuler;

  if (any_set(b, offset::overlays, 81)) {
    out << "\noverlays\n";
    for (int y = 9; y >= 1; --y) {
      for (int x = 0; x < 9; ++x) tokens[x] = overlay_token(b[cell_index(offset::overlays, x, y)]);
      write_row(out, y, tokens);
    }
  }
  if (any_set(b, offset::params, 81)) {
    out << "\nfaces\n";
    for (int y = 9; y >= 1; --y) {
      for (int x = 0; x < 9; ++x) tokens[x] = face_token(b[cell_index(offset::params, x, y)]);
      write_row(out, y, tokens);
    }
  }
  return out.str();
}

namespace {

// Reads one text into the bytes, remembering which parts were given.
class Parser {
 public:
  // Good for one text per Parser: the bytes are cleared here, but seen_, rows_ and ok_ are not,
  // which is why from_text makes a new object for each call. On failure the partly filled bytes
  // are dropped.
  std::optional<Bytes> run(std::string_view text, TextError* error) {
    bytes_.fill(0);
    int line_no = 0;
    size_t pos = 0;
    // The <= lets empty text, or the end of text after a final newline, count as one more blank
    // line, which is harmless. Without a final newline, end is the text size and pos then steps
    // past it, so the loop ends.
    while (pos <= text.size() && ok_) {
      size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++line_no;
      std::string_view line = text.substr(pos, end - pos);
      // Comments must be cut before parse_line looks for a '|', or a bar inside a comment would
      // turn the line into a picture row.
      if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
      line_ = line_no;
      parse_line(line);
      pos = end + 1;
    }
    if (ok_) finish();
    if (!ok_) {
      if (error) *error = error_;
      return std::nullopt;
    }
    return bytes_;
  }

 private:
  // Keeps the first message, so a later failure cannot hide the cause. Always returns false, so
  // that a bool helper can return the call directly. Without a line number the current line is
  // reported; finish() passes 0 because its faults belong to the whole text.
  bool fail(std::string message, int line = -1) {
    if (ok_) error_ = {line < 0 ? line_ : line, std::move(message)};
    ok_ = false;
    return false;
  }

  void parse_line(std::string_view line) {
    const size_t bar = line.find('|');
    if (bar != std::string_view::npos) {
      parse_row(line.substr(0, bar), line.substr(bar + 1));
      return;
    }
    const auto words = split_words(line);
    // Blank and comment lines leave the section open, so they may stand between picture rows.
    if (words.empty()) return;
    const std::string_view key = words[0];
    const std::vector<std::string_view> args(words.begin() + 1, words.end());
    if (key == "board" || key == "overlays" || key == "faces") {
      if (!args.empty()) {
        fail("'" + std::string(key) + "' takes no values; its rows follow on the next lines");
        return;
      }
      if (!seen_.insert(std::string(key)).second) {
        fail("'" + std::string(key) + "' given twice");
        return;
      }
      section_ = std::string(key);
      return;
    }
    // A field line closes the picture, so a row after it is refused until another section heading
    // opens.
    section_.clear();
    parse_field(key, args);
  }

  bool expect_count(std::string_view key, const std::vector<std::string_view>& args, size_t count) {
    if (args.size() == count) return true;
    return fail("'" + std::string(key) + "' needs " + std::to_string(count) + " value" + (count == 1 ? "" : "s") +
                ", got " + std::to_string(args.size()));
  }

  // Writes nothing when the token is bad; the result lets callers chain writes and stop at the
  // first fault.
  bool put_byte(std::string_view token, int at) {
    auto v = parse_byte(token);
    if (!v) return fail("'" + std::string(token) + "' is not a number from -128 to 255");
    bytes_[at] = *v;
    return true;
  }

  void parse_field(std::string_view key, const std::vector<std::string_view>& args) {
    // Checked before the branches below, so a new field needs an entry here as well as a branch,
    // or it is refused as unknown.
    static const std::set<std::string_view> known = {
        "moves",      "goal",       "target",         "target_bytes",  "stars",      "colours",   "refill",
        "characters", "unread_264", "character_rate", "character_max", "unread_275", "unread_281"};
    if (!known.count(key)) {
      fail("unknown field '" + std::string(key) + "'");
      return;
    }
    // Both spellings fill the same six bytes. Recording them under one name makes giving both an
    // error and lets finish() accept either.
    std::string field(key == "target_bytes" ? "target" : key);
    if (!seen_.insert(field).second) {
      fail("'" + field + "' given twice");
      return;
    }
    if (key == "moves") {
      if (expect_count(key, args, 1)) put_byte(args[0], offset::moves);
    } else if (key == "goal") {
      if (!expect_count(key, args, 2)) return;
      auto kind = parse_kind(args[0]);
      if (!kind) {
        fail("unknown goal kind '" + std::string(args[0]) + "'");
        return;
      }
      bytes_[offset::goal_kind] = *kind;
      put_byte(args[1], offset::goal_count);
    } else if (key == "target") {
      if (!expect_count(key, args, 1)) return;
      std::string t(args[0]);
      const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
      // A short number is padded on the left: "5000" becomes "005000". Text that is not all digits
      // is left alone and must already have six characters.
      if (digits && t.size() < 6) t.insert(0, 6 - t.size(), '0');
      if (t.size() != 6) {
        fail("the target is six characters (e.g. 005000); use target_bytes for other bytes");
        return;
      }
      // Stores the characters themselves, not their numeric values: '0' goes in as 48.
      for (int i = 0; i < 6; ++i) bytes_[offset::target + i] = static_cast<uint8_t>(t[i]);
    } else if (key == "target_bytes") {
      if (!expect_count(key, args, 6)) return;
      for (int i = 0; i < 6 && ok_; ++i) put_byte(args[i], offset::target + i);
    } else if (key == "stars") {
      if (expect_count(key, args, 2)) put_byte(args[0], offset::star1) && put_byte(args[1], offset::star2);
    } else if (key == "colours" || key == "refill") {
      const int at = key == "colours" ? offset::initial_weights : offset::refill_weights;
      if (!expect_count(key, args, 5)) return;
      for (int i = 0; i < 5 && ok_; ++i) put_byte(args[i], at + i);
    } else if (key == "characters") {
      if (expect_count(key, args, 4))
        for (int i = 0; i < 4 && ok_; ++i) parse_character(args[i], offset::characters + 2 * i);
    } else if (key == "character_rate") {
      if (expect_count(key, args, 1)) put_byte(args[0], offset::character_rate);
    } else if (key == "character_max") {
      if (expect_count(key, args, 1)) put_byte(args[0], offset::character_max);
    } else if (key == "unread_264") {
      if (!expect_count(key, args, 6)) return;
      for (int i = 0; i < 6 && ok_; ++i) put_byte(args[i], offset::unread_a + i);
    } else if (key == "unread_275") {
      if (expect_count(key, args, 1)) put_byte(args[0], offset::unread_b);
    } else if (key == "unread_281") {
      if (expect_count(key, args, 1)) put_byte(args[0], offset::unread_c);
    }
  }

  // "-" returns at once because run() has already zeroed both bytes. "zb:30" stores 7 at the given
  // offset and 30 in the byte after it.
  void parse_character(std::string_view pair, int at) {
    if (pair == "-") return;
    const size_t colon = pair.find(':');
    if (colon == std::string_view::npos) {
      fail("a character is KIND:CHANCE (e.g. zb:30) or '-', not '" + std::string(pair) + "'");
      return;
    }
    auto kind = parse_kind(pair.substr(0, colon));
    if (!kind) {
      fail("unknown character kind '" + std::string(pair.substr(0, colon)) + "'");
      return;
    }
    bytes_[at] = *kind;
    put_byte(pair.substr(colon + 1), at + 1);
  }

  // The number before the bar picks the bytes, so rows may come in any order. section_ decides
  // which numbers are allowed and how the nine tokens are read.
  void parse_row(std::string_view label, std::string_view cells) {
    if (section_.empty()) {
      fail("a picture row outside 'board', 'overlays' or 'faces'");
      return;
    }
    const auto label_words = split_words(label);
    // A label of no words or several becomes nullopt and is refused by the same range test as a
    // bad number.
    auto row = label_words.size() == 1 ? parse_int(label_words[0]) : std::nullopt;
    const bool board = section_ == "board";
    // The board has two extra rows, 0 for the exits and 10 for the entries; the other pictures
    // cover rows 1 to 9.
    const int lowest = board ? 0 : 1, highest = board ? 10 : 9;
    if (!row || *row < lowest || *row > highest) {
      fail("a " + section_ + " row is numbered " + std::to_string(lowest) + ".." + std::to_string(highest) +
           " before its '|'");
      return;
    }
    if (!rows_[section_].insert(*row).second) {
      fail("row " + std::to_string(*row) + " of " + section_ + " given twice");
      return;
    }
    const auto tokens = split_words(cells);
    if (tokens.size() != 9) {
      fail("row " + std::to_string(*row) + " has " + std::to_string(tokens.size()) + " cells, not 9");
      return;
    }
    for (int x = 0; x < 9; ++x) {
      std::optional<uint8_t> value;
      int at;
      // Edge rows take a capital letter or a number, not cell names, so "." is refused here
      // although it is valid in rows 1 to 9.
      if (board && (*row == 0 || *row == 10)) {
        value = parse_edge(tokens[x]);
        at = (*row == 0 ? offset::exits : offset::entries) + x;
      } else if (board) {
        value = parse_cell(tokens[x]);
        at = cell_index(offset::cells, x, *row);
      } else if (section_ == "overlays") {
        value = parse_overlay(tokens[x]);
        at = cell_index(offset::overlays, x, *row);
      } else {
        value = parse_face(tokens[x]);
        at = cell_index(offset::params, x, *row);
      }
      if (!value) {
        fail("unknown " + section_ + " code '" + std::string(tokens[x]) + "' in column " + std::to_string(x));
        return;
      }
      bytes_[at] = *value;
    }
  }

  // Runs once after the last line, when it is known what was left out. The character fields, the
  // unread bytes, overlays and faces are optional and stay zero when absent.
  void finish() {
    for (const char* field : {"moves", "goal", "target", "stars", "colours", "refill", "board"})
      if (!seen_.count(field)) {
        fail(std::string("'") + field + "' is missing", 0);
        return;
      }
    for (const std::string section : {"board", "overlays", "faces"}) {
      if (!seen_.count(section)) continue;
      // parse_row has already refused repeats and numbers out of range, so the right count means
      // that no row is missing.
      const size_t wanted = section == "board" ? 11 : 9;
      const size_t given = rows_[section].size();
      if (given != wanted) {
        fail(section + " has " + std::to_string(given) + " rows, not " + std::to_string(wanted), 0);
        return;
      }
    }
  }

  Bytes bytes_{};
  // Holds field names and section names together, with target_bytes recorded as target.
  std::set<std::string> seen_;
  // Row numbers given so far, by section; used to refuse repeats and, in finish(), to count.
  std::map<std::string, std::set<int>> rows_;
  // The picture that rows now belong to; empty before the first heading and after any field line.
  std::string section_;
  int line_ = 0;
  // Turns false at the first fault and stays so; the loops test it to stop early.
  bool ok_ = true;
  TextError error_;
};

}  // namespace

std::optional<Bytes> from_text(std::string_view text, TextError* error) { return Parser().run(text, error); }

}  // namespace stage
