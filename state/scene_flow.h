// The scene flow as the screens see it: a screen asks for the scene to go to
// by name, and the start-up (app/scene_flow.cpp) makes it. So the board, the
// consent screens and the menu leave for another scene without knowing who
// makes it.
#pragma once

namespace engine {
class Scene;
}

enum class SceneName { logo, agree, gdpr, menu, more, game };

// A new scene of that name.
engine::Scene* make_scene(SceneName name);
// Replaces the running scene with a new scene of that name.
void go_to_scene(SceneName name);
