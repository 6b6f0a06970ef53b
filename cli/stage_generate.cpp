/*
 * Makes a stage from one design row by drawing boards at random until one passes check_stage.
 * generate_stage gathers the shapes of the row's family, seeds one generator from the seed and the
 * file name, and calls generate_once up to 40 times. Each attempt cuts a board from a shape,
 * places obstacles and then a character, and writes board, goal, weights and scores into the
 * bytes. The one generator is passed through all the drawing, so adding, removing or reordering a
 * draw changes the stages that come from a given seed.
 */
#include "cli/stage_generate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "cli/stage_check.h"

namespace stage {
namespace {

// The board being drawn: cell codes, overlays and dice faces, [x][y] y 1..9.
struct Board {
  uint8_t cell[9][10] = {};
  uint8_t overlay[9][10] = {};
  uint8_t face[9][10] = {};
  uint8_t entries[9] = {}, exits[9] = {};

  // Placing something on a cell changes its code or its overlay, so the cell is no longer plain
  // and later obstacles pass it by.
  bool plain(int x, int y) const { return cell[x][y] == code::random_jewel && overlay[x][y] == 0; }
  // Gives 0 for a column that has no usable cell.
  int highest(int x) const {
    for (int y = 9; y >= 1; --y)
      if (cell[x][y] != code::hole && cell[x][y] != code::pass) return y;
    return 0;
  }
};

using Rng = std::mt19937_64;

// Both ends are included: draw(rng, 2, 7) is 2 plus a remainder of 0..5. high must not be below
// low, or the divisor could be zero.
int draw(Rng& rng, int low, int high) { return low + static_cast<int>(rng() % static_cast<uint64_t>(high - low + 1)); }

// How much a pattern wants a cell: obstacles of one kind gather along a band,
// a ring, two columns, a diamond, the corners or a checkerboard, mirrored.
struct Pattern {
  // A higher weight is picked earlier, and 0 is the best a band, ring or diamond gives. With style
  // 0 and a = 5, row 5 weighs 0 and row 7 weighs -2; with style 2 and a = 2, cell (2, 5) lies on
  // the ring and weighs 0. Columns x and 8 - x weigh the same in each style, the checkerboard too,
  // since x and 8 - x are both odd or both even.
  int style = 0, a = 0;
  double weight(int x, int y) const {
    const int mx = std::min(x, 8 - x);  // distance from the side
    switch (style) {
      case 0:
        return -std::abs(y - a);  // band around row a
      case 1:
        return -std::abs(mx - a) - 0.2 * y;  // columns a and 8-a, low first
      case 2:
        return -std::abs(std::max(std::abs(x - 4), std::abs(y - 5)) - a);  // square ring
      case 3:
        return -std::abs(std::abs(x - 4) + std::abs(y - 5) - a);  // diamond
      case 4:
        return -(mx + std::min(y - 1, 9 - y)) * 1.0;  // corners
      default:
        return ((x + y) % 2 == 0 ? 0 : -3) - 0.3 * y;  // checkerboard, low first
    }
  }
};

Pattern pick_pattern(Rng& rng) {
  Pattern p;
  // a is drawn within a range that fits the style; corners and checkerboard do not use it and
  // leave it 0.
  p.style = draw(rng, 0, 5);
  switch (p.style) {
    case 0:
      p.a = draw(rng, 2, 7);
      break;
    case 1:
      p.a = draw(rng, 0, 3);
      break;
    case 2:
      p.a = draw(rng, 1, 3);
      break;
    case 3:
      p.a = draw(rng, 2, 4);
      break;
    default:
      break;
  }
  return p;
}

// Cells for `count` objects: mirrored pairs in the pattern's order (a little
// noise keeps equal cells from always coming in the same order).
std::vector<std::pair<int, int>> pick_cells(const Board& b, int count, Rng& rng, bool lower_corner_of_block) {
  const Pattern pattern = pick_pattern(rng);
  struct Candidate {
    double w;
    int x, y;
  };
  std::vector<Candidate> candidates;
  // A block is named by its cell with the lowest x and y and covers x..x+1 and y..y+1, so it can
  // start at x 7 and y 8 at the latest. Those limits are tested first, before plain looks at the
  // neighbours.
  auto fits = [&](int x, int y) {
    if (!lower_corner_of_block) return b.plain(x, y);
    return x <= 7 && y <= 8 && b.plain(x, y) && b.plain(x + 1, y) && b.plain(x, y + 1) && b.plain(x + 1, y + 1);
  };
  for (int y = 1; y <= 9; ++y)
    for (int x = 0; x <= 4; ++x)
      if (fits(x, y)) {
        // The noise stays below 0.6. Where weights are whole numbers, as in the band, ring,
        // diamond and corners, it reorders equal cells but cannot lift a cell over a better one.
        const double noise = std::uniform_real_distribution<double>(0, 0.6)(rng);
        candidates.push_back({pattern.weight(x, y) + noise, x, y});
      }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& l, const Candidate& r) { return l.w > r.w; });
  std::vector<std::pair<int, int>> cells;
  // Single cells clash when they are equal. Blocks clash when their corners are less than two
  // apart both ways: (1, 3) and (2, 4) would share cell (2, 4).
  auto taken = [&](int x, int y) {
    for (auto [cx, cy] : cells) {
      if (!lower_corner_of_block && cx == x && cy == y) return true;
      if (lower_corner_of_block && std::abs(cx - x) < 2 && std::abs(cy - y) < 2) return true;
    }
    return false;
  };
  // Pairs while two or more are wanted; an odd last one goes on the middle
  // column when it can, so the board stays mirrored.
  for (const Candidate& c : candidates) {
    // For a count of 5, two pairs are taken and the loop stops with one left. A single cell in
    // column 1 is paired with column 7; a block starting at column 1 is paired with one starting
    // at 6, which covers 6 and 7.
    const int left = count - static_cast<int>(cells.size());
    const int mirror = lower_corner_of_block ? 7 - c.x : 8 - c.x;
    if (left < 2) break;
    if (taken(c.x, c.y) || mirror == c.x || !fits(mirror, c.y) || taken(mirror, c.y)) continue;
    cells.push_back({c.x, c.y});
    cells.push_back({mirror, c.y});
  }
  for (int middle_only = 1; middle_only >= 0; --middle_only)
    for (const Candidate& c : candidates) {
      // The first round takes middle cells only, the second takes whatever is left in the left
      // half and middle. When the board has too little room, the list ends up shorter than count.
      if (static_cast<int>(cells.size()) >= count) return cells;
      const bool middle = lower_corner_of_block ? false : c.x == 4;
      if ((middle_only && !middle) || taken(c.x, c.y)) continue;
      cells.push_back({c.x, c.y});
    }
  return cells;
}

