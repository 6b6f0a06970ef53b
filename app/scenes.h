// Factories of the scenes the flow moves between; each makes a scene holding
// one layer of its class.
#pragma once

#include "engine/layer.h"

engine::Scene* create_logo_scene();
engine::Scene* create_menu_scene();
engine::Scene* create_more_scene();
engine::Scene* create_game_scene();
