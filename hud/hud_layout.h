// Placement helpers and the positions of the game screen's HUD that are ours
// to choose (the decorative pictures); every position is measured from the
// visible rectangle, read once when the layer is built.
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/menu.h"
#include "engine/sprite.h"

class GameLayer;

struct HudFrame {
  float left, bottom, width, height;
  float right, top, centre_x, centre_y;
};
HudFrame hud_frame(const GameLayer& layer);

// Drops below the top of the screen (and offsets from the centre or the
// left) of the decorative pictures.
constexpr float kTopCharacterDrop = 226;
constexpr float kGoalPanelDrop = 244;
constexpr float kMovesPanelDrop = 240;
constexpr float kVersusBadgeDrop = 262;
constexpr float kVersusNameDrop = 240;
constexpr float kVersusGaugeDrop = 298;
constexpr float kArcadeCharacterX = 112;
constexpr float kArcadeCharacterDrop = 236;
constexpr float kArcadeGaugeDrop = 263;
constexpr float kArcadeBestTextX = 26;

// A sprite of the frame at `at` on parent; null (and nothing added) when the
// frame is missing.
engine::Sprite* add_hud_sprite(engine::Node* parent, const char* frame_name, engine::Vec2 at, int z);
// A button of the frame (or of its region from the frame's top-left corner
// when `region` has a size) whose pressed image is the same picture tinted
// grey; null when the frame is missing.
engine::MenuItemSprite* make_hud_button(const char* frame_name, engine::Rect region, int tag,
                                        engine::MenuItem::Callback callback);
