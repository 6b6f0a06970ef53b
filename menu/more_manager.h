// The cross-promotion manager. There is no catalogue of other games yet, so
// its view is never ready and the flow always continues to the menu.
#pragma once

namespace engine {
class Scene;
}

class MoreManager {
 public:
  static MoreManager* getInstance();
  static bool isMoreViewOk();
  void close();

 private:
  bool closed_ = false;
};

// The scene of the other games; while there is no view it is the menu.
engine::Scene* create_more_scene();
