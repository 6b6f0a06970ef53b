// The one rule of the game screen's input, state by state.
#include "screens/input_rule.h"

#include <gtest/gtest.h>

#include "state/codes.h"

namespace {

// One row sets up a single situation and states the whole answer expected for it, so a new input
// fact needs a row of its own and any row whose facts it changes needs its answer looked at again.
struct Case {
  const char* name;
  InputFacts facts;
  PlayInput allowed;
  // Kept apart from the allowed keys because the two can differ: with a booster armed the keys
  // still work, yet pausing is refused, since the back key cancels the booster first.
  bool pause;
};

// Default facts must mean ordinary play with everything allowed. Each row starts from here, so a
// changed default in InputFacts shifts the whole table.
InputFacts play() { return InputFacts{}; }
// The facts come in by value, so a change never leaks into another row. The plain function pointer
// accepts only lambdas that capture nothing.
InputFacts with(InputFacts f, void (*change)(InputFacts&)) {
  change(f);
  return f;
}

TEST(InputRule, EachStateTakesOnlyWhatItAllows) {
  const PlayInput all{true, true, true}, none{}, keys_only{false, true, false}, board_only{true, true, false};
  const Case cases[] = {
      {"in play", play(), all, true},
      {"goal reached", with(play(), [](InputFacts& f) { f.game_state = turn::goal_reached; }), none, false},
      {"bonus", with(play(), [](InputFacts& f) { f.game_state = turn::fire_specials; }), none, false},
      {"result pending", with(play(), [](InputFacts& f) { f.game_state = turn::result; }), none, false},
      {"lost, offer coming", with(play(), [](InputFacts& f) { f.game_state = turn::over; }), none, false},
      {"last move spent", with(play(), [](InputFacts& f) { f.out_of_moves = true; }), none, false},
      {"pause open", with(play(), [](InputFacts& f) { f.popup = popup_id::pause; }), keys_only, false},
      {"result open",
       with(play(),
            [](InputFacts& f) {
              // The result state alone allows nothing. The open popup is what gives the keys back,
              // so the popup has to be weighed before the game state.
              f.game_state = turn::result;
              f.popup = popup_id::result;
            }),
       keys_only, false},
      {"spin open",
       with(play(),
            [](InputFacts& f) {
              f.game_state = turn::lucky_spin;
              f.popup = popup_id::lucky_spin;
            }),
       keys_only, false},
      {"popup over a shuffle",
       with(play(),
            [](InputFacts& f) {
              // A shuffle alone blocks all input, but the popup over it must still answer its
              // keys.
              f.shuffling = true;
              f.popup = popup_id::pause;
            }),
       keys_only, false},
      {"booster armed", with(play(), [](InputFacts& f) { f.booster_armed = true; }), board_only, false},
      {"booster at work",
       with(play(),
            [](InputFacts& f) {
              // A booster at work is still armed, so the acting flag has to override the board
              // input that arming allows.
              f.booster_armed = true;
              f.booster_acting = true;
            }),
       none, false},
      {"shuffling", with(play(), [](InputFacts& f) { f.shuffling = true; }), none, false},
      {"marble combination", with(play(), [](InputFacts& f) { f.combination = true; }), none, false},
      {"tutorial box",
       with(play(),
            [](InputFacts& f) {
              f.tutorial = true;
              f.tutorial_box = true;
            }),
       {true, false, false},
       false},
      {"tutorial finger, no box", with(play(), [](InputFacts& f) { f.tutorial = true; }), board_only, true},
      {"tutorial free move",
       with(play(),
            [](InputFacts& f) {
              // The free move lifts the tutorial's one limit here, the HUD, and gives the same
              // answer as ordinary play.
              f.tutorial = true;
              f.tutorial_free_move = true;
            }),
       all, true},
      {"tutorial hint on its way",
       with(play(),
            [](InputFacts& f) {
              f.tutorial = true;
              f.tutorial_wait = true;
            }),
       none, false},
      {"introduction not yet seen",
       with(play(),
            [](InputFacts& f) {
              // The box alone would take a touch; the introduction wait overrides it and blocks
              // that too.
              f.tutorial = true;
              f.tutorial_box = true;
              f.intro_wait = true;
            }),
       none, false},
      {"automatic tap pending", with(play(), [](InputFacts& f) { f.auto_tapping = true; }), {false, true, true}, true},
      {"versus waiting", with(play(), [](InputFacts& f) { f.versus_waiting = true; }), none, false},
      {"leaving", with(play(), [](InputFacts& f) { f.leaving = true; }), none, false},
      {"leaving under a popup",
       with(play(),
            [](InputFacts& f) {
              // Leaving outranks even an open popup, which would otherwise keep its keys.
              f.leaving = true;
              f.popup = popup_id::exit_confirm;
            }),
       none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayInput in = decide_input(c.facts);
    EXPECT_EQ(in.touch, c.allowed.touch);
    EXPECT_EQ(in.keys, c.allowed.keys);
    EXPECT_EQ(in.hud, c.allowed.hud);
    EXPECT_EQ(pause_allowed(c.facts), c.pause);
  }
}

}  // namespace
