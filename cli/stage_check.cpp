/*
 * Reads the raw bytes of a stage file and lists what would go wrong when the game sets it up. A
 * walk over the cells repeats the set-up and records which cells get an object and which belong to
 * a 2x2 block. The checks for starting holes and goal supply read that record, so they come after
 * the walk. Header, weights and warps are checked straight from the bytes. Findings carry a cell
 * position, or -1, -1 when they concern the stage as a whole.
 */
#include "cli/stage_check.h"

#include <algorithm>
#include <set>

namespace stage {
namespace {

bool is_jewel(uint8_t c) { return c >= 1 && c <= 6; }
bool is_character(uint8_t c) { return c >= 7 && c <= code::can; }
bool is_dice(uint8_t c) { return c >= code::white_dice && c <= code::last_dice; }
bool is_warp(uint8_t c) { return c >= code::warp_g && c <= code::warp_j; }
bool is_marble(uint8_t c) { return c >= code::first_marble && c <= code::last_marble; }

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
std::string letter(uint8_t c) { return std::string(1, static_cast<char>(c)); }

// Narrower than what a cell may hold: characters count only from 7 to 12, a can only by its dented
// code and a marble only by the first marble code.
bool is_goal_kind(uint8_t k) {
  return is_jewel(k) || (k >= 7 && k <= 12) || k == code::can_dented || is_dice(k) || k == code::block ||
         k == code::ice || k == code::missile || k == code::bomb || k == code::first_marble || k == code::web ||
         k == code::bubble;
}

// The set-up walked in file order: which cells end up with an object, and
// which belong to a 2x2 block (whose cells take no overlay).
class Walk {
 public:
  // Keeps a reference to the bytes, which must outlive the walk. The table has to be filled before
  // run, because placing a character looks it up.
  explicit Walk(const Bytes& b) : b_(b) {
    for (int pair = 0; pair < 4; ++pair) {
      // The table is four pairs of kind and chance, hence the step of 2. Kinds that are not
      // characters are left out here and reported by check_header.
      const uint8_t kind = b[offset::characters + 2 * pair];
      if (is_character(kind)) table_.insert(kind);
    }
  }

  // Call it once, before the counting methods and starting_holes: they read the marks it leaves.
  // The findings are moved out to the caller.
  std::vector<Finding> run() {
    for (int y = 1; y <= 9; ++y)
      for (int x = 0; x < 9; ++x) {
        // A cell already claimed by an earlier corner is passed over, or it would be reported as a
        // corner without partners.
        if (!in_block_[x][y]) place(x, y);
        // Follows place for the same cell, since it needs to know whether an object or a block
        // ended up there.
        overlay(x, y);
      }
    return std::move(findings_);
  }

