/*
 * Serves a stage editor to a browser over HTTP on 127.0.0.1. A request first passes the Host and
 * token checks, then a State method parses its JSON, validates the stage bytes and answers, often
 * by running another program on a temporary copy of the stage. The simulator and the tuner run as
 * jobs: the request returns an id at once and the outcome is fetched through /api/job, while a
 * render is finished within its own request. Requests share one State, whose mutex guards the file
 * counter and the stop flags. The port is known once start() has bound it, so address() is of use
 * after that.
 */
#include "cli/editor/editor_server.h"

#include <httplib.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "cli/bounded_read.h"
#include "cli/editor/editor_frames.h"
#include "cli/editor/editor_jobs.h"
#include "cli/editor/editor_paths.h"
#include "cli/stage_bands.h"
#include "cli/stage_check.h"
#include "cli/stage_file.h"
#include "cli/stage_text.h"
#include "engine/atomic_file.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace stage_editor {
namespace {

// Read when the address has no `t` parameter; a `t` that is present wins, even when it is wrong.
constexpr const char* kTokenHeader = "X-Editor-Token";
// A page asks for a few hundred plays; more than this is a run for the command line.
constexpr int kMostPlays = 5000;
// 1 MiB: the limit for a request body, and also for the page's own files and the simulator's
// figures when they are read from disk.
constexpr std::size_t kMostBody = 1 << 20;
constexpr std::size_t kMostPicture = 16 << 20;

// Too large counts as unreadable: the caller gets the whole file or nothing, not a piece of it.
std::optional<std::string> read_file(const std::string& path, std::size_t limit) {
  const stage::BoundedRead read = stage::read_bounded(path, limit);
  if (!read.ok || read.too_large) return std::nullopt;
  return read.data;
}

bool write_file(const std::string& path, const std::string& data) { return write_file_atomically(path, data); }

// An array of plain numbers, the same shape bytes_of() reads, so a stage can go to the page and
// come back unchanged.
json bytes_json(const stage::Bytes& bytes) { return json(std::vector<int>(bytes.begin(), bytes.end())); }

// All or nothing: the array must have exactly kFileSize entries, and one bad entry, such as 1.5 or
// 256, rejects the whole stage rather than leaving a zero in its place.
std::optional<stage::Bytes> bytes_of(const json& value) {
  if (!value.is_array() || value.size() != stage::kFileSize) return std::nullopt;
  stage::Bytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!value[i].is_number_integer()) return std::nullopt;
    const int v = value[i].get<int>();
    // The range is tested on the int, before the cast; narrowed first, 256 would turn into 0 and
    // pass.
    if (v < 0 || v > 255) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(v);
  }
  return bytes;
}

json findings_json(const std::vector<stage::Finding>& findings) {
  // Made an array explicitly, so that no findings gives [] and not null.
  json list = json::array();
  for (const stage::Finding& f : findings) list.push_back({{"x", f.x}, {"y", f.y}, {"message", f.message}});
  return list;
}

// A new stage: every cell a random jewel, refilled from above, an ordinary header.
stage::Bytes new_stage() {
  // Zero-filled first: a byte not set below is 0.
  stage::Bytes b{};
  // Columns count from 0 to 8 but rows from 1 to 9, so the inner loop fills 81 cells.
  for (int x = 0; x < 9; ++x) {
    b[stage::offset::exits + x] = stage::code::hole;
    b[stage::offset::entries + x] = stage::code::hole;
    for (int y = 1; y <= 9; ++y) b[stage::cell_index(stage::offset::cells, x, y)] = stage::code::random_jewel;
  }
  b[stage::offset::moves] = 25;
  b[stage::offset::goal_kind] = 1;
  b[stage::offset::goal_count] = 20;
  // Equal weights, 5 x 20 = 100, for the first fill and the refill alike.
  for (int i = 0; i < 5; ++i) {
    b[stage::offset::initial_weights + i] = 20;
    b[stage::offset::refill_weights + i] = 20;
  }
  b[stage::offset::star1] = 40;
  b[stage::offset::star2] = 70;
  // Stored as six digit characters, not as a number; the loop stops before the literal's closing
  // NUL.
  const char* target = "005000";
  for (int i = 0; i < 6; ++i) b[stage::offset::target + i] = static_cast<uint8_t>(target[i]);
  return b;
}

