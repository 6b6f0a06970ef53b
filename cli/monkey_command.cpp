/*
 * Plays the game with random script lines drawn from one seeded generator and tests a set of rules
 * after each input. run_monkey_command parses the arguments, runs a Monkey and prints the Report
 * it filled. Inside Monkey, step() picks an input, emit() records the line and runs it through the
 * ScenarioRunner, and check() compares the live layers and the globals with the rules. snapshot()
 * keeps the gold and booster counts that the next check() measures changes against, so it must
 * follow each boot and end each check. Adding, removing or reordering a draw changes the run that
 * a given seed produces.
 */
#include "cli/monkey_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "app/app_delegate.h"
#include "board/game_layer.h"
#include "board/invariants.h"
#include "board/turn.h"
#include "cli/menu_dump.h"
#include "cli/scenario_runner.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/menu.h"
#include "hud/hud.h"
#include "menu/menu_layer.h"
#include "menu/popups/challenge_popup.h"
#include "menu/popups/exit_popup.h"
#include "menu/popups/package_popup.h"
#include "menu/popups/reward_popup.h"
#include "menu/popups/shop_popup.h"
#include "menu/popups/signin_popup.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/lucky_spin.h"
#include "screens/popups/popups.h"
#include "screens/popups/result_popup.h"
#include "state/globals.h"
#include "state/save_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tessolvane-cli monkey N [--seed S] [--restart-every K] [--script FILE]\n"
    "  N random inputs from the splash on (taps anywhere and on visible buttons, the back key, arrows,\n"
    "  Enter, P, A, 1..5, V, waits of 1..200 frames), a start from the save files every K inputs\n"
    "  (default 1000); the rules are checked after every input. The inputs so far are kept in FILE\n"
    "  (default monkey-S.scn) as a script that replays them.\n";

// Accepts the text only if the whole of it is a number within lo..hi: "12x" stops short of the end
// and gives nullopt, as do empty text and a value too large for int64_t.
std::optional<int64_t> number(const std::string& text, int64_t lo, int64_t hi) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

bool shown(const engine::Node* node) {
  if (!node) return false;
  for (; node; node = node->parent())
    if (!node->is_visible()) return false;
  return true;
}

// The search starts at the parent, so a node that is itself a menu is not its own owner. The
// nearest menu above wins, and null means there is none. The node must not be null.
engine::Menu* owner_menu(const engine::Node* node) {
  for (engine::Node* p = node->parent(); p; p = p->parent())
    if (auto* menu = dynamic_cast<engine::Menu*>(p)) return menu;
  return nullptr;
}

// Every button a finger could press now: shown, enabled, in an enabled menu, on the design screen.
void pressable(engine::Node& node, std::vector<engine::Vec2>& out) {
  for (engine::Node* child : node.children()) {
    // A hidden child is skipped with its whole subtree, so what lies below needs no test of its
    // ancestors' visibility, provided the starting node is itself shown.
    if (!child->is_visible()) continue;
    if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->is_enabled()) {
      engine::Menu* menu = owner_menu(item);
      if (!menu || menu->is_enabled()) {
        // The centre of the item in world space stands for the whole button. The upper bounds are
        // exclusive, so a centre exactly at kDesignWidth is left out.
        const engine::Vec2 at =
            item->convert_to_world_space({item->content_size().width / 2, item->content_size().height / 2});
        if (at.x >= 0 && at.x < kDesignWidth && at.y >= 0 && at.y < kDesignHeight) out.push_back(at);
      }
    }
    pressable(*child, out);
  }
}

// What gold may change by: the prices, the spin's gold, a versus win.
bool listed_gold_change(int64_t delta, bool challenge_result) {
  // The delta is the net change over one whole input, which may run many frames, so two payments
  // within it are judged by their sum: -200 and +100 count as -100.
  static const std::set<int64_t> kListed = {-200, -300, -400, -480, -540, -100, -140, 10, 100, 2};
  if (kListed.count(delta)) return true;
  // The challenge result pays two gold a thousand points.
  return challenge_result && delta > 0 && delta % 2 == 0 && delta <= 9999;
}

