// The state of a game screen as one JSON object: the turn state, counters,
// every board table as 9 columns of 11 rows, and the global progress.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

class GameLayer;

// Without a layer (no game scene shown) the board keys are null.
nlohmann::ordered_json dump_state(const GameLayer* layer, int64_t frames);