  // Counts whole 2x2 blocks, not their cells.
  int blocks = 0;
  // Counts only cells where the set-up really puts an object, so a character missing from the
  // table does not count.
  int count_of(uint8_t kind) const {
    int n = 0;
    for (int y = 1; y <= 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (object_[x][y] && !in_block_[x][y] && cell(x, y) == kind) ++n;
    return n;
  }
  // A bubble counts without an object under it; a web or spider needs one.
  int overlays_of(uint8_t code) const {
    int n = 0;
    for (int y = 1; y <= 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (b_[cell_index(offset::overlays, x, y)] == code && (code == code::bubble || object_[x][y])) ++n;
    return n;
  }
  bool has_character(uint8_t kind) const { return table_.count(kind) != 0; }

  // Empty cells (code 0) that the board would fill: the set-up leaves them empty, so
  // the board starts with objects hanging over a hole, or a hole under an
  // open top, until the first move settles it.
  void starting_holes(std::vector<Finding>& out) const {
    for (int x = 0; x < 9; ++x) {
      // The column is open to the refill from above only when its top entry is a hole, not a warp.
      bool refill_reaches = b_[offset::entries + x] == code::hole;
      bool faller_above = false;
      // Row 9 is the top, so the scan goes down and carries along what could fall into the next
      // cell.
      for (int y = 9; y >= 1; --y) {
        const uint8_t c = cell(x, y);
        // Neither kind changes the two flags: whatever could fall from above still can below them.
        if (c == code::hole || c == code::pass) continue;
        if (object_[x][y]) {
          // The nearest object decides. One that cannot fall also shuts the refill out for the
          // rest of the column: under ice in row 8 an empty row 7 is at rest, but an empty row 5
          // under a loose jewel in row 6 is reported.
          faller_above = can_fall(x, y);
          refill_reaches = refill_reaches && faller_above;
          continue;
        }
        // An empty cell leaves the flags alone, so every empty cell below the same falling object
        // gets its own finding.
        if (c == code::empty && (faller_above || refill_reaches))
          out.push_back({x, y,
                         "cell " + at(x, y) + " starts empty but " +
                             (faller_above ? "the objects above it" : "the refill") +
                             " would fill it: the board is not at rest until the first move"});
      }
    }
  }

 private:
  uint8_t cell(int x, int y) const { return b_[cell_index(offset::cells, x, y)]; }

  // Whether the object the set-up puts in (x, y) falls when the cell below empties.
  bool can_fall(int x, int y) const {
    const uint8_t c = cell(x, y), o = b_[cell_index(offset::overlays, x, y)];
    if (in_block_[x][y] || is_dice(c) || c == code::ice) return false;
    // Tested before the overlay: these fall even with a web or spider on them, while a jewel or
    // character is held by it.
    if (c == code::missile || c == code::bomb || is_marble(c)) return true;
    return o != code::web && o != code::spider;
  }

  void add(int x, int y, std::string message) { findings_.push_back({x, y, std::move(message)}); }

  void place(int x, int y) {
    const uint8_t c = cell(x, y);
    if (is_jewel(c) || c == code::ice || c == code::missile || c == code::bomb || is_marble(c) ||
        c == code::random_jewel) {
      object_[x][y] = true;
    } else if (is_character(c)) {
      // The set-up drops a character whose kind is not in the table, so the cell gets no object
      // and later counts leave it out.
      if (table_.count(c))
        object_[x][y] = true;
      else
        add(x, y,
            "character '" + cell_token(c) + "' at " + at(x, y) +
                " is not in the character table: the cell stays empty");
    } else if (is_dice(c)) {
      object_[x][y] = true;
      // A wrong face is reported, but the dice still counts as an object.
      const uint8_t face = b_[cell_index(offset::params, x, y)];
      if (face < 1 || face > 5) add(x, y, "dice at " + at(x, y) + " shows face " + std::to_string(face) + ", not 1..5");
    } else if (c == code::block) {
      // A cell taken by another block cannot be used twice.
      auto partner = [&](int px, int py) { return cell(px, py) == code::block && !in_block_[px][py]; };
      // The bounds come first so that no partner is looked up outside the board. This cell is the
      // corner with the lowest column and row: in a patch three columns wide and two rows high the
      // first two columns form a block, and both cells of the third are reported.
      if (x <= 7 && y <= 8 && partner(x + 1, y) && partner(x, y + 1) && partner(x + 1, y + 1)) {
        ++blocks;
        for (int dx = 0; dx < 2; ++dx)
          for (int dy = 0; dy < 2; ++dy) {
            in_block_[x + dx][y + dy] = true;
            object_[x + dx][y + dy] = true;
          }
      } else {
        add(x, y, "2x2 corner at " + at(x, y) + " without its three partners: the cell stays empty");
      }
    } else if (c != code::empty && c != code::hole && c != code::pass) {
      add(x, y,
          "cell code " + std::to_string(c) + " at " + at(x, y) + " is not one the board knows: the cell stays empty");
    }
  }

  void overlay(int x, int y) {
    const uint8_t o = b_[cell_index(offset::overlays, x, y)];
    if (o == 0) return;
    // Anything other than a web or spider gets the word bubble here; an unknown code is reported
    // by its number, so the word is not used for it.
    const std::string what = o == code::web ? "web" : o == code::spider ? "spider" : "bubble";
    if (o != code::web && o != code::spider && o != code::bubble) {
      add(x, y, "overlay code " + std::to_string(o) + " at " + at(x, y) + " is not a web, spider or bubble: ignored");
    } else if (in_block_[x][y]) {
      // Tested before the object check, because the cells of a block do hold an object.
      add(x, y, what + " at " + at(x, y) + " lies on a 2x2 block, which takes no overlay: dropped");
    } else if (o == code::bubble) {
      // A bubble may lie on an empty cell, so only a hole under it is reported.
      if (cell(x, y) == code::hole) add(x, y, "bubble at " + at(x, y) + " covers a 'Q' cell, which does not exist");
    } else if (!object_[x][y]) {
      add(x, y, what + " at " + at(x, y) + " has no object to sit on: dropped");
    }
  }

  const Bytes& b_;
  std::set<uint8_t> table_;
  // Indexed by column and then row. Rows run from 1 to 9, so row 0 is unused.
  bool object_[9][10] = {};
  bool in_block_[9][10] = {};
  std::vector<Finding> findings_;
};

// Exits are reported at row 0 and entries at row 10, just outside the board's rows.
void check_warps(const Bytes& b, std::vector<Finding>& out) {
  for (int c = 0; c < 9; ++c) {
    const uint8_t exit = b[offset::exits + c], entry = b[offset::entries + c];
    if (exit != code::hole) {
      if (!is_warp(exit)) {
        out.push_back({c, 0,
                       "bottom exit code " + std::to_string(exit) + " of column " + std::to_string(c) +
                           " is neither Q nor a warp G..J"});
      } else {
        bool partner = false;
        for (int m = 0; m < 9; ++m) partner |= b[offset::entries + m] == exit;
        if (!partner)
          out.push_back({c, 0,
                         "warp exit " + letter(exit) + " under column " + std::to_string(c) +
                             " has no partner column with top entry " + letter(exit)});
      }
    }
    if (is_warp(entry)) {
      // The reverse of the exit test: an entry that no exit feeds gets nothing.
      bool partner = false;
      for (int m = 0; m < 9; ++m) partner |= b[offset::exits + m] == entry;
      if (!partner)
        out.push_back({c, 10,
                       "warp entry " + letter(entry) + " above column " + std::to_string(c) +
                           " has no partner column with bottom exit " + letter(entry) +
                           ": the column is never refilled"});
      // The lowest column wins, as in warp_target. With the same entry over columns 2, 5 and 7,
      // columns 5 and 7 each get one finding that names column 2.
      for (int m = 0; m < c; ++m)
        if (b[offset::entries + m] == entry) {
          out.push_back({c, 10,
                         "warp entry " + letter(entry) + " above columns " + std::to_string(m) + " and " +
                             std::to_string(c) + ": only column " + std::to_string(m) + " receives"});
          break;
        }
    }
  }
}

// The column an object leaving column c at the bottom comes into, as the game
// links them: the first column whose top entry carries c's bottom code.
int warp_target(const Bytes& b, int c) {
  const uint8_t exit = b[offset::exits + c];
  // A hole at the bottom links to no column. The -1 at the end means the same for an exit without
  // a partner.
  if (exit == code::hole) return -1;
  for (int m = 0; m < 9; ++m)
    if (b[offset::entries + m] == exit) return m;
  return -1;
}

// A chain of links that comes back to where it started has no way in from the
// top: what falls out of it goes round the same columns for ever.
void check_warp_loops(const Bytes& b, std::vector<Finding>& out) {
  // Marks all columns of a loop once it is reported, so it appears once, told from its lowest
  // column.
  bool reported[9] = {};
  for (int start = 0; start < 9; ++start) {
    std::vector<int> path;
    int c = start;
    // Stops at the end of the chain or at the first column met twice, so the path has at most nine
    // columns.
    while (c >= 0 && std::find(path.begin(), path.end(), c) == path.end()) {
      path.push_back(c);
      c = warp_target(b, c);
    }
    // A chain may run into a loop that its start is not part of. With 0 -> 3 -> 5 -> 3 the walk
    // from 0 stops at 3 and reports nothing; the walk from 3 reports the loop.
    if (c != start || reported[start]) continue;
    std::string chain;
    for (int m : path) {
      reported[m] = true;
      chain += std::to_string(m) + " -> ";
    }
    chain += std::to_string(start);
    out.push_back({start, 0,
                   (path.size() == 1 ? "column " + std::to_string(start) + " links to itself"
                                     : "warp loop through columns " + chain) +
                       ": what falls out goes round for ever and the columns are never refilled"});
  }
}

void check_weights(const Bytes& b, int first, const char* name, std::vector<Finding>& out) {
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    // Weights are signed bytes, so a stored 200 reads as -56. A negative weight is reported and
    // still lowers the sum.
    const int w = static_cast<int8_t>(b[first + i]);
    if (w < 0)
      out.push_back({-1, -1, std::string(name) + " weight of colour " + std::to_string(i + 1) + " is negative"});
    sum += w;
  }
  // Exactly 100 passes; 40, 30, 20, 20 and 10 add up to 120 and are reported.
  if (sum > 100)
    out.push_back({-1, -1,
                   std::string(name) + " weights add up to " + std::to_string(sum) +
                       ", over 100: the later colours come out less than written"});
}

void check_header(const Bytes& b, std::vector<Finding>& out) {
  // Read as a signed byte, so anything stored above 127 is negative and reported as well.
  const int moves = static_cast<int8_t>(b[offset::moves]);
  if (moves <= 0) out.push_back({-1, -1, "moves " + std::to_string(moves) + ": the stage starts with no move"});
  const uint8_t goal = b[offset::goal_kind];
  if (!is_goal_kind(goal))
    out.push_back({-1, -1, "goal kind " + std::to_string(goal) + " is not a kind the game counts"});
  const int count = static_cast<int8_t>(b[offset::goal_count]);
  if (count <= 0) out.push_back({-1, -1, "goal count " + std::to_string(count) + ": the goal can never be reached"});

  // Six characters without an end mark, so the length is given explicitly.
  std::string digits(reinterpret_cast<const char*>(&b[offset::target]), 6);
  if (digits.find_first_not_of("0123456789") != std::string::npos) {
    std::string shown;
    // Bytes that cannot be printed are shown as a question mark, which keeps the message readable.
    for (char ch : digits) shown += (ch >= 32 && ch < 127) ? ch : '?';
    out.push_back({-1, -1, "target score '" + shown + "' does not parse as six decimal digits"});
  } else if (std::stoi(digits) == 0) {
    out.push_back({-1, -1, "target score is 0"});
  }
  // Both must rise strictly: equal thresholds are reported, and so is a second one of 100.
  const int s1 = static_cast<int8_t>(b[offset::star1]), s2 = static_cast<int8_t>(b[offset::star2]);
  if (!(0 < s1 && s1 < s2 && s2 < 100))
    out.push_back({-1, -1,
                   "star thresholds " + std::to_string(s1) + " and " + std::to_string(s2) +
                       " do not rise within 1..99 percent of the target"});
  check_weights(b, offset::initial_weights, "initial colour", out);
  check_weights(b, offset::refill_weights, "refill colour", out);
  if (b[offset::character_rate] >= 100)
    out.push_back({-1, -1,
                   "character rate " + std::to_string(b[offset::character_rate]) +
                       ": every refilled cell takes a character, and they walk out as fast as they come"});
  // Kind 0 is an unused pair and is passed over in silence.
  for (int pair = 0; pair < 4; ++pair) {
    const uint8_t kind = b[offset::characters + 2 * pair], chance = b[offset::characters + 2 * pair + 1];
    if (kind != 0 && !is_character(kind))
      out.push_back({-1, -1,
                     "character pair " + std::to_string(pair + 1) + " has kind " + std::to_string(kind) +
                         ", outside 7..14: skipped"});
    if (is_character(kind) && chance > 100)
      out.push_back(
          {-1, -1,
           "character '" + cell_token(kind) + "' drops with chance " + std::to_string(chance) + ", over 100 percent"});
  }
}

// Obstacle goals that ask for more than the board can ever hold.
void check_goal_supply(const Bytes& b, const Walk& walk, std::vector<Finding>& out) {
  // Needs a walk that has already run. The supply starts as unknown and is set only for goals
  // whose number on the board can be counted.
  const uint8_t goal = b[offset::goal_kind];
  const int count = static_cast<int8_t>(b[offset::goal_count]);
  int supply = -1;  // -1: made during play, not counted here
  if (goal == code::ice) {
    supply = walk.count_of(code::ice);
    // Any ice at all makes the supply open-ended; with none it stays 0 and a goal of one or more
    // is reported.
    if (supply > 0) supply = -1;  // ice spreads on moves that break none
  } else if (is_dice(goal)) {
    supply = walk.count_of(goal);
  } else if (goal == code::block) {
    supply = walk.blocks;
  } else if (goal == code::can_dented) {
    // Whole and dented cans both count toward a goal of dented ones.
    supply = walk.count_of(code::can) + walk.count_of(code::can_dented);
  } else if (goal == code::web) {
    supply = walk.overlays_of(code::web) + walk.overlays_of(code::spider);
  } else if (goal == code::bubble) {
    supply = walk.overlays_of(code::bubble);
  } else if (goal >= 7 && goal <= 12) {
    // Either a character rate above 0 or a drop chance for the goal's own kind is enough to treat
    // the supply as open-ended; otherwise only those on the starting board count.
    bool drops = b[offset::character_rate] > 0;
    for (int pair = 0; pair < 4; ++pair)
      drops |= b[offset::characters + 2 * pair] == goal && b[offset::characters + 2 * pair + 1] > 0;
    supply = drops ? -1 : walk.count_of(goal);
    // Reported on its own, even when the supply is open-ended.
    if (!walk.has_character(goal))
      out.push_back({-1, -1, "goal character '" + cell_token(goal) + "' is not in the character table"});
  }
  // A supply of -1 is never compared. A goal of 5 with 3 on the board is reported; with exactly 5
  // it passes.
  if (supply >= 0 && supply < count)
    out.push_back({-1, -1,
                   "goal asks for " + std::to_string(count) + " " + goal_word(goal) + " but the board holds " +
                       std::to_string(supply)});
}

}  // namespace

// Kept apart from check_stage, which reads fixed offsets and does not look at the length.
std::vector<Finding> check_size(std::size_t size) {
  if (size == kFileSize) return {};
  return {{-1, -1, "the file is " + std::to_string(size) + " bytes, not 300: the game builds no board"}};
}

std::vector<Finding> check_stage(const Bytes& b) {
  std::vector<Finding> out;
  check_header(b, out);
  Walk walk(b);
  // run fills the marks that starting_holes and check_goal_supply read below, so it cannot move
  // after them.
  for (Finding& f : walk.run()) out.push_back(std::move(f));
  check_warps(b, out);
  check_warp_loops(b, out);
  walk.starting_holes(out);
  check_goal_supply(b, walk, out);
  return out;
}

}  // namespace stage