// Reads the file itself rather than ex_cProb, so the caller learns what was really written. A
// missing file gives an empty vector, which the caller's range check then reports as a clear that
// was not saved.
std::vector<int8_t> read_progress() {
  std::vector<int8_t> bytes;
  std::ifstream in(fs::path(engine::FileUtils::instance().writable_path()) / kProbFile, std::ios::binary);
  if (!in) return bytes;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return bytes;
}

struct Report {
  int64_t inputs = 0;
  std::set<std::string> screens;
  int64_t stages_cleared = 0;
  std::vector<std::string> broken;  // each with its replay script
  int64_t frames = 0;
};

// Owns the runner, the script and the values remembered between inputs. One object serves one run:
// the recorded lines, the reported rules and the generator's position are not reset.
class Monkey {
 public:
  Monkey(uint64_t seed, int64_t restart_every, std::string script_path, std::ostream& err)
      : rng_(seed),
        seed_(seed),
        restart_every_(restart_every),
        script_path_(std::move(script_path)),
        runner_(ScenarioOptions{}, sink_, err_text_),
        err_(err) {}

  // Returns false only when an input's script line fails; broken rules go into the report and
  // still give true. On failure report.frames is left unset.
  bool run(int64_t n, Report& report) {
    // Truncating drops an earlier script of the same name. The clock line that follows depends on
    // the seed's remainder: seed 1 gives 1000097, and seed 100001 gives the same.
    script_.open(script_path_, std::ios::trunc);
    // A clock of its own per seed: the draws of every board follow it.
    emit("clock " + std::to_string(1000000 + static_cast<int64_t>(seed_ % 100000) * 97));
    emit("boot");
    snapshot();
    for (int64_t i = 0; i < n; ++i) {
      if (!step(i)) {
        err_ << "monkey: the script line failed: " << err_text_.str() << '\n';
        return false;
      }
      // Counted before the check, so "after input 1" in a report means the first input.
      ++report.inputs;
      check(report);
      if (report.broken.size() > 20) break;  // enough to look at
    }
    report.frames = runner_.frames_run();
    return true;
  }

