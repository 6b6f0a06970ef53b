/*
 * Plays a numbered series of boards with the automatic player and checks the board after settled
 * turns. Each play number fixes its board and clock, unless the options pin one stage, so a
 * reported play can be repeated. Two callbacks do the watching while auto_run_stage runs: one
 * checks the invariants after a turn, the other keeps a description of the last frame in play for
 * the stuck report. The counters gathered over the loop give the summary and the exit status.
 */
#include "cli/soak_command.h"

#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <optional>

#include "autoplay/auto_run.h"
#include "board/game_layer.h"
#include "board/hint_shuffle.h"
#include "board/invariants.h"
#include "board/turn.h"
#include "cli/asset_paths.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "state/codes.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tessolvane-cli soak PLAYS [--first K] [--max-frames M] [--stage S [--clock C]]\n"
    "  plays number K .. K+PLAYS-1 (default K 0): every 10th play is the challenge board, the others play\n"
    "  stage (2063 j) % 5000 + 1 for the j-th of them, so any run is spread over the whole set and 5000\n"
    "  stage plays meet every stage once; each play from its own clock; a play longer than M frames (default 36000), "
    "or a minute without a tap,\n"
    "  counts as stuck. Exit status 1 on a fault of the board check or a board never built.\n"
    "  --stage: every play is stage S (1..5000) instead; --clock: the first play's clock (the next add 7919),\n"
    "  to replay one play that a simulation reported.\n";

// A step co-prime with the 5000 stages: consecutive stage plays land far apart
// and 5000 of them meet every stage once.
constexpr int kStageStep = 2063, kStages = 5000;

// The whole text has to be a number: "12x", an empty text or a value out of range gives nothing.
std::optional<int64_t> number(const std::string& text, int64_t lowest, int64_t highest) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lowest || value > highest) return std::nullopt;
  return value;
}

// Play k: which board, from which clock.
AutoRunOptions play_number(int64_t k, int64_t max_frames) {
  AutoRunOptions play;
  // Plays 9, 19, 29 and so on are the challenge board.
  play.play_type = k % 10 == 9 ? play_type::challenge : play_type::stage;
  // For k = 12 this is 12 - 1 = 11, as only play 9 was a challenge. The next line then gives 11 *
  // 2063 % 5000 = 2693, which is stage 2694.
  const int64_t stage_play = k - k / 10;  // the plays before k that were not the challenge
  play.stage_index = static_cast<int16_t>(stage_play * kStageStep % kStages);
  play.clock_seconds = 1000000 + 7919 * k;
  play.max_frames = max_frames;
  return play;
}

}  // namespace

