#include "menu/more_manager.h"

#include "menu/menu_layer.h"

MoreManager* MoreManager::getInstance() {
  static MoreManager manager;
  return &manager;
}

bool MoreManager::isMoreViewOk() { return false; }

void MoreManager::close() { closed_ = true; }

// Reached only when the view is ready; it hands straight over to the menu.
engine::Scene* create_more_scene() { return create_menu_scene(); }
