// The stage editor's server through real HTTP on the loopback address: the
// token and the Host header are checked before anything else, and the page
// can open and save only inside the folder the editor was started in.
#include "cli/editor/editor_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/editor/editor_paths.h"
#include "cli/stage_file.h"
#include "engine/file_utils.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Runs the server in the test's own process over a temporary tree: the stage folder, a sibling
// folder it must not reach, and a link leading from the first to the second.
class EditorServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tess-editor-api-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so root_ can be taken from pattern only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "stages";
    fs::create_directories(folder_);
    fs::create_directories(root_ / "elsewhere");
    std::ofstream(root_ / "elsewhere" / "secret.txt") << "not a stage of the folder\n";
    // The link's own name would pass as a stage name, so a check of the name alone would let it
    // through; where it leads has to be looked at too.
    fs::create_symlink(root_ / "elsewhere" / "secret.txt", folder_ / "link.txt");

    engine::FileUtils::instance().set_assets_root(std::string(TESS_ASSET_DIR) + "/");
    stage_editor::EditorOptions options;
    options.folder = folder_.string();
    options.given = "../given.dat";  // named on the command line: allowed although outside
    options.assets = TESS_ASSET_DIR;
    // A fixed token lets the tests build near misses from it: 47 of its characters plus a 'b'
    // differ in the last place only.
    options.token = std::string(48, 'a');
    server_ = std::make_unique<stage_editor::EditorServer>(options);
    std::string error;
    ASSERT_TRUE(server_->start(&error)) << error;
    // The port is asked for after the start has succeeded, since the client needs the one the
    // server listens on.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  }

  void TearDown() override {
    // The client closes its connection before the server goes, and the folder is removed last,
    // when no request can still be using it. The error code keeps a failed removal from throwing.
    client_.reset();
    server_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  httplib::Headers with_token() const { return {{"X-Editor-Token", server_->token()}}; }

  // The result is false when no response came at all, so callers assert on it before they read the
  // status.
  httplib::Result post(const std::string& path, const json& body) {
    return client_->Post(path.c_str(), with_token(), body.dump(), "application/json");
  }

  // The stage a new session starts with, as a JSON array of 300 byte values. The tests use it as a
  // valid board to save, check or change.
  json new_stage_bytes() {
    auto res = client_->Get("/api/session", with_token());
    EXPECT_TRUE(res);
    return json::parse(res->body)["bytes"];
  }

  fs::path root_, folder_;
  std::unique_ptr<stage_editor::EditorServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(EditorServerTest, RefusesEveryRequestWithoutTheTokenOrWithAnotherHost) {
  const std::string token = server_->token();
  struct Case {
    const char* what;
    std::string path;
    httplib::Headers headers;
    int status;
  };
  const std::string host = "127.0.0.1:" + std::to_string(server_->port());
  // The last two rows show the order of the checks: an unknown page is 404 with the token but 403
  // without it, so a caller without the token can't find out which pages exist.
  const std::vector<Case> cases = {
      {"no token", "/", {}, 403},
      {"no token on the API", "/api/session", {}, 403},
      {"a token one digit off", "/?t=" + token.substr(0, 47) + "b", {}, 403},
      {"a shorter token", "/?t=" + token.substr(0, 47), {}, 403},
      {"the token with more after it", "/?t=" + token + "a", {}, 403},
      {"the token in the address", "/?t=" + token, {}, 200},
      {"the token in the header", "/api/frames", {{"X-Editor-Token", token}}, 200},
      {"another site's name rebound to this address", "/?t=" + token, {{"Host", "attacker.example"}}, 403},
      {"another port", "/?t=" + token, {{"Host", "127.0.0.1:1"}}, 403},
      {"localhost and the port", "/?t=" + token, {{"Host", "localhost:" + std::to_string(server_->port())}}, 200},
      {"no such page, with the token", "/nothing?t=" + token, {}, 404},
      {"no such page, without it", "/nothing", {}, 403},
  };
  for (const Case& c : cases) {
    // The client fills in its own address and port as Host when the row gives none, so rows
    // without that header test the token alone.
    auto res = client_->Get(c.path.c_str(), c.headers);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what;
  }
  // A refused request learns nothing of the page.
  auto refused = client_->Get("/");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->body.find("editor.js"), std::string::npos);
  auto page = client_->Get(("/?t=" + token).c_str());
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("editor.js?t=" + token), std::string::npos) << "the page's own files carry the token";
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
}