int run_soak_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A default is overwritten with nothing when its option does not parse, which the check after
  // the loop catches. For stage and clock, nothing also means not given, so they need bad_option.
  std::optional<int64_t> plays, first = 0, max_frames = 36000, stage, clock;
  bool bad_option = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--stage" || args[i] == "--clock") && i + 1 < args.size()) {
      auto& value = args[i] == "--stage" ? stage : clock;
      value = args[i] == "--stage" ? number(args[i + 1], 1, 5000)
                                   : number(args[i + 1], engine::clock::kEarliestSecond, engine::clock::kLatestSecond);
      bad_option |= !value;
      ++i;
    } else if ((args[i] == "--first" || args[i] == "--max-frames") && i + 1 < args.size()) {
      (args[i] == "--first" ? first : max_frames) = number(args[i + 1], args[i] == "--first" ? 0 : 1, INT32_MAX);
      ++i;
    } else if (!plays) {
      // An option without its value ends up here or in the branch below, and both lead to the
      // usage text.
      plays = number(args[i], 1, INT32_MAX);
      if (!plays) break;
    } else {
      // A second bare argument clears the count so that the check below refuses the command.
      plays.reset();
      break;
    }
  }
  if (!plays || !first || !max_frames || bad_option || (clock && !stage)) {
    err << kUsage;
    return 2;
  }
  // An asset root already set is used only if it holds a manifest; otherwise the folder is
  // searched for.
  std::string assets = engine::FileUtils::instance().assets_root();
  if (assets.empty() || !fs::exists(fs::path(assets) / "manifest.txt")) assets = find_assets_dir();
  std::string writable = (fs::temp_directory_path() / "tess-soak-XXXXXX").string();
  // mkdtemp comes first because it fills in the folder name that auto_run_prepare is given.
  if (!::mkdtemp(writable.data()) || !auto_run_prepare(assets, writable + "/")) {
    err << "soak: no generated assets in " << assets << " or no temporary folder\n";
    return 1;
  }

  int64_t played = 0, turns = 0, faults = 0, stuck = 0, unbuilt = 0, won = 0;
  for (int64_t k = *first; k < *first + *plays; ++k) {
    AutoRunOptions play = play_number(k, *max_frames);
    // A pinned stage replaces the board chosen by number, challenge plays included. With a clock C
    // the third play starts at C + 15838, whatever --first is.
    if (stage) {
      play.play_type = play_type::stage;
      play.stage_index = static_cast<int16_t>(*stage - 1);
      if (clock) play.clock_seconds = *clock + 7919 * (k - *first);
    }
    // Put together before the play so that every report names the play number, board and clock
    // needed to repeat it.
    const std::string which =
        "play " + std::to_string(k) + " (" +
        (play.play_type == play_type::challenge ? std::string("challenge")
                                                : "stage " + std::to_string(play.stage_index + 1)) +
        ", clock " + std::to_string(play.clock_seconds) + ")";
    play.on_turn = [&](GameLayer& layer, const AutoTurn& turn) {
      // A turn that did not settle is not checked; the invariants are applied to a settled board.
      if (!turn.settled) return;
      const std::string found = check_board_invariants(layer);
      if (found.empty()) return;
      ++faults;
      out << "fault: " << which << " turn " << turn.turn << ": " << found << '\n';
    };
    std::string last_frame;  // how the board stood when a stuck play was given up
    // Overwritten on every frame in the play state and left alone in other states, so after the
    // run it describes the last moment of play. It stays empty if that state was never reached.
    play.on_frame = [&](GameLayer& layer) {
      if (layer.turn().game_state() != turn::play) return;
      int jewels = 0, specials = 0;
      for (int x = 0; x < kCols; ++x)
        for (int y = kFirstRow; y <= kLastRow; ++y)
          if (const GridObjSprite* o = layer.board().obj_grid()[x][y]) {
            jewels += kind::is_jewel(o->kind);
            specials += kind::is_special(o->kind);
          }
      last_frame = std::to_string(jewels) + " jewels, " + std::to_string(specials) + " specials, " + "state " +
                   std::to_string(layer.turn().game_state()) +
                   (layer.board().objects_moving() ? ", objects moving" : "") +
                   (layer.specials().missiles_flying() ? ", missiles flying" : "") +
                   (layer.board().piece_held() ? ", a piece held" : "") +
                   (layer.board().refill_pending() ? ", a refill pending" : "") +
                   (layer.specials().marble_busy() ? ", a marble busy" : "") + ", " +
                   std::to_string(layer.board().group_list().size()) + " groups, shuffle " +
                   std::to_string(layer.hint_shuffle().shuffle_state()) + ", moves " +
                   std::to_string(layer.score_goals().moves_left());
    };
    const AutoRunResult result = auto_run_stage(play);
    ++played;
    turns += result.turns;
    // Tested before stuck, so a board that was never built is counted once, as unbuilt.
    if (!result.built) {
      ++unbuilt;
      out << "unbuilt: " << which << '\n';
    } else if (result.stuck) {
      ++stuck;
      out << "stuck: " << which << (result.frame_limit ? " at the frame limit" : " without a tap") << " after "
          << result.turns << " turns; last in play: " << last_frame << '\n';
    }
    won += result.won;
  }
  // The error code form does not throw, so a folder that cannot be removed does not change the
  // result.
  std::error_code ec;
  fs::remove_all(writable, ec);
  out << "soak: " << played << " stages played, " << won << " won, " << turns << " turns, " << faults << " faults, "
      << stuck << " stuck, " << unbuilt << " unbuilt\n";
  // A stuck play is reported with how the board stood, but the board itself
  // held together: only faults and boards that were never built fail the run.
  return faults == 0 && unbuilt == 0 ? 0 : 1;
}
