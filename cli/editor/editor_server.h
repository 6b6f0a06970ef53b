// `tessolvane-cli stage edit`: a local web page for painting a stage with
// the game's own pictures, served on 127.0.0.1 only. The address carries a
// random token; a request without it, or one whose Host header does not name
// this loopback address and port (a page of another site that rebinds its
// name to 127.0.0.1), is refused before anything else is looked at.
#pragma once

#include <memory>
#include <string>

namespace stage_editor {

struct EditorOptions {
  std::string folder;     // where the editor was started: names the page sends are files of it
  std::string given;      // the stage file of the command line, empty when none
  std::string assets;     // the generated assets (sheets, the page itself)
  std::string cli_path;   // this program, run again for the simulator, the tuner and pictures
  std::string game_path;  // the game binary the page's play buttons start
  int port = 0;           // 0: any free port
  std::string token;      // empty: a random one
};

class EditorServer {
 public:
  explicit EditorServer(EditorOptions options);
  ~EditorServer();
  EditorServer(const EditorServer&) = delete;
  EditorServer& operator=(const EditorServer&) = delete;

  // Binds and starts serving on a thread of its own; false with the reason.
  bool start(std::string* error);
  // Stops serving and every child the page started; waits for them.
  void stop();
  // Blocks until stop() is called from another thread.
  void wait();

  int port() const;
  const std::string& token() const;
  std::string address() const;  // http://127.0.0.1:PORT/?t=TOKEN

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A token of 48 hexadecimal digits from the system's random source.
std::string random_token();
// Equal texts, compared without an early exit on the first difference.
bool same_token(const std::string& given, const std::string& expected);

}  // namespace stage_editor