struct Obstacle {
  const char* word;
  uint8_t code;
  bool overlay;
};

// The last field picks the layer: true writes to overlay and leaves the jewel below in place,
// false replaces the cell.
constexpr Obstacle kObstacles[] = {
    {"ice", code::ice, false},         {"can", code::can, false},      {"dented_can", code::can_dented, false},
    {"missile", code::missile, false}, {"bomb", code::bomb, false},    {"web", code::web, true},
    {"spider", code::spider, true},    {"bubble", code::bubble, true},
};

bool is_dice_word(const std::string& w, uint8_t& code) {
  auto c = kind_code(w);
  if (!c || *c < code::white_dice || *c > code::last_dice) return false;
  code = *c;
  return true;
}

// Returns how many objects were placed, which can be fewer than count, or -1 with *error set for
// an unknown word. A count of 0 returns before the word is looked up.
int place(Board& b, const std::string& word, int count, int colours, Rng& rng, std::string* error) {
  if (count == 0) return 0;
  if (word == "block") {
    int placed = 0;
    for (auto [x, y] : pick_cells(b, count, rng, true)) {
      for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy) b.cell[x + dx][y + dy] = code::block;
      ++placed;
    }
    return placed;
  }
  uint8_t dice = 0;
  if (is_dice_word(word, dice)) {
    const auto cells = pick_cells(b, count, rng, false);
    // Mirrored dice show the same face, so a pair reads as one design.
    for (size_t i = 0; i < cells.size(); ++i) {
      auto [x, y] = cells[i];
      b.cell[x][y] = dice;
      // pick_cells puts the two cells of a pair next to each other, so the twin of (6, 5) is the
      // entry just before it, (2, 5). Sorting the list would break this.
      const bool twin = i > 0 && cells[i - 1].second == y && cells[i - 1].first == 8 - x;
      b.face[x][y] = twin ? b.face[cells[i - 1].first][y] : static_cast<uint8_t>(draw(rng, 1, 4));
    }
    return static_cast<int>(cells.size());
  }
  if (word == "marble") {
    const auto cells = pick_cells(b, count, rng, false);
    // With 5 colours the marble codes run from first_marble to first_marble + 4.
    for (auto [x, y] : cells) b.cell[x][y] = static_cast<uint8_t>(code::first_marble + draw(rng, 0, colours - 1));
    return static_cast<int>(cells.size());
  }
  for (const Obstacle& o : kObstacles) {
    if (word != o.word) continue;
    const auto cells = pick_cells(b, count, rng, false);
    for (auto [x, y] : cells) (o.overlay ? b.overlay : b.cell)[x][y] = o.code;
    return static_cast<int>(cells.size());
  }
  // Any other cell: fixed jewels ("o"), empty cells ("_") the first fall fills.
  const auto c = kind_code(word);
  if (!c || (*c > 6 && *c != code::empty)) {
    *error = "unknown obstacle '" + word + "'";
    return -1;
  }
  const auto cells = pick_cells(b, count, rng, false);
  for (auto [x, y] : cells) b.cell[x][y] = *c;
  return static_cast<int>(cells.size());
}

