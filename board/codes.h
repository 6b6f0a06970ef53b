// The codes of the board and the game live in state/codes.h, where the
// game-wide state includes them too; the board's and the game screen's files
// still reach them through this name.
#pragma once

#include "state/codes.h"
