#include "app/more_manager.h"

#include "app/scenes.h"
#include "engine/director.h"

MoreManager* MoreManager::getInstance() {
  static MoreManager manager;
  return &manager;
}

bool MoreManager::isMoreViewOk() { return false; }

void MoreManager::close() { closed_ = true; }

// Reached only when the view is ready; it hands straight over to the menu.
engine::Scene* create_more_scene() { return create_menu_scene(); }