// Colour weights in percent for colours 1..5 (colour 6 takes the rest).
void colour_weights(int colours, int favoured, int bias, uint8_t* out) {
  // With 5 colours, colour 2 favoured and a bias of 20, each gets 80 / 5 = 16 and colour 2 ends at
  // 36. Colour 6 is not written: with 6 colours, colour 6 favoured and a bias of 10, the five
  // others get 15 each, and the 25 left over are its own 15 plus the bias.
  int w[6] = {};
  for (int c = 0; c < colours; ++c) w[c] = 100 / colours;
  if (favoured >= 1 && favoured <= colours && bias > 0) {
    for (int c = 0; c < colours; ++c) w[c] = (100 - bias) / colours;
    w[favoured - 1] += bias;
  }
  for (int c = 0; c < 5; ++c) out[c] = static_cast<uint8_t>(w[c]);
}

// Characters enter at the top of a middle column of the board.
bool place_character(Board& b, uint8_t kind) {
  // Columns are tried from the middle outwards. One whose top cell already holds an obstacle or
  // overlay is skipped, and false means that no column was left.
  for (int x : {4, 3, 5, 2, 6, 1, 7, 0, 8}) {
    const int y = b.highest(x);
    if (y > 0 && b.plain(x, y)) {
      b.cell[x][y] = kind;
      return true;
    }
  }
  return false;
}

void write_bytes(const Board& board, Bytes& bytes) {
  for (int x = 0; x < 9; ++x) {
    bytes[offset::exits + x] = board.exits[x];
    bytes[offset::entries + x] = board.entries[x];
    for (int y = 1; y <= 9; ++y) {
      bytes[cell_index(offset::cells, x, y)] = board.cell[x][y];
      bytes[cell_index(offset::overlays, x, y)] = board.overlay[x][y];
      bytes[cell_index(offset::params, x, y)] = board.face[x][y];
    }
  }
}

