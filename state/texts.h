// The game's sentences in its 16 languages: ex_cLangTutorial (tutorial and
// booster texts) and ex_cLangDesc (dialogs and notices), both declared in
// globals.h and indexed by ex_cLanguage. Every language has every entry.
#pragma once

#include "state/text_fonts.h"

constexpr int kTutorialTextCount = 21;
constexpr int kDescTextCount = 10;

// The language the texts are read in: ex_cLanguage, or English for a value
// outside 0..15.
int text_language();
// Entry `entry` in the current language; "" for an entry outside the table.
// A language index outside 0..15 reads as English.
const char* tutorial_text(int entry);
const char* desc_text(int entry);
