// Pieces of the long random runs: the run's own tap generator and a stage
// that holds every kind of cell the board knows.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "blast_fixture.h"

// The run's own generator, so the taps do not disturb the game's draws.
struct TapPicker {
  uint32_t state;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

// Mostly a cell of a group or the special, now and then any cell.
inline std::pair<int, int> pick_tap(const GameLayer& layer, TapPicker& pick) {
  int x = pick.below(9), y = 1 + pick.below(9);
  if (pick.below(4) != 0 && !layer.group_list.empty()) {
    auto group = layer.group_list.begin();
    std::advance(group, pick.below(static_cast<int>(layer.group_list.size())));
    auto key = group->begin();
    std::advance(key, pick.below(static_cast<int>(group->size())));
    x = key_x(*key), y = key_y(*key);
  } else if (pick.below(3) == 0 && layer.special_key != -1) {
    x = key_x(layer.special_key), y = key_y(layer.special_key);
  }
  return {x, y};
}

// Every cell code the board knows, on one stage: pass cells and holes, ice,
// dice, a 2x2 block, characters, bubbles, spiders and webs, two warps and specials.
inline StageBytes obstacle_stage() {
  StageBytes stage;
  stage.bytes[261] = 100;
  stage.bytes[262] = 21;  // white dice: none on the board, so the run never ends by its goal
  stage.bytes[263] = 50;
  stage.cell(2, 5) = 'R';
  stage.cell(6, 3) = 'R';
  stage.cell(4, 1) = stage.cell(4, 2) = 'Q';
  stage.cell(7, 9) = 'Q';
  stage.cell(1, 3) = 31;
  stage.cell(5, 5) = 22;
  stage.param(5, 5) = 3;
  stage.cell(6, 6) = stage.cell(7, 6) = stage.cell(6, 7) = stage.cell(7, 7) = 28;
  stage.overlay(3, 3) = 63;
  stage.overlay(0, 6) = 62;
  stage.overlay(8, 2) = 61;
  stage.bytes[282] = 7, stage.bytes[283] = 30;
  stage.bytes[284] = 8, stage.bytes[285] = 30;
  stage.cell(3, 8) = 7;
  stage.bytes[1] = 'G', stage.bytes[90 + 5] = 'G';  // column 1 feeds column 5
  stage.bytes[8] = 'H', stage.bytes[90 + 0] = 'H';  // column 8 feeds column 0
  stage.cell(0, 9) = 43;
  stage.cell(8, 9) = 41;
  stage.cell(4, 9) = 45;
  return stage;
}
