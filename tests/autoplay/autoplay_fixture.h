// Small boards for the automatic player: the blast fixture's board without
// groups, orange (never refilled there) for the groups a case lays out, and
// a way to force the preview a group shows.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "../blast/blast_fixture.h"
#include "autoplay/auto_player.h"

class AutoplayTest : public BlastTest {
 protected:
  using Cells = std::initializer_list<std::pair<int, int>>;

  static StageBytes board(int8_t goal_kind, Cells orange = {}) {
    StageBytes stage = quiet_stage();
    stage.bytes[262] = static_cast<uint8_t>(goal_kind);
    stage.bytes[263] = 10;
    for (auto [x, y] : orange) stage.cell(x, y) = 6;
    return stage;
  }
  // Every jewel of the cells shows preview `sub` (1 row, 2 column missile, 3 bomb, 4 marble).
  void show_preview(Cells cells, int8_t sub) {
    for (auto [x, y] : cells) layer->board().replace_preview(at(x, y), sub);
  }
  // A special of exactly this kind in (x, y) (a stage file's missile turns either way), then a new grouping pass.
  void put_special(int x, int y, int8_t special) {
    layer->board().remove_object(static_cast<int8_t>(x), static_cast<int8_t>(y));
    layer->board().place_object(layer->board().createEtcObjSprite(
        static_cast<int8_t>(x), static_cast<int8_t>(y), special, 1, static_cast<int8_t>(special - kind::row_missile)));
    layer->board().regroup_board();
  }
  // The character kind 7 can stand on the board (none drops in).
  static void allow_character(StageBytes& stage) {
    stage.bytes[282] = 7;
    stage.bytes[283] = 0;
  }
  static uint8_t key(int x, int y) { return static_cast<uint8_t>(x * 10 + y); }
  // The draw rand() will give next, without disturbing the sequence a search then sees.
  static int next_rand_mod(unsigned seed, int n) {
    std::srand(seed);
    const int r = std::rand() % n;
    std::srand(seed);
    return r;
  }
};
