// The words of the game's pictures: the buttons, titles and panel tabs are
// drawn without words and the game writes each caption over its picture from
// the caption table, in the player's language and its font, shrunk until it
// fits the room the picture leaves for it (never cut).
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "state/text_tables.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

enum class CaptionStyle {
  button,      // white letters with a dark edge, on a coloured button
  title,       // gold letters with a dark edge, standing alone
  cold_title,  // pale blue letters (a lost stage)
  tab,         // white letters on a panel's tab
  paragraph,   // dark lines wrapped in the room, on a light board
  link,        // blue letters
};

struct PictureCaption {
  const char* picture;  // frame or picture file name
  CaptionText text;
  // The room, in the picture's pixels from its top left: its centre and size.
  float centre_x, centre_y, width, height;
  float font_size;  // the size it is written at when it fits
  CaptionStyle style;
  bool wraps = false;  // may take two lines (a paragraph always wraps)
  int amount = -1;     // a number written before the caption (a gold pack's gold), -1 for none
  bool wrapped() const { return wraps || style == CaptionStyle::paragraph; }
};

// The words a caption writes in `language`: its text, after its amount
// grouped as the language writes numbers.
std::string caption_words(const PictureCaption& caption, int language);
// Every captioned picture.
const std::vector<PictureCaption>& picture_captions();
// The caption of a picture; null for a picture without words.
const PictureCaption* picture_caption(const std::string& picture);
// The caption's label in the current language, fitted to its room and placed
// in a picture of `picture_height` (y up); null for an empty text.
engine::Label* create_caption_label(const PictureCaption& caption, float picture_height);
// Wraps the lines of `label` at `width` (0: only at its line breaks) and
// shrinks its size, then its scale, until it is no wider than `width` and no
// taller than `height`.
void fit_label(engine::Label* label, float width, float height, bool wrapped);
// The room a caption's edge takes across and down.
float caption_edge(CaptionStyle style);
// Has every sprite made from a captioned picture write its caption over it.
void install_picture_captions();
