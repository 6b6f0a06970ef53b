// Where each table text is drawn: the room it has (the width and height
// inside its box or popup that the text may take, away from the box's frame
// and buttons), the font size, and the label that lays it out there.
#pragma once

#include "state/text_tables.h"

namespace engine {
class Label;
}

struct TextBox {
  float width;      // room across, inside the box
  float height;     // room down, between the box's frame and its buttons
  float font_size;  // pixel size the text is drawn at
  float margin;     // kept free on each side of the room; lines wrap inside it
  float line_width() const { return width - 2 * margin; }
};

// The booster purchase popup (600 x 780, positions from its bottom left):
// the booster's explanation has the room between the gold plate above it and
// the buy button below it, which the popup places by these.
constexpr float kPurchaseGoldPlateY = 280, kPurchaseGoldPlateHeight = 70;  // "coin_bg.webp"
constexpr float kPurchaseBuyButtonY = 85, kPurchaseBuyButtonHeight = 127;  // "btn_buy.webp"
constexpr float kPurchaseTextTop = kPurchaseGoldPlateY - kPurchaseGoldPlateHeight / 2;
constexpr float kPurchaseTextBottom = kPurchaseBuyButtonY + kPurchaseBuyButtonHeight / 2;
constexpr float kPurchaseTextY = (kPurchaseTextTop + kPurchaseTextBottom) / 2;

TextBox text_box(TextTable table, int entry);
// The entry in the current language as a label for its box: centred lines
// wrapped at the box's line width, placed by its centre.
engine::Label* create_box_label(TextTable table, int entry);
