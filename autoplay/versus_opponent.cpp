/*
 * Runs a computer opponent as a child process and feeds its scores to the match as messages from
 * another player. start() spawns the program with its output on a pipe; run_versus_bot is the
 * child's side, playing by itself and writing its score as a line on each turn. A reader thread
 * queues those lines, and tick() hands over at most one per pause. Both threads share the queue
 * and the end-of-child flag under lock_. stop() ends the child and the reader, and start() calls
 * it first.
 */
#include "autoplay/versus_opponent.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "autoplay/auto_run.h"
#include "board/game_layer.h"
#include "effects/score_goals.h"
#include "state/globals.h"
#include "state/host_native.h"

extern char** environ;

namespace {

constexpr float kLeastPause = 1.5f, kPauseSpread = 1.5f;
constexpr int32_t kScoreLimit = 99999;  // five digits
constexpr int kPatience = 10;           // seconds

// One line of digits from the child; anything else is not a score.
bool parse_score(const std::string& line, int32_t& score) {
  // At most five digits, so the sum below cannot overflow.
  if (line.empty() || line.size() > 5) return false;
  int32_t v = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  score = std::min(v, kScoreLimit);
  return true;
}

}  // namespace

const std::vector<std::string>& computer_opponent_countries() {
  static const std::vector<std::string> countries = {"AR", "AT", "BE", "BR", "CA", "CH", "CN", "DE", "ES", "FR",
                                                     "GB", "ID", "IN", "IT", "JP", "KR", "MX", "NL", "PL", "PT",
                                                     "RU", "SE", "TH", "TR", "TW", "UA", "US", "VN"};
  return countries;
}

std::string computer_opponent_flag(int64_t seed, const std::string& own) {
  const auto& countries = computer_opponent_countries();
  const auto n = static_cast<int64_t>(countries.size());
  // The second modulo makes negative seeds valid: with 28 countries, seed -3 gives -3, then 25,
  // which is UA. If that is the player's own flag the next entry is used, and the last wraps to
  // the first.
  size_t pick = static_cast<size_t>(((seed % n) + n) % n);
  if (countries[pick] == own) pick = (pick + 1) % countries.size();
  return countries[pick];
}

ComputerOpponent::~ComputerOpponent() { stop(); }

bool ComputerOpponent::start(const std::string& program, const std::string& assets_root, int64_t seed,
                             int8_t versus_index) {
  // Assigning to reader_ while an earlier thread is still joinable would terminate the process, so
  // the old match is wound up first.
  stop();
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fd[0]);
  const std::string seed_text = std::to_string(seed), index_text = std::to_string(versus_index);
  const char* argv[] = {program.c_str(),    "--versus-bot",      seed_text.c_str(),
                        index_text.c_str(), assets_root.c_str(), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or the reader would not see the end of the pipe after
  // the child exits.
  close(pipe_fd[1]);
  if (failed != 0) {
    close(pipe_fd[0]);
    return false;
  }
  child_ = pid;
  child_done_ = false;
  scores_.clear();
  last_score_ = 0;
  draw_ = static_cast<uint32_t>(seed) | 1;
  wait_ = next_pause();
  // The state above is set without the lock, which works only because the reader does not run yet.
  reader_ = std::thread([this, fd = pipe_fd[0]] { read_scores(fd); });
  const std::string own(ex_szPlayer1Flag, strnlen(ex_szPlayer1Flag, sizeof ex_szPlayer1Flag));
  setMultiPlayOppInfo(computer_opponent_flag(seed, own).c_str(), versus_index);
  setMultiPlaySelectId(versus_index);
  return true;
}

void ComputerOpponent::read_scores(int fd) {
  std::string line;
  char buffer[256];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        // The cap keeps a line without an end from growing; past five characters parse_score
        // refuses it anyway.
        if (line.size() < 16) line += buffer[i];
        continue;
      }
      int32_t score = 0;
      if (parse_score(line, score)) {
        std::lock_guard<std::mutex> hold(lock_);
        scores_.push_back(score);
        scored_.notify_all();
      }
      line.clear();
    }
  }
  close(fd);
  std::lock_guard<std::mutex> hold(lock_);
  child_done_ = true;
  scored_.notify_all();
}

float ComputerOpponent::next_pause() {
  draw_ = draw_ * 1103515245u + 12345u;  // the seeded draw of the next tap's pause
  // The draw gives 0 to 1000, hence pauses of 1.5 to 3 seconds; 500 gives 2.25.
  return kLeastPause + kPauseSpread * static_cast<float>((draw_ >> 16) % 1001) / 1000.0f;
}

void ComputerOpponent::tick(float dt) {
  if (child_ <= 0) return;
  wait_ -= dt;
  if (wait_ > 0) return;
  wait_ = next_pause();
  int32_t score = -1;
  {
    std::unique_lock<std::mutex> hold(lock_);
    // With patient_ set the caller blocks here until a score, the child's end or ten seconds.
    // Otherwise an empty queue ends this attempt, and the next look comes after another pause.
    if (patient_)
      scored_.wait_for(hold, std::chrono::seconds(kPatience), [this] { return !scores_.empty() || child_done_; });
    if (!scores_.empty()) {
      score = scores_.front();
      scores_.pop_front();
    }
  }
  if (score < 0) return;
  last_score_ = score;
  char message[16];
  // The length passed below is fixed at six, so the score is padded: 1234 becomes m01234.
  std::snprintf(message, sizeof message, "m%05d", static_cast<int>(score));
  setMultiPlayMessage(message, 6);
}

void ComputerOpponent::leave() {
  if (child_ <= 0) return;
  stop();
  const char message[1] = {'o'};
  setMultiPlayMessage(message, 1);
}

// The save folder a child plays in; the child removes it when it ends by itself, the parent when it
// stops the child.
static std::filesystem::path bot_folder(pid_t pid) {
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec) / ("tessolvane-bot-" + std::to_string(pid));
}

void ComputerOpponent::stop() {
  // The order matters: the child must be gone before its folder is removed, or it could write
  // there again. Its end also closes the pipe, which ends the read that join waits for.
  if (child_ > 0) {
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(bot_folder(child_), ec);
    child_ = -1;
  }
  if (reader_.joinable()) reader_.join();
  std::lock_guard<std::mutex> hold(lock_);
  scores_.clear();
}

int run_versus_bot(const std::string& assets_root, int64_t seed, int8_t versus_index, int out_fd) {
  std::error_code ec;
  const auto dir = bot_folder(getpid());
  std::filesystem::create_directories(dir, ec);
  if (!auto_run_prepare(assets_root, dir.string())) return 2;
  AutoRunOptions play;
  play.play_type = play_type::versus;
  play.versus_index = versus_index;
  play.clock_seconds = seed;
  play.max_frames = 60 * 60 * 20;
  play.on_turn = [out_fd](GameLayer& layer, const AutoTurn&) {
    char line[16];
    // The limit keeps the line within the five digits parse_score accepts.
    const int n =
        std::snprintf(line, sizeof line, "%d\n", static_cast<int>(std::min(layer.score_goals().score(), kScoreLimit)));
    if (write(out_fd, line, static_cast<size_t>(n)) < 0) std::_Exit(0);  // the game has gone
  };
  const AutoRunResult result = auto_run_stage(play);
  std::filesystem::remove_all(dir, ec);
  return result.built ? 0 : 2;
}
