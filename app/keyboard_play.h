// The game's part of keyboard and controller play: the board's cells as
// focus targets while the board takes taps, and the shortcuts 1..5 (the
// boosters), P (pause) and A (automatic play).
#pragma once

// Installs the focus navigator with the game's targets and shortcuts; once
// per application (the window binary and the scenario runner call it).
void install_keyboard_play();
void uninstall_keyboard_play();
