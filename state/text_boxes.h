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

TextBox text_box(TextTable table, int entry);
// The entry in the current language as a label for its box: centred lines
// wrapped at the box's line width, placed by its centre.
engine::Label* create_box_label(TextTable table, int entry);
