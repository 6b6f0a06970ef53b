// The sprite sheets the game keeps for the whole run, and the loading of the
// sheets without which a scene cannot be drawn or played: one that does not
// load stops the game with one line naming it, rather than leaving an empty,
// unplayable screen.
#pragma once

// The sprite sheets kept for the whole run.
extern const char* const g_szStartSheets[6];

// Loads every sheet; on the first that fails, says so on stderr, ends the run
// with a failure status and returns false.
bool load_needed_sheets(const char* const* sheets, int count);