 private:
  // Both ends are inclusive. The standard leaves the distribution's algorithm open, so the same
  // seed may play differently with another standard library.
  int64_t draw(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng_); }

  // The line goes to the file and to lines_ before it runs, so a replay written during the next
  // check already contains it. lines_.size() is then this line's number in the script, counted
  // from 1.
  bool emit(const std::string& line) {
    script_ << line << '\n';
    script_.flush();  // a crash leaves the script that led to it
    lines_.push_back(line);
    return runner_.execute(line, script_path_, static_cast<int>(lines_.size()));
  }

  // Makes one input, which may be several script lines. The rare events are tried first and return
  // early; some of their draws happen only in a certain mode, so the random sequence depends on
  // the game's state as well as on the seed.
  bool step(int64_t i) {
    // An interval of 0 turns restarts off. Input 0 is excluded because run() has just booted; with
    // 1000 the first restart is i = 1000.
    if (restart_every_ > 0 && i > 0 && i % restart_every_ == 0) {
      // The player quits and comes back (now and then from another country or in the terms language): the
      // state is what the save files hold.
      pending_clear_.reset();
      static const char* const kCountries[] = {"-", "GB", "DEU", "CH", "-", "-"};
      static const char* const kLanguages[] = {"en", "en", "en", "ko_KR"};
      // The && fixes the order of the draws, country before language, and reaches "boot" only if
      // both lines succeeded, so the new settings are in place when the game starts.
      bool ok = emit(std::string("country ") + kCountries[draw(0, 5)]) &&
                emit(std::string("lang ") + kLanguages[draw(0, 3)]) && emit("boot");
      // Loaded values may differ from those before the restart; a new baseline keeps that
      // difference from being reported as a gold or booster change.
      snapshot();
      return ok;
    }
    // A rewarded advert the host credits, and the opponent leaving a versus match.
    if (draw(0, 499) == 0) {
      // Gives 10, 20 or 30, kept so that the next check() accepts exactly this gain.
      reward_ = draw(1, 3) * 10;
      return emit("reward " + std::to_string(reward_));
    }
    if (runner_.game_layer() && ex_cPlaytype == play_type::versus && draw(0, 199) == 0) return emit("message 111");
    // The versus mode as its host starts it: a match on the versus board, the opponent's score as it arrives.
    if (runner_.menu_layer() && draw(0, 299) == 0) {
      opp_score_ = 0;
      return emit("mode versus") && emit("start") && emit("message 115");
    }
    if (runner_.game_layer() && ex_cPlaytype == play_type::versus && draw(0, 19) == 0) {
      // The opponent's score only grows within a match and stops at 2600: 2500 plus a draw of 300
      // stays at 2600. Padded to five digits, 450 is sent as "00450", which fits the buffer with
      // its terminator.
      opp_score_ = std::min<int64_t>(opp_score_ + draw(0, 400), 2600);
      char text[8];
      std::snprintf(text, sizeof text, "%05d", static_cast<int>(opp_score_));
      return emit(std::string("message 109 ") + text);
    }
    // 0..24 presses a button, 25..59 taps, 60..79 waits and 80..99 sends a key. With no button to
    // press, a value below 25 also passes the next test and becomes a tap.
    const int64_t r = draw(0, 99);
    if (r < 25) {
      std::vector<engine::Vec2> buttons;
      if (engine::Scene* scene = engine::Director::instance().running_scene()) pressable(*scene, buttons);
      if (!buttons.empty()) {
        const engine::Vec2 at = buttons[static_cast<size_t>(draw(0, static_cast<int64_t>(buttons.size()) - 1))];
        // The script stores a position, not the button, and the cast drops fractions: a centre at
        // 359.5 is pressed at 359.
        return emit("point " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
      }
    }
    if (r < 60) {
      // In a game, three taps in four aim at a board cell, columns 0..8 and rows 1..9; the rest
      // land on any screen position.
      if (GameLayer* layer = runner_.game_layer(); layer && draw(0, 3) > 0)
        return emit("tap " + std::to_string(draw(0, 8)) + " " + std::to_string(draw(1, 9)));
      return emit("point " + std::to_string(draw(0, 719)) + " " + std::to_string(draw(0, 1279)));
    }
    if (r < 80) return emit("frames " + std::to_string(draw(1, 200)));
    static const char* const kKeys[] = {"back", "up", "down", "left", "right", "enter", "space", "p",
                                        "a",    "1",  "2",    "3",    "4",     "5",     "v"};
    return emit(std::string("key ") + kKeys[draw(0, 14)]);
  }

  void snapshot() {
    gold_ = ex_nGold;
    for (int k = 0; k < kItemCount; ++k) items_[k] = ex_nItem[k];
  }

  // Rules are told apart by their full text, numbers included, so "gold changed by 5" and "gold
  // changed by 7" are two entries with a replay each.
  void broke(Report& report, const std::string& rule) {
    // A rule that stays broken is reported once, with the script that first broke it.
    if (!seen_rules_.insert(rule).second) return;
    // With the script monkey-1.scn the first replay is monkey-1.scn.1.scn.
    const std::string name = script_path_ + "." + std::to_string(report.broken.size() + 1) + ".scn";
    std::ofstream replay(name, std::ios::trunc);
    replay << "# broken: " << rule << '\n';
    for (const std::string& line : lines_) replay << line << '\n';
    report.broken.push_back(rule + " (after input " + std::to_string(report.inputs) + ", replay: " + name + ")");
  }

  // Notes the screen, tests the menu or game rules, then compares gold and boosters with the last
  // snapshot. The snapshot must be renewed last, or the deltas would be zero.
  void check(Report& report) {
    GameLayer* layer = runner_.game_layer();
    MenuLayer* menu = runner_.menu_layer();
    std::string screen = layer ? "game" : menu ? "menu" : "other";
    if (layer)
      screen += ex_cPlaytype == play_type::stage       ? "/stage"
                : ex_cPlaytype == play_type::challenge ? "/challenge"
                                                       : "/versus";
    if (layer || menu) screen += ":" + std::to_string(ex_cPopup);
    report.screens.insert(screen);

    // A screen being left shows only its last frame while the next one is built: it is no longer checked.
    if (menu && !menu->leaving && !menu->exiting) check_menu(*menu, report);
    bool challenge_result = false;
    if (layer && !layer->leaving) {
      challenge_result = ex_cPlaytype == play_type::challenge && ex_cPopup == popup_id::result;
      check_game(*layer, report);
    }
    // Gold and boosters change only by a listed price or prize.
    const int64_t gold_delta = static_cast<int64_t>(ex_nGold) - gold_;
    // The allowance lasts for one check: reward_ is cleared below whether or not the gold arrived.
    const bool rewarded = reward_ != 0 && gold_delta == reward_;
    reward_ = 0;
    if (gold_delta != 0 && !rewarded && !listed_gold_change(gold_delta, challenge_result))
      broke(report, "gold changed by " + std::to_string(gold_delta));
    for (int k = 0; k < kItemCount; ++k) {
      const int d = ex_nItem[k] - items_[k];
      // A step of one either way passes whatever the gold did. A larger change passes only if the
      // count is now 3 and gold fell: 0 to 3 while paying is accepted, 0 to 2 is not.
      const bool bought = ex_nItem[k] == 3 && gold_delta < 0;
      if (d != 0 && d != 1 && d != -1 && !bought)
        broke(report, "booster " + std::to_string(k) + " changed from " + std::to_string(items_[k]) + " to " +
                          std::to_string(ex_nItem[k]));
    }
    snapshot();
  }

  void check_menu(MenuLayer& menu, Report& report) {
    // No menu popup shown without its identifier (the wheel serves the free and the chest's spin).
    for (int id : menu_popups_shown(menu)) {
      // The wheel is listed under the free spin's id, so it is also accepted while ex_cPopup names
      // the treasure spin. The rule runs one way: an identifier set with no popup shown is not
      // reported.
      const bool spin = id == menu_popup_id::free_spin && ex_cPopup == menu_popup_id::treasure_spin;
      if (id != ex_cPopup && !spin)
        broke(report,
              "the menu popup " + std::to_string(id) + " is shown while ex_cPopup is " + std::to_string(ex_cPopup));
    }
  }

  void check_game(GameLayer& layer, Report& report) {
    // No popup shown without its identifier.
    const std::pair<const engine::Node*, std::set<int>> popups[] = {
        {layer.popups().shop_popup(), {popup_id::shop}},
        {layer.popups().spin() ? layer.popups().spin()->popup() : nullptr, {popup_id::lucky_spin}},
        {layer.popups().pause_popup(), {popup_id::pause}},
        {layer.popups().exit_popup(), {popup_id::exit_confirm}},
        {layer.popups().itembuy_popup(), {popup_id::move_purchase, popup_id::item_purchase}},
        {layer.popups().result_popup(), {popup_id::result}},
        {layer.versus().versus_popup(), {popup_id::versus_waiting, popup_id::versus_message}},
        {layer.popups().nogold_popup(), {popup_id::no_gold}},
        {layer.popups().review_popup(), {popup_id::first_review, popup_id::second_review}}};
    // Some popups serve two identifiers, and either one is accepted. The message names the
    // smallest, since a std::set is ordered.
    for (const auto& [node, ids] : popups)
      if (shown(node) && !ids.count(ex_cPopup))
        broke(report, "the popup " + std::to_string(*ids.begin()) + " is shown while ex_cPopup is " +
                          std::to_string(ex_cPopup));
    // Input only where the rule allows it: nothing of the board or the HUD under a popup or once the play ends.
    const bool touch = layer.popups().touch_listener() && layer.popups().touch_listener()->is_enabled();
    const bool keys = layer.popups().key_listener() && layer.popups().key_listener()->is_enabled();
    const bool hud = layer.hud().hud_menu() && layer.hud().hud_menu()->is_enabled();
    if (!(PlayInput{touch, keys, hud} == layer.popups().input_rule()))
      broke(report, "the listeners differ from the input rule");
    // Repeats part of the rule without asking input_rule(), so an error in that function itself
    // would still show up here.
    if ((ex_cPopup != popup_id::none || layer.turn().game_state() != turn::play) && (touch || hud))
      broke(report, "the board or the HUD takes input under a popup or after the play ended");
    if (ex_cPopup == popup_id::none && layer.turn().game_state() != turn::play && keys)
      broke(report, "the back key is taken while the play ends with no popup open");
    // A clear that was decided is in the progress file.
    if (ex_cPlaytype == play_type::stage && layer.popups().clear_recorded() >= 0) {
      const std::vector<int8_t> saved = read_progress();
      const int i = ex_nProbIdx;
      // The range test must come before saved[i] is read. Only 0..3 counts as a saved clear; a
      // negative byte means the clear did not reach the file.
      if (i < 0 || i >= static_cast<int>(saved.size()) || saved[i] < 0 || saved[i] > 3)
        broke(report, "the clear of stage index " + std::to_string(i) + " is not in the progress file");
      // The clear stays recorded over many inputs, so the index already counted is remembered and
      // counts once. It is forgotten when clear_recorded() goes below zero, so clearing the same
      // stage again counts again.
      if (pending_clear_ != i) {
        pending_clear_ = i;
        ++report.stages_cleared;
      }
    } else {
      pending_clear_.reset();
    }
    // The board invariants on a settled board.
    if (board_at_rest(layer)) {
      const std::string faults = check_board_invariants(layer);
      if (!faults.empty()) broke(report, "board: " + faults);
    }
  }

  std::mt19937_64 rng_;
  uint64_t seed_;
  int64_t restart_every_;
  std::string script_path_;
  // Declared before runner_, whose constructor takes both: members are initialised in order of
  // declaration.
  std::ostringstream sink_, err_text_;
  ScenarioRunner runner_;
  std::ostream& err_;
  std::ofstream script_;
  std::vector<std::string> lines_;
  int32_t gold_ = 0;
  int16_t items_[kItemCount] = {};
  std::optional<int> pending_clear_;
  int64_t opp_score_ = 0;
  int64_t reward_ = 0;  // gold of the reward the last input delivered
  std::set<std::string> seen_rules_;
};

}  // namespace