// "map0012.txt" names stage 12; anything else none.
int stage_of_name(const std::string& path) {
  // The folder and the extension are dropped first, so "x/map0012.dat" names stage 12 just as the
  // text file does.
  const std::string stem = fs::path(path).stem().string();
  // "map" and four digits make 7 characters: "map12" and "map00012" are both turned away here.
  if (stem.size() != 7 || stem.rfind("map", 0) != 0) return 0;
  int n = 0;
  for (char c : stem.substr(3)) {
    if (c < '0' || c > '9') return 0;
    // For "0012" n goes 0, 0, 1, 12; four digits reach 9999 at most, so the sum cannot overflow.
    n = n * 10 + (c - '0');
  }
  // 0 stands for "no stage", so "map0000" and "map5001" end like a name without a number.
  return n >= 1 && n <= 5000 ? n : 0;
}

void reply(httplib::Response& res, const json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// Fills in the complete answer, so the handler must return afterwards without replying again.
// Helpers such as body_of() and stage_of() call this themselves and hand back nullopt as the sign
// to return.
void refuse(httplib::Response& res, int status, const std::string& why) { reply(res, {{"error", why}}, status); }

// Takes the raw wait status, not an exit code: the macros must unpack it, since exit code 2
// arrives as 512 on Linux.
std::string exit_text(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "an unknown end";
}

// Counts characters, not lines: of 1000 left after the trailing line ends are trimmed, "..." and
// the final 600 remain. The end is kept because a program's last message says why it stopped.
std::string last_lines(const std::string& text, std::size_t most = 600) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t.size() > most ? "..." + t.substr(t.size() - most) : t;
}

}  // namespace

