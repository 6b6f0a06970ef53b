/*
 * Parses the two text inputs of the generator, the design table and the shape library, into plain
 * structs. Both parsers read line by line, skip blank lines and `#` comments but still count them,
 * and give up at the first fault with its line number in *error, so a caller gets a whole result
 * or none. A table line is split at commas and its ten fields go to parse_row; a shape line is
 * split at white space and added to the shape begun last. Names of goals, obstacles, characters
 * and shape families are not looked up here.
 */
#include "cli/stage_design.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <unordered_map>

namespace stage {
namespace {

std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// The loop runs one step past the end so that the last part is stored as well. Empty parts are
// kept: "a,,b" gives three parts and an empty string gives one, which is what keeps the table's
// columns in their places.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      parts.push_back(trim(s.substr(start, i - start)));
      start = i + 1;
    }
  return parts;
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole string must be a number: "12x", "", " 5" and "+5" all give nullopt, and so does a
// value too large for an int.
std::optional<int> to_int(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// "12" or "10-14".
bool parse_range(const std::string& s, int& low, int& high) {
  // "10-14" gives 10 and 14, "12" gives 12 for both, and "14-10" is refused. A leading minus
  // counts as the dash and leaves nothing before it, so a negative bound never gets through.
  const size_t dash = s.find('-');
  auto a = to_int(dash == std::string::npos ? s : s.substr(0, dash));
  auto b = dash == std::string::npos ? a : to_int(s.substr(dash + 1));
  if (!a || !b || *a > *b) return false;
  low = *a;
  high = *b;
  return true;
}

// "bill+jack@12/1": the kinds, the drop rate and the most at once; "-" none.
bool parse_characters(const std::string& s, DesignRow& row) {
  if (s.empty() || s == "-") return true;
  const size_t at = s.find('@');
  for (const std::string& kind : split(s.substr(0, at), '+'))
    if (!kind.empty()) row.characters.push_back(kind);
  // Kinds without an '@' are accepted, and rate and most then stay 0.
  if (at == std::string::npos) return !row.characters.empty();
  const std::string rest = s.substr(at + 1);
  // For "bill+jack@12/1" rest is "12/1", so the rate is 12 and the most is 1. Without a slash, as
  // in "bill@12", the most is 1.
  const size_t slash = rest.find('/');
  auto rate = to_int(rest.substr(0, slash));
  auto most = slash == std::string::npos ? std::optional<int>(1) : to_int(rest.substr(slash + 1));
  if (!rate || !most) return false;
  row.character_rate = *rate;
  row.character_max = *most;
  return !row.characters.empty();
}

// The file column names a file in the output folder, never a path: no
// separator, no "..", nothing absolute, nothing hidden, no control character.
bool is_plain_file_name(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.size() > 64) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return name.find("..") == std::string::npos;
}

// The order matters: parse_row picks its fields by position, f[0] for file up to f[9] for note, so
// a moved column has to be changed in both places.
const char* const kColumns[] = {"file",  "goal",    "count", "moves",      "obstacles",
                                "shape", "colours", "bias",  "characters", "note"};

// Needs exactly ten fields, which parse_design_table makes sure of before the call.
std::optional<DesignRow> parse_row(const std::vector<std::string>& f, int line, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<DesignRow> {
    *error = "line " + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  DesignRow row;
  row.line = line;
  row.file = f[0];
  if (!is_plain_file_name(row.file))
    return fail("file '" + row.file + "' is not a plain file name (no folder, '..' or leading '.')");
  row.note = f[9];
  // A kept row ends here, so its remaining columns are not looked at and may hold anything. Its
  // file name has been checked and its note stored by now.
  if (f[1] == "keep") {
    row.keep = true;
    return row;
  }
  row.goal = f[1];
  if (!parse_range(f[2], row.count_low, row.count_high)) return fail("bad goal count '" + f[2] + "'");
  auto moves = to_int(f[3]);
  if (!moves || *moves < 1 || *moves > 127) return fail("bad moves '" + f[3] + "'");
  row.moves = *moves;
  // Obstacles are separated by spaces because the comma separates columns: "ice:6 block:2" gives
  // two entries. A count of 0 is allowed, and an empty column means no obstacles.
  for (const std::string& w : words(f[4])) {
    const size_t colon = w.find(':');
    auto n = colon == std::string::npos ? std::nullopt : to_int(w.substr(colon + 1));
    if (!n || *n < 0) return fail("obstacle '" + w + "' is not NAME:COUNT");
    row.obstacles.emplace_back(w.substr(0, colon), *n);
  }
  row.shape = f[5];
  auto colours = to_int(f[6]);
  if (!colours || *colours < 4 || *colours > 6) return fail("colours '" + f[6] + "' is not 4, 5 or 6");
  row.colours = *colours;
  auto bias = to_int(f[7]);
  if (!bias || *bias < 0 || *bias > 30) return fail("bias '" + f[7] + "' is not 0..30");
  row.bias = *bias;
  if (!parse_characters(f[8], row)) return fail("characters '" + f[8] + "' is not KIND[+KIND]@RATE/MOST");
  return row;
}

}  // namespace

std::optional<std::vector<DesignRow>> parse_design_table(std::string_view text, std::string* error) {
  std::vector<DesignRow> rows;
  std::unordered_map<std::string, int> line_of_file;
  std::istringstream in{std::string(text)};
  bool header = false;
  int line = 0;
  for (std::string s; std::getline(in, s);) {
    ++line;
    const std::string t = trim(s);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> f = split(t, ',');
    // The first line that is neither blank nor a comment must match the column names exactly, so a
    // table with reordered columns is refused instead of being read wrongly.
    if (!header) {
      header = true;
      bool same = f.size() == std::size(kColumns);
      for (size_t i = 0; same && i < f.size(); ++i) same = f[i] == kColumns[i];
      if (!same) {
        *error = "line " + std::to_string(line) + ": the header is not " +
                 "file,goal,count,moves,obstacles,shape,colours,bias,characters,note";
        return std::nullopt;
      }
      continue;
    }
    // The note may hold commas of its own.
    if (f.size() > std::size(kColumns)) {
      // A note with two commas makes 12 fields; f[9] to f[11] are joined again and the list is cut
      // back to ten. The parts were trimmed by split, so "hard, short" comes back as "hard,short".
      std::string note = f[9];
      for (size_t i = 10; i < f.size(); ++i) note += "," + f[i];
      f.resize(10);
      f[9] = note;
    }
    if (f.size() != std::size(kColumns)) {
      *error = "line " + std::to_string(line) + ": " + std::to_string(f.size()) + " columns, not 10";
      return std::nullopt;
    }
    auto row = parse_row(f, line, error);
    if (!row) return std::nullopt;
    // Two rows of one file would write it twice, the second silently over the first.
    const auto [first, fresh] = line_of_file.emplace(row->file, line);
    if (!fresh) {
      *error = "line " + std::to_string(line) + ": file " + row->file + " is already on line " +
               std::to_string(first->second);
      return std::nullopt;
    }
    rows.push_back(std::move(*row));
  }
  // A table with only blank lines and comments is an error, while a header with no rows gives an
  // empty list.
  if (!header) {
    *error = "the table has no header";
    return std::nullopt;
  }
  return rows;
}

// Looks for an edge code other than 'Q'. parse_shapes fills both edges with 'Q' first; a
// ShapeTemplate built elsewhere starts with zeros and would count as having warps until its edges
// are set.
bool ShapeTemplate::has_warps() const {
  for (int x = 0; x < 9; ++x)
    if (entries[x] != 'Q' || exits[x] != 'Q') return true;
  return false;
}

std::optional<std::vector<ShapeTemplate>> parse_shapes(std::string_view text, std::string* error) {
  std::vector<ShapeTemplate> shapes;
  std::istringstream in{std::string(text)};
  int line = 0, row = 0;  // rows of the current shape read so far
  auto fail = [&](const std::string& what) -> std::optional<std::vector<ShapeTemplate>> {
    *error = "line " + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  // Word 0 is "top" or "bottom", so column x is word x + 1 and a full line has ten words.
  auto edge = [](const std::vector<std::string>& w, uint8_t* into) {
    if (w.size() != 10) return false;
    for (int x = 0; x < 9; ++x) {
      if (w[x + 1].size() != 1 || (w[x + 1][0] != 'Q' && (w[x + 1][0] < 'G' || w[x + 1][0] > 'J'))) return false;
      into[x] = static_cast<uint8_t>(w[x + 1][0]);
    }
    return true;
  };
  for (std::string s; std::getline(in, s);) {
    ++line;
    const std::string t = trim(s);
    if (t.empty() || t[0] == '#') continue;
    const std::vector<std::string> w = words(t);
    if (w[0] == "shape") {
      // A shape's row count can only be judged once the next one begins; the check after the loop
      // does the same for the last shape.
      if (!shapes.empty() && row != 9) return fail("the shape before has " + std::to_string(row) + " rows, not 9");
      // Exactly two words are required, so a name cannot contain spaces. The split is at the first
      // slash.
      const size_t slash = w.size() == 2 ? w[1].find('/') : std::string::npos;
      if (slash == std::string::npos) return fail("'shape FAMILY/NAME' expected");
      ShapeTemplate shape;
      shape.family = w[1].substr(0, slash);
      shape.name = w[1].substr(slash + 1);
      // Edge lines are optional, so both edges start out as 'Q' and a shape without them has no
      // warps.
      for (int x = 0; x < 9; ++x) shape.entries[x] = shape.exits[x] = 'Q';
      shapes.push_back(shape);
      row = 0;
    } else if (shapes.empty()) {
      return fail("a picture before any 'shape' line");
    } else if (w[0] == "top" || w[0] == "bottom") {
      if (!edge(w, w[0] == "top" ? shapes.back().entries : shapes.back().exits))
        return fail("an edge line is its name and nine codes Q or G..J");
    } else {
      if (row == 9) return fail("a tenth row");
      if (w.size() != 9) return fail("a row of " + std::to_string(w.size()) + " cells, not 9");
      for (int x = 0; x < 9; ++x) {
        const std::string& c = w[x];
        if (c != "." && c != "Q" && c != "R") return fail("cell '" + c + "' is not '.', 'Q' or 'R'");
        // The picture is drawn from the top down while y counts upwards: the first row (row 0)
        // goes to y 9 and the ninth (row 8) to y 1. Index 0 of each column is not used.
        shapes.back().cells[x][9 - row] = c == "." ? 'S' : static_cast<uint8_t>(c[0]);
      }
      ++row;
    }
  }
  if (!shapes.empty() && row != 9) return fail("the last shape has " + std::to_string(row) + " rows, not 9");
  return shapes;
}

}  // namespace stage
