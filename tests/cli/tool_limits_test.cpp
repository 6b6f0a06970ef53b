// The limits the tools and the game keep to: design-table names are file
// names, the tuner takes only the packaged files, one cap on worker
// processes and none outlives its parent, one game (or script) per data
// folder, and the game's options that used to be dropped or refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/scenario_runner.h"
#include "cli/sim_command.h"
#include "cli/stage_commands.h"
#include "engine/folder_lock.h"
#include "platform/desktop/options.h"
#include "tool_process.h"

namespace {

namespace fs = std::filesystem;
using tool_process::ToolRun;

const std::string kCli = tool_process::program("TESS_CLI_UNDER_TEST", TESS_CLI_BIN);
const std::string kGame = tool_process::program("TESS_GAME_UNDER_TEST", TESS_GAME_BIN);

// Each test's own folder.
class Scratch : public tool_process::Scratch {
 public:
  Scratch() : tool_process::Scratch("tess-tool-limits") {}
};

struct Outcome {
  int status;
  std::string out, err;
};

Outcome stage_command(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run_stage_command(args, out, err);
  return {status, out.str(), err.str()};
}

const std::string kHeader = "file,goal,count,moves,obstacles,shape,colours,bias,characters,note\n";
const std::string kShapes = std::string(TESS_SOURCE_DIR) + "/assets/stages/shapes.def";

std::string row(const std::string& file) { return file + ",red,20,25,,open,5,0,-,a row\n"; }

// A name from the table is written in the output folder or refused with its
// line: never a path that leaves the folder.
TEST(DesignTable, FileNamesThatAreNoPlainNamesAreRefusedWithTheirLine) {
  Scratch scratch;
  const fs::path out = scratch.path() / "out";
  fs::create_directories(out);
  const std::string escaped = (scratch.path() / "escaped").string();
  for (const std::string& name : {std::string("../escaped"), escaped, std::string("sub/map0001"), std::string(".."),
                                  std::string(".hidden"), std::string("a\\b")}) {
    SCOPED_TRACE(name);
    const fs::path table = scratch.path() / "design.csv";
    std::ofstream(table) << kHeader << row("map0001") << row(name);
    const Outcome o = stage_command({"generate", table.string(), "--shapes", kShapes, "-d", out.string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("line 3: file '" + name + "' is not a plain file name"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(escaped + ".txt"));
    EXPECT_TRUE(fs::is_empty(out));
  }
}

TEST(DesignTable, TwoRowsOfOneFileAndAnOnlyThatMatchesNothingAreErrors) {
  Scratch scratch;
  const fs::path table = scratch.path() / "design.csv", out = scratch.path() / "out";
  fs::create_directories(out);
  std::ofstream(table) << kHeader << row("map0001") << row("map0002") << row("map0001");
  Outcome o = stage_command({"generate", table.string(), "--shapes", kShapes, "-d", out.string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("line 4: file map0001 is already on line 2"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::is_empty(out));

  std::ofstream(table) << kHeader << row("map0001");
  o = stage_command({"generate", table.string(), "--shapes", kShapes, "--only", "nosuch", "-d", out.string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("has no row named nosuch"), std::string::npos) << o.err;
  o = stage_command({"generate", table.string(), "--shapes", kShapes, "--only", "40-50", "-d", out.string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("has no row for the stages 40-50"), std::string::npos) << o.err;
  o = stage_command({"generate", table.string(), "--shapes", kShapes, "--only", "map0001", "-d", out.string()});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(out / "map0001.txt"));
}

// A file past the packaged ones would be tuned as stages no player reaches
// through it (map5001 as 5001, 6001 and 7001).
TEST(StageTuneLimits, OnlyThePackagedFilesAreTuned) {
  Scratch scratch;
  const fs::path past = scratch.path() / "map5001.txt";
  fs::copy_file(std::string(TESS_SOURCE_DIR) + "/assets/stages/map0001.txt", past);
  const std::string before = tool_process::slurp(past);
  const Outcome o = stage_command({"tune", past.string(), "--plays", "1", "--jobs", "1"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("not a mapNNNN.txt source of a packaged file (map0001..map1100)"), std::string::npos) << o.err;
  EXPECT_EQ(tool_process::slurp(past), before);
}

// One cap for every command that starts workers.
TEST(WorkerLimits, EveryCommandCapsItsWorkersAlike) {
  std::ostringstream out, err;
  EXPECT_EQ(run_sim_command({"1", "--plays", "1", "--jobs", "257"}, out, err), 2);
  EXPECT_EQ(stage_command({"tune", "--jobs", "257", "map0001.txt"}).status, 2);
  EXPECT_EQ(stage_command({"tune", "--jobs", "100000", "map0001.txt"}).status, 2);
  EXPECT_EQ(stage_command({"validate", "--jobs", "257"}).status, 2);
  EXPECT_EQ(stage_command({"validate", "--jobs", "1000000"}).status, 2);
}

std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end while it is read: its file then reads as nothing.
    std::string text(512, '\0');
    const int fd = ::open((entry.path() / "stat").c_str(), O_RDONLY);
    const ssize_t got = fd < 0 ? -1 : ::read(fd, text.data(), text.size());
    if (fd >= 0) ::close(fd);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) children.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return children;
}

// The test takes in the orphans (a child subreaper), kills the tool while
// its workers play, and sees every worker end at once, killed with it (not
// at their next report, by the broken pipe).
TEST(WorkerLimits, WorkersEndWithTheirParent) {
  // Killed workers cannot remove their save folders: they make them here.
  Scratch scratch;
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t tool = ::fork();
  if (tool == 0) {
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    ::execl(kCli.c_str(), kCli.c_str(), "sim", "1", "--plays", "100000", "--jobs", "3", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // However the test ends, the tool does not play on its 100 000 plays.
  struct KillOnExit {
    pid_t pid;
    ~KillOnExit() {
      if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
  } guard{tool};
  std::vector<pid_t> workers;
  for (int i = 0; i < 500 && workers.size() < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    workers = children_of(tool);
  }
  ASSERT_EQ(workers.size(), 3u);
  ::kill(tool, SIGKILL);
  ::waitpid(tool, nullptr, 0);
  std::set<pid_t> left(workers.begin(), workers.end());
  for (int i = 0; i < 500 && !left.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (auto it = left.begin(); it != left.end();) {
      int status = 0;
      if (::waitpid(*it, &status, WNOHANG) != *it) {
        ++it;
        continue;
      }
      // The parent's death signal ends it, or, when it was just writing its
      // results, the broken pipe to the dead parent does first.
      EXPECT_TRUE(WIFSIGNALED(status) && (WTERMSIG(status) == SIGKILL || WTERMSIG(status) == SIGPIPE))
          << "a worker ended with status " << status;
      it = left.erase(it);
    }
  }
  EXPECT_TRUE(left.empty()) << left.size() << " workers outlived their parent";
  for (pid_t pid : left) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// The lock is the system's: a second holder is refused while the first
// lives, in this process or another, and the folder is free again the moment
// the holder dies, however it dies.
TEST(DataFolderLock, OneHolderAtATimeAndFreeWhenItDies) {
  Scratch scratch;
  std::string why;
  bool in_use = false;
  auto first = engine::FolderLock::acquire(scratch.path().string(), &why, &in_use);
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(engine::FolderLock::acquire(scratch.path().string(), &why, &in_use));
  EXPECT_TRUE(in_use);
  EXPECT_NE(why.find("in use by another game (process " + std::to_string(::getpid()) + ")"), std::string::npos) << why;
  first.reset();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    auto lock = engine::FolderLock::acquire(scratch.path().string(), nullptr);
    [[maybe_unused]] const ssize_t n = ::write(ready[1], lock ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  EXPECT_FALSE(engine::FolderLock::acquire(scratch.path().string(), &why, &in_use));
  EXPECT_TRUE(in_use);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(engine::FolderLock::acquire(scratch.path().string(), &why, &in_use)) << why;
  ::close(ready[0]);
  ::close(ready[1]);
}

// The probe's two games on one folder: the second one says so and ends
// before it writes anything, so the first one's progress stays; a script on
// that folder stops the same way.
TEST(DataFolderLock, ASecondGameOnTheFolderSaysSoAndEnds) {
  Scratch scratch;
  const fs::path data = scratch.path() / "data";
  std::vector<ToolRun> first_run = {{{kGame, "--headless", "--frames", "2", "--data", data.string()}}};
  tool_process::run_all(first_run, scratch.path(), 30);
  ASSERT_EQ(first_run[0].status, 0) << first_run[0].err;
  const std::string progress = tool_process::slurp(data / "vantorProb.dat");
  const std::string info = tool_process::slurp(data / "vantorInfo.dat");
  ASSERT_EQ(progress.size(), 5000u);

  std::string why;
  auto game = engine::FolderLock::acquire(data.string(), &why);  // the first game, still running
  ASSERT_TRUE(game) << why;
  const fs::path script = scratch.path() / "s.scn";
  std::ofstream(script) << "progress 3\nstart\n";
  std::vector<ToolRun> runs = {
      {{kGame, "--headless", "--frames", "2", "--data", data.string()}},
      {{kGame, "--headless", "--scenario", script.string(), "--data", data.string()}},
      {{kCli, "scenario", script.string()}},
  };
  std::ofstream(scratch.path() / "t.scn") << "data " << data.string() << "\nprogress 3\nstart\n";
  runs[2].argv.back() = (scratch.path() / "t.scn").string();
  tool_process::run_all(runs, scratch.path(), 30);
  for (const ToolRun& run : runs) {
    SCOPED_TRACE(tool_process::describe(run));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("the data folder " + data.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("is in use by another game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << run.err;
  }
  EXPECT_EQ(tool_process::slurp(data / "vantorProb.dat"), progress);
  EXPECT_EQ(tool_process::slurp(data / "vantorInfo.dat"), info);
}

// FIFOs under the names of the save files, the settings and the host's own
// file: the game starts and ends as on a fresh folder it cannot write,
// instead of waiting for ever on the first of them.
TEST(DataFolderLock, FifosInTheDataFolderHoldNothingUp) {
  Scratch scratch;
  const fs::path data = scratch.path() / "data";
  fs::create_directories(data);
  for (const char* name : {"vantorInfo.dat", "vantorProb.dat", "vantorTime.dat", "vantorItem.dat", "vantoruuid.dat",
                           "settings.json", "desktop_service.dat"})
    ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0) << name;
  std::vector<ToolRun> runs = {{{kGame, "--headless", "--frames", "30", "--data", data.string()}}};
  tool_process::run_all(runs, scratch.path(), 20);
  EXPECT_FALSE(runs[0].timed_out);
  EXPECT_EQ(runs[0].status, 0) << runs[0].err;
}

// --data names the folder a scenario in the game plays on, as it does for a normal start.
TEST(GameOptions, DataAppliesUnderAScenario) {
  Scratch scratch;
  const fs::path data = scratch.path() / "data", script = scratch.path() / "s.scn";
  std::ofstream(script) << "gold 777\nprogress 3\nstart\n";
  std::vector<ToolRun> runs = {{{kGame, "--headless", "--scenario", script.string(), "--data", data.string()}}};
  tool_process::run_all(runs, scratch.path(), 30);
  ASSERT_EQ(runs[0].status, 0) << runs[0].err;
  EXPECT_EQ(tool_process::slurp(data / "vantorProb.dat").size(), 5000u);
  EXPECT_EQ(tool_process::slurp(data / "vantorItem.dat").size(), 18u);
}

TEST(GameOptions, ClockBeyondItsRangeIsRefusedAndBracketedAddressesJoin) {
  std::string error;
  for (const char* clock : {"9223372036854775807", "253402300800", "-1"}) {
    EXPECT_FALSE(parse_game_options({"--clock", clock}, error)) << clock;
    EXPECT_NE(error.find("bad value for --clock"), std::string::npos) << error;
  }
  auto options = parse_game_options({"--clock", "253402300799"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(*options->clock, 253402300799);

  // Versus joins a NATS server by its address; an IPv6 one is bracketed as in any URL.
  options = parse_game_options({"--versus-join", "nats://t0ken@[::1]:7460"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->versus_join, "nats://t0ken@[::1]:7460");
  options = parse_game_options({"--versus-server", "tls://[::1]:7461"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->versus_server, "tls://[::1]:7461");
  for (const char* bad : {"[::1]:7460", "::1:7461", "http://[::1]:7460"})
    EXPECT_FALSE(parse_game_options({"--versus-join", bad}, error)) << bad;
}

}  // namespace