// One attempt, which can still fail the check. family must not be empty, because its size is used
// as a divisor.
std::optional<Generated> generate_once(const DesignRow& row, const std::vector<const ShapeTemplate*>& family, Rng& rng,
                                       std::string* error) {
  const ShapeTemplate& shape = *family[rng() % family.size()];
  Board board;
  std::memcpy(board.cell, shape.cells, sizeof board.cell);
  std::memcpy(board.entries, shape.entries, sizeof board.entries);
  std::memcpy(board.exits, shape.exits, sizeof board.exits);

  const auto goal = kind_code(row.goal);
  if (!goal) {
    *error = "unknown goal kind '" + row.goal + "'";
    return std::nullopt;
  }
  int supply = -1;  // what the board holds of an obstacle goal
  // Blocks need the most room, so they go first; overlays last, on jewels.
  std::vector<std::pair<std::string, int>> order = row.obstacles;
  // The sort is stable, so obstacles of the same rank keep the order of the design row.
  std::stable_sort(order.begin(), order.end(), [](const auto& l, const auto& r) {
    auto rank = [](const std::string& w) {
      return w == "block" ? 0 : (w == "web" || w == "spider" || w == "bubble") ? 2 : 1;
    };
    return rank(l.first) < rank(r.first);
  });
  int webs = 0;
  for (const auto& [word, count] : order) {
    const int placed = place(board, word, count, row.colours, rng, error);
    if (placed < 0) return std::nullopt;
    const auto c = kind_code(word);
    if (word == "web" || word == "spider") webs += placed;
    if (c && *c == *goal) supply = placed;
    if (word == "can" && *goal == code::can_dented) supply = std::max(0, supply) + placed;
    if (word == "dented_can" && *goal == code::can_dented) supply = std::max(0, supply) + placed;
  }
  // For a web goal, webs and spiders count together, replacing what the loop noted for one word
  // alone.
  if (*goal == code::web) supply = webs;

  Bytes bytes{};
  uint8_t table_codes[4] = {};
  int table = 0;
  for (const std::string& who : row.characters) {
    const auto c = kind_code(who);
    // table_codes has four places, so a fifth kind is refused before it could be written past the
    // end.
    if (!c || *c < 7 || *c > code::can || table == 4) {
      *error = "'" + who + "' is not a character kind";
      return std::nullopt;
    }
    table_codes[table++] = *c;
  }
  // Cans on the board are characters to the set-up: they need their table entry.
  for (uint8_t can : {code::can, code::can_dented}) {
    bool on_board = false, listed = false;
    for (int x = 0; x < 9; ++x)
      for (int y = 1; y <= 9; ++y) on_board |= board.cell[x][y] == can;
    for (int k = 0; k < table; ++k) listed |= table_codes[k] == can;
    if (on_board && !listed && table < 4) table_codes[table++] = can;
  }
  // Entries are two bytes apart, and the second byte of each stays 0.
  for (int k = 0; k < table; ++k) bytes[offset::characters + 2 * k] = table_codes[k];
  bytes[offset::character_rate] = static_cast<uint8_t>(row.character_rate);
  bytes[offset::character_max] = static_cast<uint8_t>(row.character_max);
  if (*goal >= 7 && *goal <= 12 && !place_character(board, *goal)) {
    *error = "no top cell for the character";
    return std::nullopt;
  }
  // The character changes the board, so the cells are copied out only after it is placed.
  write_bytes(board, bytes);

  // The goal cannot ask for more than the board holds: a draw of 12 with a supply of 8 becomes 8.
  // A supply of -1 sets no limit. The lower limit of 1 comes last, so a supply of 0 still gives a
  // goal of 1.
  int count = draw(rng, row.count_low, row.count_high);
  if (supply >= 0) count = std::min(count, supply);
  if (count < 1) count = 1;
  bytes[offset::moves] = static_cast<uint8_t>(row.moves);
  bytes[offset::goal_kind] = *goal;
  bytes[offset::goal_count] = static_cast<uint8_t>(count);
  // Goal codes up to 6 are colours. Other goals favour none, and the bias affects refills but not
  // the first filling.
  const int favoured = *goal <= 6 ? *goal : 0;
  colour_weights(row.colours, 0, 0, &bytes[offset::initial_weights]);
  colour_weights(row.colours, favoured, row.bias, &bytes[offset::refill_weights]);
  bytes[offset::star1] = 40;
  bytes[offset::star2] = 70;
  char target[16];
  // 20 moves give 2000 + 5000 = 7000, stored as the six characters "007000". snprintf also writes
  // a closing zero, which the copy leaves out.
  std::snprintf(target, sizeof target, "%06d", std::min(999999, 2000 + 250 * row.moves));
  std::memcpy(&bytes[offset::target], target, 6);

  Generated out;
  out.bytes = bytes;
  out.shape = shape.family + "/" + shape.name;
  return out;
}

}  // namespace

// "map0042" gives 42. Other names, such as "multi07" or "challenge", give 0, which means no
// number.
int stage_number_of(const std::string& file) {
  if (file.size() != 7 || file.rfind("map", 0) != 0) return 0;
  int n = 0;
  for (char c : file.substr(3)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<Generated> generate_stage(const DesignRow& row, const std::vector<ShapeTemplate>& shapes, uint64_t seed,
                                        std::string* error) {
  // The pointers refer into shapes, which must stay unchanged while they are in use.
  std::vector<const ShapeTemplate*> family;
  for (const ShapeTemplate& s : shapes)
    if (s.family == row.shape) family.push_back(&s);
  if (family.empty()) {
    *error = row.file + ": no shape of family '" + row.shape + "'";
    return std::nullopt;
  }
  // Each file draws from its own stream, so changing one row leaves the rest alone.
  uint64_t h = seed * 0x9e3779b97f4a7c15ull;
  // The cast keeps a character above 127 from being sign-extended into the upper bits of h.
  for (char c : row.file) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  Rng rng(h);
  std::string last;
  for (int attempt = 0; attempt < 40; ++attempt) {
    auto made = generate_once(row, family, rng, error);
    // Only a failed check leads to another attempt; an error from generate_once ends the search at
    // once.
    if (!made) {
      *error = row.file + ": " + *error;
      return std::nullopt;
    }
    const std::vector<Finding> findings = check_stage(made->bytes);
    if (findings.empty()) {
      const int number = stage_number_of(row.file);
      std::string head = number > 0 ? "# Stage " + std::to_string(number) : "# " + row.file;
      head += ": " + (row.note.empty() ? row.goal : row.note) + "\n";
      head += "# Generated from the design table (seed " + std::to_string(seed) + ", shape " + made->shape + ").\n";
      made->text = head + to_text(made->bytes);
      return made;
    }
    // The final message quotes the first finding of the last attempt.
    last = findings.front().message;
  }
  *error = row.file + ": every attempt fails the check (" + last + ")";
  return std::nullopt;
}

}  // namespace stage
