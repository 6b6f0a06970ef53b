// The stage designer's text form of a 300-byte stage file and its exact
// inverse. The text shows the board as a picture (rows 10 down to 0, columns
// 0..8 left to right), the overlays and dice faces as two more pictures, and
// every header field by name. Bytes the game never reads are kept too, so
// bytes -> text -> bytes gives back the same file, whatever it holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/codes.h"

namespace stage {

constexpr int kFileSize = 300;
using Bytes = std::array<uint8_t, kFileSize>;

// Where each part of the file lives (rows stored bottom first, 9 bytes a row).
namespace offset {
constexpr int exits = 0, cells = 9, entries = 90, overlays = 99, params = 180;
constexpr int moves = 261, goal_kind = 262, goal_count = 263, unread_a = 264, initial_weights = 270;
constexpr int unread_b = 275, refill_weights = 276, unread_c = 281, characters = 282;
constexpr int character_rate = 290, character_max = 291, star1 = 292, star2 = 293, target = 294;
}  // namespace offset

// Byte of the cell (x 0..8, y 1..9) in one of the 81-byte blocks.
constexpr int cell_index(int block, int x, int y) { return block + 9 * (y - 1) + x; }

// Codes the board set-up knows, as the file's bytes.
namespace code {
constexpr uint8_t empty = kind::empty, can_dented = kind::can_cracked, can = kind::can;
constexpr uint8_t white_dice = kind::white_dice, last_dice = kind::last_dice, block = kind::block2x2, ice = kind::ice;
constexpr uint8_t missile = kind::row_missile, bomb = kind::bomb;
constexpr uint8_t first_marble = kind::first_marble, last_marble = kind::last_marble;
constexpr uint8_t web = kind::web, spider = kind::spider, bubble = kind::bubble;
constexpr uint8_t warp_g = kFirstWarp, warp_j = kLastWarp, hole = kCellNone, pass = kCellPass,
                  random_jewel = kCellNormal;
}  // namespace code

// The readable text of a stage file.
std::string to_text(const Bytes& bytes);

struct TextError {
  int line = 0;  // 1-based; 0 when the whole text is at fault
  std::string message;
};

// Parses the text form; nullopt with the line and reason on the first fault.
std::optional<Bytes> from_text(std::string_view text, TextError* error);

// Short names of codes: cells ("r", "dw", "[]"), goal kinds ("red", "ice").
std::string cell_token(uint8_t code);
std::string goal_word(uint8_t code);
// And back: a goal kind or a cell token ("ice", "bill", "c2", "dw") to its code.
std::optional<uint8_t> kind_code(std::string_view word);

}  // namespace stage