// Returns 0 for a run without broken rules, 1 for broken rules or a failed script line, and 2 for
// wrong arguments.
int run_monkey_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<int64_t> n, seed = 1, restart = 1000;
  std::string script;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given last, without a value, fails this test and falls through to the branches for
    // N, which reject it and lead to the usage text.
    if ((args[i] == "--seed" || args[i] == "--restart-every") && i + 1 < args.size()) {
      (args[i] == "--seed" ? seed : restart) = number(args[i + 1], 0, INT64_MAX / 2);
      if (!(args[i] == "--seed" ? seed : restart)) break;
      ++i;
    } else if (args[i] == "--script" && i + 1 < args.size()) {
      script = args[++i];
    } else if (!n) {
      n = number(args[i], 1, INT64_MAX / 2);
      if (!n) break;
    } else {
      // A second plain argument empties n, so the check after the loop prints the usage.
      n.reset();
      break;
    }
  }
  if (!n || !seed || !restart) {
    err << kUsage;
    return 2;
  }
  if (script.empty()) script = "monkey-" + std::to_string(*seed) + ".scn";
  Report report;
  Monkey monkey(static_cast<uint64_t>(*seed), *restart, script, err);
  if (!monkey.run(*n, report)) return 1;
  out << "monkey seed " << *seed << ": " << report.inputs << " inputs, " << report.frames << " frames, "
      << report.screens.size() << " screens visited, " << report.stages_cleared << " stages cleared, "
      << report.broken.size() << " broken rules\n";
  out << "screens:";
  for (const std::string& s : report.screens) out << ' ' << s;
  out << '\n';
  for (const std::string& b : report.broken) out << "broken: " << b << '\n';
  return report.broken.empty() ? 0 : 1;
}
