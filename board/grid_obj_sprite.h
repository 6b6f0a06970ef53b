// The sprite of one board object: a jewel, special, obstacle or character,
// with its cell, kind code and state bytes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sprite.h"
#include "state/codes.h"

class GridObjSprite : public engine::Sprite {
 public:
  static GridObjSprite* create(const std::string& frame_name);  // from a sprite frame name (the board's way)
  static GridObjSprite* create(engine::SpriteFrame* frame);
  static GridObjSprite* create(std::shared_ptr<engine::Texture> texture, const engine::Rect& rect);
  static GridObjSprite* create_from_file(const std::string& image_file);
  ~GridObjSprite() override;

  // Whether gravity may move this object.
  bool can_fall() const;

  int8_t grid_x = -1;
  int8_t grid_y = -1;
  int8_t kind = 0;
  int8_t sub_kind = 0;                  // jewels: 0 plain, 1 row missile, 2 column missile, 3 bomb, 4 marble preview
  int8_t obj_param = 1;                 // dice face, hits left of a 2x2 block, else 1
  int8_t overlay_kind = 0;              // 0, 61 web or 62 spider (shown as a child sprite)
  int8_t group_size = 0;                // size of the group in the last preview pass
  int8_t move_state = motion::at_rest;  // 0 at rest, 1 moving, 2 held by an effect
  int32_t aux_value = 0;                // partner kind, blast serial, rings shown, kept z-order
  float fall_dist = 0.0f;
  float score_mult = 1.0f;
  uint8_t land_sound = 0;

 private:
  GridObjSprite() = default;
};