std::string random_token() {
  // Each byte becomes two digits, so 24 bytes give the 48 digits of a token.
  unsigned char raw[24];
  std::size_t got = 0;
  while (got < sizeof raw) {
    // The call may deliver fewer bytes than asked or be interrupted by a signal, so each round
    // asks for just the part still missing.
    const ssize_t n = ::getrandom(raw + got, sizeof raw - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::abort();  // no random source: no token worth the name
    got += static_cast<std::size_t>(n);
  }
  static const char* const kHex = "0123456789abcdef";
  std::string token;
  for (unsigned char c : raw) {
    // High half first: the byte 0xa7 becomes "a7".
    token += kHex[c >> 4];
    token += kHex[c & 15];
  }
  return token;
}

bool same_token(const std::string& given, const std::string& expected) {
  // The length is no secret (every token has 48 digits); the digits are.
  if (given.size() != expected.size()) return false;
  // Collects the differing bits of every position. One wrong digit leaves a bit set for good, and
  // the loop runs equally long wherever that digit stands.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    diff |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(expected[i]);
  return diff == 0;
}

// The server's data and request handlers. The HTTP library runs handlers on several threads at
// once, so a field that changes while serving needs the mutex. The options, paths, port, temporary
// folder and pictures need none: they are complete before the listener thread starts and are only
// read afterwards.
struct EditorServer::State {
  // `options` must stay declared before `paths`: members are built in declaration order, and
  // `paths` reads the member, not the parameter that has been moved from.
  explicit State(EditorOptions o) : options(std::move(o)), paths(options.folder, options.given) {}

  EditorOptions options;
  PathPolicy paths;
  httplib::Server server;
  std::thread listener;
  // 0 until start() has bound a port; the Host check and address() both build on it.
  int port = 0;
  std::string temp;  // the children's stage files and outputs
  Jobs jobs;
  BoardPictures pictures;
  // Guards next_file, stopping and stopped.
  std::mutex mutex;
  std::condition_variable stopped_signal;
  // Lets the shutdown run once, although the destructor calls stop() again after an explicit
  // stop().
  bool stopping = false;
  bool stopped = false;  // every child ended and the files gone
  int next_file = 1;

  // Makes up a name and creates nothing. One counter serves every stem, so requests running side
  // by side get different names: a first render may use render-1.txt and render-2.png. With an
  // empty extension the name serves for a folder.
  std::string temp_file(const std::string& stem, const std::string& extension) {
    std::lock_guard<std::mutex> lock(mutex);
    return (fs::path(temp) / (stem + "-" + std::to_string(next_file++) + extension)).string();
  }

  // An exact comparison, port included: on port 8123 "localhost:8123" passes, while "localhost"
  // alone or another host name does not.
  bool host_allowed(const httplib::Request& req) const {
    const std::string host = req.get_header_value("Host");
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
  }

  // Read from disk for each request and marked no-store, so a changed asset shows on the next
  // reload. The routes pass only fixed names or ones their pattern lists, so `name` holds no
  // folder part.
  void serve_static(const std::string& name, const char* type, httplib::Response& res) {
    const auto text = read_file((fs::path(options.assets) / "editor" / name).string(), kMostBody);
    if (!text) return refuse(res, 500, "the editor's page " + name + " is missing from the assets");
    std::string body = *text;
    // Only the page receives the token, wherever its placeholder stands; 9 is the placeholder's
    // length. The token itself must not contain the placeholder, or the search would keep finding
    // it.
    if (name == "index.html")
      for (std::size_t at; (at = body.find("__TOKEN__")) != std::string::npos;) body.replace(at, 9, options.token);
    res.set_header("Cache-Control", "no-store");
    res.set_content(body, type);
  }

  // The request's JSON body, or a 400 answer.
  std::optional<json> body_of(const httplib::Request& req, httplib::Response& res) {
    // Exceptions are turned off here, so malformed text comes back as a discarded value. Insisting
    // on an object lets the handlers look fields up by name without checking the type again.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
      refuse(res, 400, "the request body is not a JSON object");
      return std::nullopt;
    }
    return body;
  }

  // A missing field and a malformed one get the same 400, sent from here.
  std::optional<stage::Bytes> stage_of(const json& body, httplib::Response& res) {
    auto bytes = body.contains("bytes") ? bytes_of(body["bytes"]) : std::nullopt;
    if (!bytes) refuse(res, 400, "'bytes' must be the stage's 300 bytes, each 0..255");
    return bytes;
  }

  // Lenient on purpose of the range: a missing or non-integer value gives the fallback, and one
  // out of range moves to the nearest limit. With 1..5000, 9000 becomes 5000 and 0 becomes 1,
  // while "50" in quotes gives the fallback.
  int number_of(const json& body, const char* key, int fallback, int lowest, int highest) {
    if (!body.contains(key) || !body[key].is_number_integer()) return fallback;
    return std::clamp(body[key].get<int>(), lowest, highest);
  }

  // The stage written where a child can read it, as text.
  std::optional<std::string> stage_for_child(const stage::Bytes& bytes, const std::string& name,
                                             httplib::Response& res) {
    // A fresh name for each request, so two children do not read each other's stage.
    const std::string path = temp_file(name, ".txt");
    if (!write_file(path, stage::to_text(bytes))) {
      refuse(res, 500, "cannot write " + path);
      return std::nullopt;
    }
    return path;
  }

  void session(const httplib::Request&, httplib::Response& res) {
    json j;
    j["folder"] = paths.folder();
    j["file"] = options.given;
    // The library may report 0 when it cannot tell the number of cores.
    j["cores"] = std::max(1u, std::thread::hardware_concurrency());
    // True when an X11 or a Wayland session is announced in the environment, which a game window
    // needs.
    j["display"] = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // The new stage stands unless the given file loads. A file that is read but faulty leaves it
    // in place and adds load_error.
    stage::Bytes bytes = new_stage();
    if (!options.given.empty()) {
      const stage::Loaded loaded = stage::load(options.given);
      if (loaded.status == stage::Loaded::Status::ok)
        bytes = loaded.bytes;
      else if (loaded.status != stage::Loaded::Status::unreadable)
        j["load_error"] = loaded.message;
      // A file that does not exist yet is the one the designer will save.
    }
    j["bytes"] = bytes_json(bytes);
    // A name without a stage number yields 0, which becomes stage 1 here.
    j["stage"] = std::max(1, stage_of_name(options.given));
    reply(res, j);
  }

  void files(const httplib::Request&, httplib::Response& res) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw on a folder it cannot open: the loop then
    // runs zero times and the list is empty but for the given file.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(paths.folder(), ec)) {
      const std::string name = entry.path().filename().string();
      if (is_plain_stage_name(name) && entry.is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // Cut after sorting, so the first 2000 names in order remain, not a random 2000.
    if (names.size() > 2000) names.resize(2000);
    // The command line's file may have been filtered out or cut off above. It goes to the front,
    // outside the order, and can make the list 2001 long.
    if (!options.given.empty() && std::find(names.begin(), names.end(), options.given) == names.end())
      names.insert(names.begin(), options.given);
    reply(res, {{"files", names}});
  }

  void check(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto bytes = stage_of(*body, res);
    if (!bytes) return;
    reply(res, {{"findings", findings_json(stage::check_stage(*bytes))}, {"text", stage::to_text(*bytes)}});
  }

  // Three outcomes: 400 for a missing or overlong text, 200 with the fault and its line for a text
  // that does not parse, and 200 with the bytes otherwise. The page must look for "fault" before
  // it uses "bytes".
  void parse(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    if (!(*body).contains("text") || !(*body)["text"].is_string())
      return refuse(res, 400, "'text' must be the stage's text form");
    const std::string text = (*body)["text"];
    if (text.size() > stage::kTextLimit) return refuse(res, 400, "the text is longer than a stage text can be");
    stage::TextError error;
    const auto bytes = stage::from_text(text, &error);
    // A text with a fault is an answer, not a failed request: the page shows where.
    if (!bytes) return reply(res, {{"fault", error.message}, {"line", error.line}});
    reply(res, {{"bytes", bytes_json(*bytes)}});
  }

  // The one place where a name from the page becomes a path. Handlers must use the result and not
  // the name itself, which resolve() may turn down (403); a name that is missing or no string is a
  // 400.
  std::optional<std::string> path_of(const json& body, httplib::Response& res) {
    if (!body.contains("name") || !body["name"].is_string()) {
      refuse(res, 400, "'name' must be a file name");
      return std::nullopt;
    }
    std::string why;
    auto path = paths.resolve(body["name"].get<std::string>(), &why);
    if (!path) refuse(res, 403, why);
    return path;
  }

  void open(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto path = path_of(*body, res);
    if (!path) return;
    // The name was accepted by now, so a failure lies with the file: it is answered with 422,
    // unlike the 400 and 403 for a bad request.
    const stage::Loaded loaded = stage::load(*path);
    if (loaded.status != stage::Loaded::Status::ok)
      return reply(res, {{"error", loaded.message.empty() ? *path + ": cannot be read" : loaded.message}}, 422);
    reply(res, {{"bytes", bytes_json(loaded.bytes)},
                {"name", (*body)["name"]},
                {"stage", stage_of_name(*path)},
                {"format", stage::is_text_name(*path) ? "text" : "binary"}});
  }

  void save(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto path = path_of(*body, res);
    if (!path) return;
    // Name and bytes are both settled before anything is written, so a refused request leaves the
    // file as it was.
    auto bytes = stage_of(*body, res);
    if (!bytes) return;
    std::string error;
    if (!stage::save(*path, *bytes, &error)) return reply(res, {{"error", error}}, 500);
    // Findings do not prevent saving: they come with the success, so an unfinished stage can be
    // kept and completed later.
    reply(res, {{"saved", *path},
                {"format", stage::is_text_name(*path) ? "text" : "binary"},
                {"findings", findings_json(stage::check_stage(*bytes))}});
  }

  void play(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto bytes = stage_of(*body, res);
    if (!bytes) return;
    std::error_code ec;
    if (options.game_path.empty() || !fs::exists(options.game_path, ec))
      return refuse(res, 500, "no game binary beside this program to play the stage in");
    const int stage_number = number_of(*body, "stage", 1, 1, 1100);
    // Stage numbers stop at 1100 here, so the name takes 7 characters and a NUL.
    char name[16];
    std::snprintf(name, sizeof name, "map%04d", stage_number);
    // The stage gets a numbered folder of its own, so the file inside can keep the plain name
    // map0007.txt and two plays of one stage do not overwrite each other. It stays there until
    // stop() clears the temporary folder.
    const std::string folder = temp_file("play", "");
    fs::create_directories(folder, ec);
    const std::string file = (fs::path(folder) / (std::string(name) + ".txt")).string();
    if (!write_file(file, stage::to_text(*bytes))) return refuse(res, 500, "cannot write " + file);
    std::vector<std::string> argv = {options.game_path, "--assets", options.assets, "--stage", file};
    if ((*body).value("auto", false)) argv.push_back("--auto");
    if (!jobs.start_window(argv)) return refuse(res, 500, "the game cannot be started");
    // No job id is handed out, so the game window cannot be followed through /api/job.
    reply(res, {{"started", true}, {"auto", (*body).value("auto", false)}});
  }

  void difficulty(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto bytes = stage_of(*body, res);
    if (!bytes) return;
    const int plays = number_of(*body, "plays", 100, 1, kMostPlays);
    const int stage_number = number_of(*body, "stage", 1, 1, 5000);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A page may ask for fewer workers than there are cores but not more: 64 on an 8-core machine
    // becomes 8.
    const int workers = number_of(*body, "jobs", cores, 1, cores);
    auto file = stage_for_child(*bytes, "sim", res);
    if (!file) return;
    // The figures come back through this file, which leaves the error stream for the message shown
    // when the run fails.
    const std::string out = temp_file("sim", ".json");
    const std::vector<std::string> argv = {options.cli_path,
                                           "--assets",
                                           options.assets,
                                           "sim",
                                           std::to_string(stage_number),
                                           "--file",
                                           *file,
                                           "--plays",
                                           std::to_string(plays),
                                           "--jobs",
                                           std::to_string(workers),
                                           "--json",
                                           out,
                                           "--progress"};
    // Looked up now and captured by value, because the callback below may run after this request
    // and its local variables are gone.
    const stage::Band band = stage::band_for_stage(stage_number);
    const int id =
        jobs.start("difficulty", argv,
                   [out, band, stage_number](int status, const std::string&, const std::string& err, json* result,
                                             std::string* error) {
                     if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                       *error = "the simulator ended with " + exit_text(status) + ": " + last_lines(err);
                       return false;
                     }
                     const auto text = read_file(out, kMostBody);
                     // Just the first line is parsed; without a newline find() gives npos and the
                     // whole text is taken. An unreadable file becomes a null value, which the
                     // next test catches.
                     json stats = text ? json::parse(text->substr(0, text->find('\n')), nullptr, false) : json();
                     if (!stats.is_object()) {
                       *error = "the simulator wrote no figures";
                       return false;
                     }
                     const double low = stats.value("win_rate_low", 0.0);
                     const double high = stats.value("win_rate_high", 0.0);
                     // Compares a range of win rates, not one rate, with the band; any overlap
                     // counts as inside. For a band of 0.4 to 0.6, 0.2 to 0.35 is harder, 0.65 to
                     // 0.8 is easier, and 0.35 to 0.45 is inside.
                     const char* verdict = high < band.low ? "harder" : low > band.high ? "easier" : "inside";
                     *result = {{"stats", stats},
                                {"stage", stage_number},
                                {"band", {{"low", band.low}, {"high", band.high}}},
                                {"verdict", verdict}};
                     return true;
                   });
    // An id of 0 means that no job was started, so a real job's id is nonzero.
    if (!id) return refuse(res, 500, "the simulator cannot be started");
    reply(res, {{"job", id}});
  }

  void tune(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto bytes = stage_of(*body, res);
    if (!bytes) return;
    const int plays = number_of(*body, "plays", 100, 1, kMostPlays);
    const int stage_number = number_of(*body, "stage", 1, 1, 5000);
    // The tuner tunes a source file for every use of it; the stage named is one of them.
    const int file_number = stage::fold_stage(stage_number).file;
    char name[16];
    // The name carries the folded file number, which can differ from the stage number asked for.
    std::snprintf(name, sizeof name, "map%04d.txt", file_number);
    std::error_code ec;
    const std::string folder = temp_file("tune", "");
    fs::create_directories(folder, ec);
    // Input and output at once: the callback loads the tuned stage from this same path. It is a
    // copy, so the designer's file changes only when the page saves the result.
    const std::string source = (fs::path(folder) / name).string();
    if (!write_file(source, stage::to_text(*bytes))) return refuse(res, 500, "cannot write " + source);
    const std::vector<std::string> argv = {options.cli_path, "--assets", options.assets,        "stage",     "tune",
                                           source,           "--plays",  std::to_string(plays), "--progress"};
    const int id =
        jobs.start("tune", argv,
                   [source, file_number](int status, const std::string& out, const std::string& err, json* result,
                                         std::string* error) {
                     if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                       *error = "the tuner ended with " + exit_text(status) + ": " + last_lines(err);
                       return false;
                     }
                     // A successful exit is not taken as proof: the file must load as a stage
                     // before its bytes reach the page.
                     const stage::Loaded tuned = stage::load(source);
                     if (tuned.status != stage::Loaded::Status::ok) {
                       *error = "the tuned source cannot be read back: " + tuned.message;
                       return false;
                     }
                     // The text up to the first ": " is dropped: "a.txt: moves 22" becomes "moves
                     // 22", and a summary without it stays whole.
                     std::string summary = last_lines(out);
                     // The tuner names its file: the page knows it as its own board.
                     if (const std::size_t colon = summary.find(": "); colon != std::string::npos)
                       summary = summary.substr(colon + 2);
                     *result = {{"bytes", bytes_json(tuned.bytes)}, {"file", file_number}, {"summary", summary}};
                     return true;
                   });
    if (!id) return refuse(res, 500, "the tuner cannot be started");
    reply(res, {{"job", id}});
  }

  void job(const httplib::Request& req, httplib::Response& res) {
    // A missing or non-numeric id reads as 0, the value that stands for no job.
    const int id = std::atoi(req.get_param_value("id").c_str());
    JobView view;
    if (!jobs.view(id, &view)) return refuse(res, 404, "no such job");
    reply(res, {{"id", view.id},
                {"kind", view.kind},
                {"state", view.state},
                {"done", view.done},
                {"total", view.total},
                {"seconds", view.seconds},
                {"result", view.result},
                {"error", view.error}});
  }

  void cancel(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    // The reply has status 200 either way; whether something was cancelled is told by the boolean.
    reply(res, {{"cancelled", jobs.cancel(number_of(*body, "id", 0, 0, 1 << 30))}});
  }

  // The board as the game itself draws it, from a child running `stage render`.
  void render(const httplib::Request& req, httplib::Response& res) {
    auto body = body_of(req, res);
    if (!body) return;
    auto bytes = stage_of(*body, res);
    if (!bytes) return;
    auto file = stage_for_child(*bytes, "render", res);
    if (!file) return;
    const std::string png = temp_file("render", ".png");
    // Unlike the simulator and the tuner, this child is waited for here, so its request lasts as
    // long as the drawing.
    int status = 0;
    std::string output;
    if (!run_child({options.cli_path, "--assets", options.assets, "stage", "render", *file, "-o", png}, &status,
                   &output))
      return refuse(res, 500, "the picture cannot be drawn");
    const auto picture = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? read_file(png, kMostPicture) : std::nullopt;
    std::error_code ec;
    // The picture is in memory by now, so both files can go, whether the drawing worked or not. A
    // failed removal is ignored, as stop() clears the folder anyway.
    fs::remove(png, ec);
    fs::remove(*file, ec);
    // The child ran but drew nothing usable, so its own closing words are the explanation.
    if (!picture) return refuse(res, 422, last_lines(output));
    res.set_header("Cache-Control", "no-store");
    res.set_content(*picture, "image/png");
  }

  // Called before the port is bound, so no request can arrive ahead of the checks below.
  void routes() {
    server.set_payload_max_length(kMostBody);
    // Handled ends the request with the refusal already written; Unhandled lets it go on to its
    // route.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      // Nothing is looked at before these two: the Host (against another
      // site's name rebound to this address) and the token of the address.
      if (!host_allowed(req)) {
        refuse(res, 403, "refused: the Host header does not name this editor's address");
        return httplib::Server::HandlerResponse::Handled;
      }
      // With neither a parameter nor a header this is empty, which cannot match: the constructor
      // leaves no empty token.
      const std::string given = req.has_param("t") ? req.get_param_value("t") : req.get_header_value(kTokenHeader);
      if (!same_token(given, options.token)) {
        refuse(res, 403, "refused: this address needs the editor's token");
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
      // The page loads nothing from elsewhere and is framed by no one.
      res.set_header("Content-Security-Policy",
                     "default-src 'self'; img-src 'self' data: blob:; style-src 'self'; script-src 'self'; "
                     "connect-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'");
      res.set_header("X-Content-Type-Options", "nosniff");
      // The page's address contains the token, and a Referer header would pass it on to wherever a
      // link leads.
      res.set_header("Referrer-Policy", "no-referrer");
    });
    using Req = const httplib::Request&;
    using Res = httplib::Response&;
    server.Get("/", [this](Req, Res res) { serve_static("index.html", "text/html; charset=utf-8", res); });
    server.Get(R"(/(board|panels|editor)\.js)", [this](Req req, Res res) {
      serve_static(req.matches[1].str() + ".js", "text/javascript; charset=utf-8", res);
    });
    server.Get("/editor.css", [this](Req, Res res) { serve_static("editor.css", "text/css; charset=utf-8", res); });
    server.Get("/api/frames", [this](Req, Res res) { reply(res, {{"frames", pictures.frames}}); });
    server.Get(R"(/sheet/([A-Za-z0-9_.-]+))", [this](Req req, Res res) {
      // The name is only a key into the table filled at start; the path read comes from the table,
      // not from the request.
      auto it = pictures.pages.find(req.matches[1]);
      const auto picture = it == pictures.pages.end() ? std::nullopt : read_file(it->second, kMostPicture);
      if (!picture) return refuse(res, 404, "no such sheet page");
      res.set_content(*picture, "image/png");
    });
    server.Get("/api/session", [this](Req req, Res res) { session(req, res); });
    server.Get("/api/files", [this](Req req, Res res) { files(req, res); });
    server.Get("/api/job", [this](Req req, Res res) { job(req, res); });
    server.Post("/api/check", [this](Req req, Res res) { check(req, res); });
    server.Post("/api/parse", [this](Req req, Res res) { parse(req, res); });
    server.Post("/api/open", [this](Req req, Res res) { open(req, res); });
    server.Post("/api/save", [this](Req req, Res res) { save(req, res); });
    server.Post("/api/play", [this](Req req, Res res) { play(req, res); });
    server.Post("/api/difficulty", [this](Req req, Res res) { difficulty(req, res); });
    server.Post("/api/tune", [this](Req req, Res res) { tune(req, res); });
    server.Post("/api/cancel", [this](Req req, Res res) { cancel(req, res); });
    server.Post("/api/render", [this](Req req, Res res) { render(req, res); });
  }
};

