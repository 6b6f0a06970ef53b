// The cross-promotion manager. There is no catalogue of other games yet, so
// its view is never ready and the flow always continues to the menu.
#pragma once

class MoreManager {
 public:
  static MoreManager* getInstance();
  static bool isMoreViewOk();
  void close();

 private:
  bool closed_ = false;
};