TEST_F(EditorServerTest, OpensAndSavesOnlyInsideItsFolder) {
  // The same valid stage goes out under each name, so the name alone decides between 200 and 403.
  const json bytes = new_stage_bytes();
  struct Case {
    std::string name;
    bool allowed;
  };
  // "../escape.txt" and "../given.dat" have the same shape; the second passes because it is the
  // file named in the options. The last name is built with its length, 10, because a plain literal
  // would end at the zero byte and arrive as "bo".
  const std::vector<Case> cases = {
      {"board.txt", true},
      {"map0012.dat", true},
      {"../escape.txt", false},
      {"sub/board.txt", false},
      {"/tmp/board.txt", false},
      {".hidden.txt", false},
      {"board.png", false},
      {"board", false},
      {"link.txt", false},  // a link in the folder to a file outside it
      {"../given.dat", true},
      {"..", false},
      {std::string("bo\0ard.txt", 10), false},
  };
  for (const Case& c : cases) {
    // Saving comes before opening because the allowed files don't exist yet; the open that follows
    // finds what this save wrote.
    auto saved = post("/api/save", {{"name", c.name}, {"bytes", bytes}});
    ASSERT_TRUE(saved) << c.name;
    EXPECT_EQ(saved->status, c.allowed ? 200 : 403) << c.name << ": " << saved->body;
    auto opened = post("/api/open", {{"name", c.name}});
    ASSERT_TRUE(opened) << c.name;
    EXPECT_EQ(opened->status, c.allowed ? 200 : 403) << c.name << ": " << opened->body;
  }
  // The status is only what the server says, so the disk is looked at as well: a refused save must
  // leave nothing behind.
  EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
  std::ifstream secret(root_ / "elsewhere" / "secret.txt");
  std::string kept((std::istreambuf_iterator<char>(secret)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "not a stage of the folder\n") << "a link's target outside the folder stays as it was";
  // The text and the binary hold the same stage; the command line's file is written where it was named.
  const stage::Loaded text = stage::load((folder_ / "board.txt").string());
  const stage::Loaded binary = stage::load((folder_ / "map0012.dat").string());
  ASSERT_EQ(text.status, stage::Loaded::Status::ok);
  ASSERT_EQ(binary.status, stage::Loaded::Status::ok);
  EXPECT_EQ(text.bytes, binary.bytes);
  // The .dat file is the 300 stage bytes and nothing more, while the .txt file has to be parsed to
  // give the same bytes.
  EXPECT_EQ(fs::file_size(folder_ / "map0012.dat"), 300u);
  // The given name is taken relative to the stage folder, so "../given.dat" lands directly in
  // root_.
  EXPECT_TRUE(fs::exists(root_ / "given.dat"));
}

TEST_F(EditorServerTest, ChecksTheBoardCellByCell) {
  json bytes = new_stage_bytes();
  ASSERT_EQ(bytes.size(), 300u);
  auto clean = post("/api/check", {{"bytes", bytes}});
  ASSERT_TRUE(clean);
  // An untouched new stage gives no findings, which means the one found below comes from the two
  // changed cells.
  EXPECT_EQ(json::parse(clean->body)["findings"], json::array());
  // Column 3 sends what leaves its bottom into its own top: a loop, reported under the column.
  bytes[0 + 3] = 'G';
  // Two cells change but one finding is expected: the loop is reported once, at the top of its
  // column, and not once for each end.
  bytes[90 + 3] = 'G';
  auto looped = post("/api/check", {{"bytes", bytes}});
  ASSERT_TRUE(looped);
  const json findings = json::parse(looped->body)["findings"];
  ASSERT_EQ(findings.size(), 1u) << findings.dump();
  EXPECT_EQ(findings[0]["x"], 3);
  EXPECT_EQ(findings[0]["y"], 0);
  EXPECT_NE(findings[0]["message"].get<std::string>().find("links to itself"), std::string::npos);
  // Bytes that are no stage are refused, not guessed at.
  for (const json& bad : {json::array(), json(std::vector<int>(300, 256)), json("text")}) {
    // The three bodies fail for different reasons: an array of the wrong length, 300 numbers that
    // are each one above the largest byte, 255, and a value that is no array.
    auto res = post("/api/check", {{"bytes", bad}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << bad.dump().substr(0, 40);
  }
  // This goes through the client directly because post() serialises a json value and so can't send
  // broken text.
  auto not_json = client_->Post("/api/check", with_token(), "{", "application/json");
  ASSERT_TRUE(not_json);
  EXPECT_EQ(not_json->status, 400);
}

// Stand-ins for the game and the tools: each records how it was started.
void write_script(const fs::path& path, const std::string& body) {
  // The temporary stream closes at the end of this statement, so the script is complete and no
  // longer open for writing when it is made executable and started.
  std::ofstream(path) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

// Signal 0 delivers nothing and only asks whether the process exists. A child that has ended still
// counts until its parent has waited for it, so false means it is both ended and collected.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// The script may not have created the file yet, or not have written to it, so this tries 200
// times, 20 ms apart, for about 4 s. It returns 0 when no pid turns up, which callers assert
// against.
pid_t read_pid(const fs::path& path) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(path);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

class EditorChildrenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A space and a ';' in every path: a command line given to a shell would come apart.
    std::string pattern = (fs::temp_directory_path() / "tess-editor children;x-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Both scripts below finish with exec, which puts sleep in the shell's own process. The pid
    // they wrote before that therefore still names the process the server started and has to stop.
    root_ = pattern;
    // The game: its arguments one a line, its pid, then it stays open as a window does.
    write_script(root_ / "game", "for a in \"$@\"; do echo \"$a\"; done > \"" + (root_ / "game.args").string() +
                                     "\"\necho $$ > \"" + (root_ / "game.pid").string() + "\"\nexec sleep 60\n");
    // The tools: a simulator that has played 3 of 40 and then takes its time.
    write_script(root_ / "cli",
                 "echo $$ > \"" + (root_ / "cli.pid").string() + "\"\necho 'progress 3/40' >&2\nexec sleep 60\n");
    engine::FileUtils::instance().set_assets_root(std::string(TESS_ASSET_DIR) + "/");
    stage_editor::EditorOptions options;
    options.folder = root_.string();
    options.assets = TESS_ASSET_DIR;
    options.cli_path = (root_ / "cli").string();
    options.game_path = (root_ / "game").string();
    server_ = std::make_unique<stage_editor::EditorServer>(options);
    std::string error;
    ASSERT_TRUE(server_->start(&error)) << error;
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    // The options set no token here, so the one the server uses is asked for after it has started.
    headers_ = {{"X-Editor-Token", server_->token()}};
    auto session = client_->Get("/api/session", headers_);
    ASSERT_TRUE(session);
    bytes_ = json::parse(session->body)["bytes"];
  }

  void TearDown() override {
    client_.reset();
    server_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Parsing runs with exceptions off, so a body that isn't JSON gives a discarded value and a lost
  // connection gives null. Either one fails the caller's comparison instead of ending the test
  // with a throw.
  json post(const std::string& path, const json& body) {
    auto res = client_->Post(path.c_str(), headers_, body.dump(), "application/json");
    EXPECT_TRUE(res);
    return res ? json::parse(res->body, nullptr, false) : json();
  }

  fs::path root_;
  std::unique_ptr<stage_editor::EditorServer> server_;
  std::unique_ptr<httplib::Client> client_;
  httplib::Headers headers_;
  json bytes_;
};

TEST_F(EditorChildrenTest, PlayStartsTheGameOnTheStageAndStopsItWithTheEditor) {
  EXPECT_EQ(post("/api/play", {{"bytes", bytes_}, {"auto", true}, {"stage", 7}})["started"], true);
  // The script writes game.args before game.pid, so once the pid can be read the arguments are
  // complete. Reading them without this wait could find half a list.
  const pid_t game = read_pid(root_ / "game.pid");
  ASSERT_GT(game, 0);
  std::ifstream in(root_ / "game.args");
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  // Started from its argument list, no shell between: each argument arrives whole.
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[0], "--assets");
  EXPECT_EQ(args[2], "--stage");
  // Stage 7 becomes a name padded to four digits.
  EXPECT_EQ(fs::path(args[3]).filename(), "map0007.txt");
  EXPECT_EQ(args[4], "--auto");
  // The file is loaded while the server still runs, because stopping the server deletes it.
  const stage::Loaded played = stage::load(args[3]);
  ASSERT_EQ(played.status, stage::Loaded::Status::ok);
  EXPECT_EQ(json(std::vector<int>(played.bytes.begin(), played.bytes.end())), bytes_);
  EXPECT_TRUE(alive(game));
  server_->stop();
  // There is no waiting loop here: stop() has to return with the game already ended and collected.
  EXPECT_FALSE(alive(game)) << "the game window outlived the editor";
  EXPECT_FALSE(fs::exists(args[3])) << "the editor's own files stay behind";
}

TEST_F(EditorChildrenTest, ARunShowsItsProgressAndCanBeCancelled) {
  const json started = post("/api/difficulty", {{"bytes", bytes_}, {"plays", 40}, {"stage", 12}});
  ASSERT_TRUE(started.contains("job")) << started.dump();
  const int id = started["job"];
  const pid_t child = read_pid(root_ / "cli.pid");
  ASSERT_GT(child, 0);
  json view;
  // The progress line travels from the child's error output through the server, so it can arrive
  // after the pid file. The loop waits up to about 4 s, and the checks after it fail if 3 never
  // shows.
  for (int i = 0; i < 200; ++i) {
    auto res = client_->Get(("/api/job?id=" + std::to_string(id)).c_str(), headers_);
    ASSERT_TRUE(res);
    view = json::parse(res->body);
    if (view["done"] == 3) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(view["state"], "running");
  EXPECT_EQ(view["done"], 3);
  EXPECT_EQ(view["total"], 40);
  EXPECT_EQ(post("/api/cancel", {{"id", id}})["cancelled"], true);
  // Unlike stop(), a cancel may answer before the child is gone, so its end is given about 4 s.
  for (int i = 0; i < 200 && alive(child); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(alive(child)) << "a cancelled run goes on";
  auto res = client_->Get(("/api/job?id=" + std::to_string(id)).c_str(), headers_);
  ASSERT_TRUE(res);
  // A cancelled job can still be looked up by its id, and reports how it ended.
  EXPECT_EQ(json::parse(res->body)["state"], "cancelled");
  EXPECT_EQ(post("/api/cancel", {{"id", id}})["cancelled"], false) << "a run is cancelled once";
}

TEST(EditorPaths, PlainStageNames) {
  for (const char* good : {"a.txt", "map0001.dat", "my-stage_2.txt", "x.y.dat"})
    EXPECT_TRUE(stage_editor::is_plain_stage_name(good)) << good;
  // Each name breaks one rule: nothing before the ending, a leading dot, a slash or backslash, a
  // space, an ending in capitals, or something after the ending.
  for (const char* bad : {"", ".txt", ".a.txt", "a.txt/", "a/b.txt", "a\\b.txt", "a.TXT", "a b.txt", "a.txt~"})
    EXPECT_FALSE(stage_editor::is_plain_stage_name(bad)) << bad;
}

TEST(EditorToken, SameTokenComparesWholeTexts) {
  const std::string token = stage_editor::random_token();
  EXPECT_EQ(token.size(), 48u);
  EXPECT_NE(token, stage_editor::random_token());
  EXPECT_TRUE(stage_editor::same_token(token, token));
  EXPECT_FALSE(stage_editor::same_token("", token));
  EXPECT_FALSE(stage_editor::same_token(token + "0", token));
  std::string last = token;
  // The replacement depends on the old digit so that it is a real change: a final '0' becomes '1'
  // and anything else becomes '0'.
  last.back() = last.back() == '0' ? '1' : '0';
  EXPECT_FALSE(stage_editor::same_token(last, token));
}

}  // namespace