EditorServer::EditorServer(EditorOptions options) : state_(std::make_unique<State>(std::move(options))) {
  // Settled before start(), so the page, the check of requests and address() all use the same
  // token.
  if (state_->options.token.empty()) state_->options.token = random_token();
}

// Needed even after a failed start(), to remove the temporary folder; a listener thread still
// joinable at destruction would end the program.
EditorServer::~EditorServer() { stop(); }

bool EditorServer::start(std::string* error) {
  State& s = *state_;
  // mkdtemp() writes the final name over the six X's, so the string must be writable. The folder
  // it makes is open to its owner alone.
  std::string pattern = (fs::temp_directory_path() / "tess-editor-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    *error = "cannot make a temporary folder";
    return false;
  }
  // Remembered before anything else can fail, so stop() removes the folder even when no port could
  // be bound.
  s.temp = pattern;
  s.pictures = load_board_pictures(s.options.assets);
  s.routes();
  if (s.options.port > 0) {
    if (!s.server.bind_to_port("127.0.0.1", s.options.port)) {
      *error = "cannot listen on 127.0.0.1:" + std::to_string(s.options.port);
      return false;
    }
    s.port = s.options.port;
  } else {
    // The system picks a free port and the call returns it; the Host check needs that number, not
    // the 0 from the options.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) {
      *error = "cannot listen on any port of 127.0.0.1";
      return false;
    }
  }
  // Binding is already done, so its errors were reported by start() itself and address() is valid
  // as soon as this returns.
  s.listener = std::thread([&s] { s.server.listen_after_bind(); });
  return true;
}

void EditorServer::stop() {
  State& s = *state_;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.stopping) return;
    s.stopping = true;
  }
  // The order matters. With the server stopped and its thread joined, no handler can start another
  // child or write another file; then the jobs end, and only then does the folder they use
  // disappear.
  s.server.stop();
  if (s.listener.joinable()) s.listener.join();
  s.jobs.stop_all();
  if (!s.temp.empty()) {
    std::error_code ec;
    fs::remove_all(s.temp, ec);
  }
  {
    // Set under the lock, so a thread in wait() cannot miss the change between testing the flag
    // and going to sleep.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stopped = true;
  }
  s.stopped_signal.notify_all();
}

void EditorServer::wait() {
  State& s = *state_;
  std::unique_lock<std::mutex> lock(s.mutex);
  // The condition covers a stop() that finished before this call, which returns at once, and
  // wake-ups without a cause, which go back to waiting.
  s.stopped_signal.wait(lock, [&s] { return s.stopped; });
}

int EditorServer::port() const { return state_->port; }
const std::string& EditorServer::token() const { return state_->options.token; }
std::string EditorServer::address() const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + "/?t=" + state_->options.token;
}

}  // namespace stage_editor
