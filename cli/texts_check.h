// Measuring every text of every language with the font and size it is drawn
// at, against the room of its box.
#pragma once

#include <string>
#include <vector>

#include "engine/backend.h"
#include "state/text_tables.h"

namespace engine {
class SdlBackend;
}

struct TextMisfit {
  int language;
  TextTable table;
  int entry;
  int line;                       // the written line (from 0) that is too wide; -1: the text is too tall
  int size;                       // its width, or the text's height; for a caption the size it is shrunk to
  int room;                       // the room it has; for a caption the size it is written at
  const char* picture = nullptr;  // the picture a caption is written over
};

// A caption may be shrunk to fit its picture down to this share of its size.
constexpr float kReadableShare = 0.6f;

// The text of an entry as it is drawn: the notices' numbers filled in with
// the widest a player is likely to see.
std::string drawn_text(TextTable table, int language, int entry);
// How a label of that entry asks for it to be drawn (font path resolved).
engine::TextRequest text_request(TextTable table, int language, int entry);
// Every line wider than its box's line width and every text whose drawn
// surface is taller than its box (the room between the box's frame and the
// other elements of its screen, from their layout); every caption that would have to shrink below the readable share of
// its size to fit its picture; an entry whose font cannot be opened is
// reported as too tall for no room.
std::vector<TextMisfit> check_texts(engine::SdlBackend& backend);
std::string describe(const TextMisfit& misfit);
