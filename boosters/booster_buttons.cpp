// The five booster buttons: each booster's icon and the stage whose clearing
// unlocks it; in versus a booster also locks once its stock runs out.
#include "boosters/boosters.h"
#include "state/globals.h"

namespace {

// The booster buttons: picture and the stage whose clearing unlocks it.
struct Booster {
  const char* picture;
  int unlock_stage;
};
constexpr Booster kBoosters[5] = {
    {"item_ingame_hammer.webp", 8},   {"item_ingame_missile_blue.webp", 13}, {"item_ingame_missile_red.webp", 20},
    {"item_ingame_syringe.webp", 26}, {"item_ingame_magicwand.webp", 31},
};

}  // namespace

const char* Boosters::item_picture(int item) { return item >= 0 && item < 5 ? kBoosters[item].picture : nullptr; }

int Boosters::item_unlock_stage(int item) { return item >= 0 && item < 5 ? kBoosters[item].unlock_stage : 0; }

bool Boosters::is_item_locked(int item) {
  if (ex_cProb[kBoosters[item].unlock_stage - 1] == kProbLocked) return true;
  return ex_cPlaytype == play_type::versus && ex_nItem[item] == 0;
}
