// The tools and the game run as a player or a designer runs them: as their own
// processes, each with a time limit, several at once.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tool_process {

// A folder of its own for one test, removed with everything in it at the end.
class Scratch {
 public:
  explicit Scratch(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ToolRun {
  std::vector<std::string> argv;
  std::string out, err;
  int status = -1;  // the exit code, or -1 when it had to be killed or died of a signal
  bool timed_out = false;
  double seconds = 0;
};

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs every command at once (at most `parallel` at a time), each killed
// after `limit` seconds; stdin is /dev/null.
inline void run_all(std::vector<ToolRun>& runs, const std::filesystem::path& scratch, double limit, int parallel = 6) {
  struct Live {
    pid_t pid;
    size_t index;
    std::chrono::steady_clock::time_point start;
  };
  std::vector<Live> live;
  size_t next = 0;
  auto out_path = [&](size_t i) { return scratch / ("run" + std::to_string(i) + ".out"); };
  auto err_path = [&](size_t i) { return scratch / ("run" + std::to_string(i) + ".err"); };
  while (next < runs.size() || !live.empty()) {
    while (next < runs.size() && static_cast<int>(live.size()) < parallel) {
      const size_t i = next++;
      const std::string out = out_path(i).string(), err = err_path(i).string();
      const pid_t pid = ::fork();
      if (pid == 0) {
        const int in_fd = ::open("/dev/null", O_RDONLY);
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in_fd, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        std::vector<char*> args;
        for (std::string& a : runs[i].argv) args.push_back(a.data());
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
      }
      live.push_back({pid, i, std::chrono::steady_clock::now()});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (size_t k = 0; k < live.size();) {
      ToolRun& run = runs[live[k].index];
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - live[k].start).count();
      int status = 0;
      pid_t done = ::waitpid(live[k].pid, &status, WNOHANG);
      if (done == 0 && elapsed > limit) {
        ::kill(live[k].pid, SIGKILL);
        ::waitpid(live[k].pid, &status, 0);
        run.timed_out = true;
        done = live[k].pid;
      }
      if (done == 0) {
        ++k;
        continue;
      }
      run.seconds = elapsed;
      run.status = !run.timed_out && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.out = slurp(out_path(live[k].index));
      run.err = slurp(err_path(live[k].index));
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
}

// The programs under test: this build's, or another build's named by
// TESS_CLI_UNDER_TEST and TESS_GAME_UNDER_TEST (to see the tests fail on an
// older build).
inline std::string program(const char* variable, const char* built) {
  const char* other = std::getenv(variable);
  return other && *other ? other : built;
}

inline std::string describe(const ToolRun& run) {
  std::string s;
  for (const std::string& a : run.argv) s += a + " ";
  return s;
}

}  // namespace tool_process
