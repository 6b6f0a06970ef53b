// Factories of the scenes the flow moves between; each makes a scene holding
// one layer of its class.
#pragma once

#include "engine/layer.h"

engine::Scene* create_logo_scene();
engine::Scene* create_agree_scene();
engine::Scene* create_gdpr_scene();
engine::Scene* create_menu_scene();
engine::Scene* create_more_scene();
engine::Scene* create_game_scene();

// The first scene of a start: the terms agreement while the terms language
// has not agreed yet, else the consent screen when consent must be asked,
// else the logo. Reads the state the start-up has loaded.
engine::Scene* create_first_scene();
