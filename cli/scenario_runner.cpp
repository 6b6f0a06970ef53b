/*
 * Plays a text script against the real game. run() feeds the lines to execute(), which records the
 * place for messages and hands the words to dispatch(), where a command changes globals, sends
 * input, steps frames or compares state. The first command that needs the game opens a session in
 * ensure_session(): asset overlay, data folder with its lock, then start_up(). The running scene
 * is searched afresh for its layer, so press(), settle() and dump() follow whichever screen is
 * shown. Frames pass only through run_frames(), and input alone steps none. A failure is reported
 * by fail() and ends the run.
 */
#include "cli/scenario_runner.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/app_delegate.h"
#include "app/keyboard_play.h"
#include "app/logo_layer.h"
#include "app/scenes.h"
#include "autoplay/versus_opponent.h"
#include "board/game_layer.h"
#include "board/invariants.h"
#include "cli/asset_overlay.h"
#include "cli/asset_paths.h"
#include "cli/caption_dump.h"
#include "cli/menu_dump.h"
#include "cli/scenario_dump.h"
#include "cli/scenario_host.h"
#include "cli/stage_file.h"
#include "consent/agree_layer.h"
#include "consent/gdpr_layer.h"
#include "consent/gdpr_manager.h"
#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/focus_navigator.h"
#include "engine/json_depth.h"
#include "engine/menu.h"
#include "engine/sprite_frame_cache.h"
#include "engine/user_default.h"
#include "menu/menu_layer.h"
#include "screens/game_popups.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/host_language.h"
#include "state/host_native.h"
#include "state/needed_sheets.h"
#include "state/picture_captions.h"
#include "state/progress.h"
#include "state/save_files.h"
#include "state/sound_files.h"

namespace fs = std::filesystem;

namespace {

// Splits at runs of white space and knows no quotes, so an argument cannot hold a space. A blank
// line gives an empty list, which execute() must test before it looks at the first word.
std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole text has to be the number: "12x", "+5" and an empty text give nullopt, and so does a
// value too large for 64 bits. Both bounds are allowed values.
std::optional<int64_t> parse_number(const std::string& text, int64_t lowest, int64_t highest) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lowest || value > highest) return std::nullopt;
  return value;
}

// Design-space centre of a cell, as the board lays it out.
engine::Vec2 cell_centre(int x, int y) { return cell_centre_at(engine::Director::instance().visible_origin(), x, y); }

// The search starts at the parent. The result is null for an item outside any menu, which the
// callers then treat as enabled.
engine::Menu* enclosing_menu(const engine::Node* node) {
  for (engine::Node* p = node->parent(); p; p = p->parent())
    if (auto* menu = dynamic_cast<engine::Menu*>(p)) return menu;
  return nullptr;
}

// Depth first, so the first match in child order wins when a tag is used twice. With visible_only
// a hidden child is skipped with everything below it, but neither node itself nor its ancestors
// are tested.
engine::MenuItem* find_item(engine::Node& node, int tag, bool visible_only = false) {
  for (engine::Node* child : node.children()) {
    if (visible_only && !child->is_visible()) continue;
    if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->tag() == tag) return item;
    if (auto* found = find_item(*child, tag, visible_only)) return found;
  }
  return nullptr;
}

// Tests the node itself and each ancestor up to the root, since a visible flag says nothing about
// a hidden parent.
bool chain_visible(const engine::Node* node) {
  for (; node; node = node->parent())
    if (!node->is_visible()) return false;
  return true;
}

// A visible menu item with the tag under node, not looking inside `skip`.
engine::MenuItem* find_menu_item(engine::Node& node, int tag, const engine::Node* skip = nullptr) {
  for (engine::Node* child : node.children()) {
    // Leaves out the whole subtree of skip; with the default null nothing is left out.
    if (child == skip) continue;
    if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->tag() == tag && chain_visible(item))
      return item;
    if (auto* found = find_menu_item(*child, tag, skip)) return found;
  }
  return nullptr;
}

// A dump key with optional indexes: "kind[4][5]".
bool lookup(const nlohmann::ordered_json& state, const std::string& path, nlohmann::ordered_json& value) {
  // For "kind[4][5]" the key is "kind" and bracket is 4. The first round reads index 4 and moves
  // pos to 7, the second reads 5 and moves it to 10, the length, which ends the loop. Without a
  // bracket find gives npos, so substr takes the whole path and the loop does not run.
  const size_t bracket = path.find('[');
  const std::string key = path.substr(0, bracket);
  if (!state.contains(key)) return false;
  value = state[key];
  size_t pos = bracket;
  while (pos != std::string::npos && pos < path.size()) {
    const size_t close = path.find(']', pos);
    // After a closing bracket only another opening one may follow, so "kind[4]x" is refused.
    if (path[pos] != '[' || close == std::string::npos) return false;
    auto index = parse_number(path.substr(pos + 1, close - pos - 1), 0, 1 << 20);
    if (!index || !value.is_array() || *index >= static_cast<int64_t>(value.size())) return false;
    // The element lives inside value, so it is copied out before value is overwritten.
    nlohmann::ordered_json inner = value[static_cast<size_t>(*index)];
    value = std::move(inner);
    pos = close + 1;
  }
  return true;
}

// One-shot timers of a node still waiting to fire. The count comes from the
// scheduler once it can give it; until then timers are not waited for.
template <typename Scheduler>
std::size_t pending_one_shot_timers(const Scheduler& scheduler, const engine::Node& node) {
  if constexpr (requires { scheduler.number_of_pending_once(&node); })
    return scheduler.number_of_pending_once(&node);
  else
    return 0;
}

}  // namespace

// Looks through the whole tree and stops at the first node with a waiting one-shot timer, a
// running action or a board object in motion. settle() uses it for screens that are neither the
// game nor the menu. An action that repeats forever keeps a screen from ever being quiet.
bool board_is_quiet(const engine::Node& root) {
  if (pending_one_shot_timers(engine::Director::instance().scheduler(), root) > 0) return false;
  if (root.number_of_running_actions() > 0) return false;
  if (auto* object = dynamic_cast<const GridObjSprite*>(&root); object && object->move_state != motion::at_rest)
    return false;
  for (const engine::Node* child : root.children())
    if (!board_is_quiet(*child)) return false;
  return true;
}

// Creating the host installs it at once, before any session exists. Options left empty do not
// touch its country and language, so those questions still go to the host underneath.
ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), host_(std::make_unique<ScenarioHost>()) {
  if (!options_.language.empty()) {
    host_->language = host_language_code(options_.language);
    language_code_ = host_->language;
  }
  if (!options_.country.empty()) host_->country = options_.country;
  if (!options_.data_dir.empty()) {
    std::error_code ec;
    // Made absolute at once, so a later change of the working directory cannot move the folder.
    data_dir_ = fs::absolute(options_.data_dir, ec).string();
  }
}

// The order matters. The opponent goes first, then the scenes, while the overlay they load from
// still exists; the assets root is pointed away from the overlay before that is dropped. The
// folder lock is released before the folder is removed, and only a folder made by ensure_session()
// is removed, not one the caller or script named.
ScenarioRunner::~ScenarioRunner() {
  opponent_.reset();
  if (session_) {
    engine::Director::instance().reset();
    engine::FileUtils::instance().set_assets_root(options_.assets_dir);
  }
  GdprManager::purgeGdprManager();
  overlay_.reset();
  host_.reset();
  data_lock_.reset();
  std::error_code ec;
  if (own_data_dir_) fs::remove_all(data_dir_, ec);
}

// The result is false in every case, so that a caller can report and give up in one return
// statement. The place is left out while no line or script name has been set.
bool ScenarioRunner::fail(const std::string& message) {
  err_ << where_ << (where_.empty() ? "" : ": ") << message << '\n';
  return false;
}

// The state a player's start-up leaves behind, without the splash and menu.
bool ScenarioRunner::ensure_session() {
  // Later calls return here, so the overlay, the data folder and the lock are set up once for the
  // life of the runner.
  if (session_) return true;
  if (options_.assets_dir.empty()) options_.assets_dir = engine::FileUtils::instance().assets_root();
  // A folder counts as assets only if it holds manifest.txt; otherwise the search of
  // find_assets_dir() replaces what was given.
  if (options_.assets_dir.empty() || !fs::exists(fs::path(options_.assets_dir) / "manifest.txt"))
    options_.assets_dir = find_assets_dir();
  std::string error;
  overlay_ = AssetOverlay::create(options_.assets_dir, &error);
  if (!overlay_) return fail(error);
  if (data_dir_.empty()) {
    std::string pattern = (fs::temp_directory_path() / "tess-data-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) return fail("cannot make a temporary data folder");
    data_dir_ = pattern;
    own_data_dir_ = true;
  } else {
    std::error_code ec;
    fs::create_directories(data_dir_, ec);
    if (!fs::is_directory(data_dir_, ec)) return fail("missing data folder '" + data_dir_ + "' that cannot be made");
  }
  // As a second game would, a script on a folder a game has open stops here.
  bool in_use = false;
  std::string why;
  // The lock is kept in a member because it has to last until the destructor. Only a folder in use
  // ends the run here.
  data_lock_ = engine::FolderLock::acquire(data_dir_, &why, &in_use);
  if (in_use) return fail(why);

  // Needs the overlay and the data folder from above, as it points the file utilities at both.
  start_up();
  session_ = true;
  return true;
}

// What a start of the application sets up before its first scene.
void ScenarioRunner::start_up() {
  auto& director = engine::Director::instance();
  // The order is part of the set-up: the old scenes go before the globals they use are reset, and
  // the writable path is set before the settings and the saved state are read from it. The
  // language is chosen after reset_globals(), which would otherwise undo it.
  director.reset();
  engine::clock::set_fixed(clock_seconds_);
  reset_globals();
  director.set_backend(options_.backend);
  director.set_design_resolution_size(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::exact_fit);
  install_keyboard_play();
  install_picture_captions();
  auto& files = engine::FileUtils::instance();
  files.set_assets_root(overlay_->root());
  files.set_writable_path(data_dir_);
  engine::UserDefault::instance().reload();
  if (language_code_) {
    // At most 7 characters are copied, and the zeroed array keeps the last byte as the end mark. A
    // code such as "ko_KR" fits with room to spare.
    char code[8] = {};
    language_code_->copy(code, sizeof code - 1);
    ex_cLanguage = language_index_for_code(code);
  }
  preload_all_effects();
  load_needed_sheets(g_szStartSheets, 6);  // one that fails ends the run: execute() stops at it
  load_global_state();
  if (options_.on_start_up) options_.on_start_up();
}

// The first boot keeps the start-up of the session, so values set by earlier commands such as gold
// are still there. A later boot runs start_up() again: the globals are reset and loaded from the
// data folder, as when the application is started anew.
bool ScenarioRunner::boot() {
  if (!ensure_session()) return false;
  if (booted_) start_up();
  booted_ = true;
  // Dropped first, so that the consent check does not run on a manager kept from an earlier boot.
  GdprManager::purgeGdprManager();
  GdprManager::getInstance()->checkGdprOn();
  engine::Director::instance().run_with_scene(create_first_scene());
  return true;
}

// Only direct children of the scene are tested, and the first known layer in child order gives the
// name. "none" means no session or no scene, "other" a scene without any of these layers.
std::string ScenarioRunner::scene_name() const {
  if (!session_) return "none";
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return "none";
  for (engine::Node* child : scene->children()) {
    if (dynamic_cast<GameLayer*>(child)) return "game";
    if (dynamic_cast<MenuLayer*>(child)) return "menu";
    if (dynamic_cast<AgreeLayer*>(child)) return "agree";
    if (dynamic_cast<GdprLayer*>(child)) return "gdpr";
    if (dynamic_cast<LogoLayer*>(child)) return "logo";
  }
  return "other";
}

// Null before the session, without a scene, or while another screen shows. The pointer belongs to
// the scene, so callers fetch it again after stepping frames instead of keeping it.
GameLayer* ScenarioRunner::game_layer() const {
  if (!session_) return nullptr;
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
  return nullptr;
}

MenuLayer* ScenarioRunner::menu_layer() const {
  if (!session_) return nullptr;
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* layer = dynamic_cast<MenuLayer*>(child)) return layer;
  return nullptr;
}

bool ScenarioRunner::start_menu() {
  if (!ensure_session()) return false;
  auto& director = engine::Director::instance();
  // Read before the new scene is handed over, because afterwards it could no longer tell whether
  // one was running.
  const bool first = director.running_scene() == nullptr;
  director.run_with_scene(create_menu_scene());
  if (!first) run_frames(1);
  return true;
}

// Only keeps the bytes; start() writes them to the overlay. So 'stage' may come before 'mode' and
// 'index', which decide the file name. The bytes stay pending and are used again by each later
// start.
bool ScenarioRunner::use_stage(const stage::Bytes& bytes) {
  pending_stage_ = bytes;
  return true;
}

bool ScenarioRunner::start() {
  if (!ensure_session()) return false;
  if (pending_stage_) {
    std::string error;
    // The name comes from the mode and the indexes as they are now, so the stage replaces exactly
    // the file this start would read. It has to be in place before the game scene is created.
    const std::string name = Board::stage_file_name(ex_cPlaytype, ex_nProbIdx, ex_cEtcProbIdx);
    if (!overlay_->replace(name, *pending_stage_, &error)) return fail(error);
  }
  auto& director = engine::Director::instance();
  const bool first = director.running_scene() == nullptr;
  director.run_with_scene(create_game_scene());
  // A later scene takes over at the start of the next frame, as in the game.
  if (!first) run_frames(1);
  return true;
}

void ScenarioRunner::run_frames(int64_t count) {
  auto& director = engine::Director::instance();
  for (int64_t i = 0; i < count; ++i) {
    if (pace_fps_ > 0) {
      const auto now = std::chrono::steady_clock::now();
      if (next_frame_ > now) std::this_thread::sleep_until(next_frame_);
      // At 60 frames per second the step is 1000000 / 60 = 16666 microseconds. Counting from the
      // later of now and the planned time means that a slow frame shifts the plan instead of being
      // followed by a burst of fast ones.
      next_frame_ = std::max(now, next_frame_) + std::chrono::microseconds(1000000 / pace_fps_);
    }
    director.step_frame();
    ++frames_;
    // The opponent gets 1/60 s per frame whatever the pace, so its play depends on frames and not
    // on real time.
    if (opponent_) opponent_->tick(1.0f / 60);
  }
}

// Runs at least one frame when limit is above 0, since a command just sent shows its effect only
// in a frame. The result is the number of frames run; reaching the limit is no error.
int64_t ScenarioRunner::settle(int64_t limit) {
  int64_t ran = 0;
  while (ran < limit) {
    run_frames(1);
    ++ran;
    // Looked up in each round because a frame can replace the scene, for example the game by the
    // menu.
    if (GameLayer* layer = game_layer()) {
      // The layer's own one-shot timers count too: a board that lies still may have its next step
      // already scheduled.
      if (board_at_rest(*layer) && pending_one_shot_timers(engine::Director::instance().scheduler(), *layer) == 0)
        break;
      continue;
    }
    if (MenuLayer* menu = menu_layer()) {
      if (menu_at_rest(*menu)) break;
      continue;
    }
    // Neither game nor menu: with no scene at all there is nothing to wait for, so the loop ends
    // after one frame.
    engine::Node* root = engine::Director::instance().running_scene();
    if (!root || board_is_quiet(*root)) break;
  }
  return ran;
}

nlohmann::ordered_json ScenarioRunner::dump(bool with_untranslated) const {
  // The menu has its own set of keys. Any other screen gets the board keys, with a null layer
  // unless the game is shown. The keys added below are common to both.
  const MenuLayer* menu = menu_layer();
  nlohmann::ordered_json j = menu ? dump_menu_state(*menu, frames_) : dump_state(game_layer(), frames_);
  // Where the keyboard focus is (design coordinates), null while none shows.
  if (auto target = engine::FocusNavigator::instance().focused())
    j["focus"] = {static_cast<int>(std::lround(target->centre.x)), static_cast<int>(std::lround(target->centre.y))};
  else
    j["focus"] = nullptr;
  j["scene"] = scene_name();
  // The settings are read only once a session has pointed them at the data folder; before that
  // these keys are absent.
  if (session_) {
    auto& settings = engine::UserDefault::instance();
    j[kGdprCountryKey] = settings.get_string_for_key(kGdprCountryKey, "");
    j[kGdprAgreeKey] = settings.get_bool_for_key(kGdprAgreeKey, false);
    j[kGdprCheckOnKey] = settings.get_bool_for_key(kGdprCheckOnKey, true);
  }
  j["exit_requested"] = host_ ? host_->exit_calls : 0;
  j["opened_urls"] = host_ ? host_->opened_urls : std::vector<std::string>{};
  j["toasts"] = host_ ? host_->toasts : std::vector<std::string>{};
  j["app_ended"] = session_ && engine::Director::instance().has_ended();
  j["ex_cLanguage"] = static_cast<int>(ex_cLanguage);
  // What a player of the language would read in another (English words, captions not the language's).
  // Walking every node of the screen is left out of the dumps that only look up another key.
  const engine::Node* root = session_ ? engine::Director::instance().running_scene() : nullptr;
  // Without the flag the key is missing altogether, so lookup() fails on it; 'await' and 'expect'
  // set the flag when they ask for it by name.
  if (with_untranslated)
    j["untranslated"] = root ? untranslated_texts(*root, ex_cLanguage) : std::vector<std::string>{};
  return j;
}

// The screen shown decides where the tag is looked for. The item is activated directly, without a
// touch at its position, so an item scrolled or moved off the screen can still be pressed.
bool ScenarioRunner::press(int tag) {
  if (MenuLayer* menu = menu_layer()) return press_on_menu(*menu, tag, false);
  GameLayer* layer = game_layer();
  if (!layer) {
    // Another screen (terms, consent, logo, menu): any of its buttons by tag.
    engine::Node* root = session_ ? engine::Director::instance().running_scene() : nullptr;
    if (!root) return fail("no game screen to press on");
    // Visible items win; a hidden one is taken only if no visible one has the tag.
    engine::MenuItem* item = find_item(*root, tag, true);
    if (!item) item = find_item(*root, tag);
    if (!item) return fail("the " + scene_name() + " screen has no menu item with tag " + std::to_string(tag));
    // A press on a disabled menu does nothing, yet succeeds: only a missing item is a script
    // error.
    if (engine::Menu* menu = enclosing_menu(item); menu && !menu->is_enabled()) return true;
    item->activate();
    return true;
  }
  // The open popup's buttons come first (several popups share tags), then any button on screen, then any at all.
  engine::MenuItem* item = nullptr;
  if (engine::Node* popup = layer->popups().open_popup(); popup && popup->is_visible())
    item = find_item(*popup, tag, true);
  if (!item) item = find_item(*layer, tag, true);
  if (!item) item = find_item(*layer, tag);
  if (!item) return fail("the game screen has no menu item with tag " + std::to_string(tag));
  // A disabled menu ignores the finger; so does the press.
  if (engine::Menu* menu = enclosing_menu(item); menu && !menu->is_enabled()) return true;
  item->activate();
  return true;
}

// What a finger can press: a visible item whose menu takes touches. Items
// outside the map come first, so the shop (tag 0) wins over stage 1 unless
// the stage is asked for by name.
bool ScenarioRunner::press_on_menu(MenuLayer& menu, int tag, bool stage) {
  // With stage set only the map is searched; otherwise the rest of the menu comes first and the
  // map is the fallback on the next line. Unlike press() on other screens, hidden items are not
  // taken here.
  engine::MenuItem* item = stage ? find_menu_item(*menu.map_view, tag) : find_menu_item(menu, tag, menu.map_view);
  if (!item && !stage) item = find_menu_item(*menu.map_view, tag);
  if (!item) return fail("the menu has no visible item with tag " + std::to_string(tag));
  if (engine::Menu* owner = enclosing_menu(item); owner && !owner->is_enabled()) return true;
  item->activate();
  return true;
}

// Returns 0 when every line succeeded and 1 at the first that did not; later lines are then not
// run and no screenshot is written.
int ScenarioRunner::run(std::istream& script, const std::string& name) {
  std::string line;
  int line_no = 0;
  while (std::getline(script, line)) {
    ++line_no;
    if (!execute(line, name, line_no)) return 1;
  }
  if (!options_.screenshot_path.empty() && options_.backend) {
    // The screenshot belongs to no line, so its error message carries only the script's name.
    where_ = name;
    if (std::string why; !options_.backend->save_screenshot(options_.screenshot_path, &why)) {
      fail("cannot write the screenshot " + why);
      return 1;
    }
  }
  return 0;
}

bool ScenarioRunner::execute(const std::string& line, const std::string& name, int line_no) {
  // Set before dispatch(), because fail() puts it in front of each message.
  where_ = name + ":" + std::to_string(line_no);
  const auto words = split_words(line);
  // A '#' starts a comment only at the first word; after a command it counts as one more argument.
  if (words.empty() || words[0][0] == '#') return true;
  // A sheet the game needs did not load: the game has said so and stopped.
  return dispatch(words) && !engine::Director::instance().has_failed();
}

// The commands up to 'lang' work without a session, so that a script can choose folder, clock,
// stage and language before the game starts. All later ones open it first.
bool ScenarioRunner::dispatch(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  const size_t args = w.size() - 1;
  auto usage = [&](const char* form) { return fail("'" + cmd + "' takes " + form); };
  // On failure the message names the word and its range, and value keeps what it had.
  auto number = [&](size_t i, int64_t lo, int64_t hi, int64_t& value) {
    auto v = parse_number(w[i], lo, hi);
    if (!v)
      return fail("bad number '" + w[i] + "' for '" + cmd + "' (" + std::to_string(lo) + ".." + std::to_string(hi) +
                  ")");
    value = *v;
    return true;
  };
  int64_t a = 0, b = 0, c = 0, d = 0;

  if (cmd == "data") {
    if (args != 1) return usage("a folder");
    // The session has already locked the folder and loaded its state, so changing it now would
    // have no effect.
    if (session_) return fail("'data' must come before the first command that uses the game's state");
    std::error_code ec;
    fs::create_directories(w[1], ec);
    if (!fs::is_directory(w[1], ec)) return fail("missing folder '" + w[1] + "' that cannot be made");
    data_dir_ = fs::absolute(w[1], ec).string();
    return true;
  }
  if (cmd == "clock") {
    if (args != 1) return usage("SECONDS");
    if (!number(1, engine::clock::kEarliestSecond, engine::clock::kLatestSecond, a)) return false;
    // Kept for start_up(), which sets the clock again at each boot, and applied at once to a
    // session that is running.
    clock_seconds_ = a;
    if (session_) engine::clock::set_fixed(a);
    return true;
  }
  if (cmd == "stage") {
    if (args != 1) return usage("a stage file (binary or .txt)");
    fs::path path(w[1]);
    // A relative path counts from the script's folder, so a script can be run from anywhere. A
    // script without a folder uses the working directory.
    if (path.is_relative() && !options_.script_dir.empty()) path = fs::path(options_.script_dir) / path;
    const stage::Loaded loaded = stage::load(path.string());
    if (loaded.status == stage::Loaded::Status::unreadable) return fail("missing file '" + path.string() + "'");
    if (loaded.status != stage::Loaded::Status::ok) return fail(loaded.message);
    return use_stage(loaded.bytes);
  }

  if (cmd == "country" || cmd == "lang") {
    if (args != 1) return usage("a code, e.g. DE or ko_KR ('-' for none)");
    // The language as the desktop host reports it (Indonesian as "in", also when given "id").
    const std::string value = w[1] == "-" ? "" : cmd == "lang" ? host_language_code(w[1]) : w[1];
    // For '-' the value is an empty text and not nullopt: the host then answers with that text
    // instead of asking the one underneath.
    if (cmd == "country") {
      host_->country = value;
    } else {
      host_->language = value;
      // Kept besides the host's copy, so that a later boot selects the language again after the
      // globals are reset.
      language_code_ = value;
      if (session_) {
        char code[8] = {};
        value.copy(code, sizeof code - 1);
        ex_cLanguage = language_index_for_code(code);
      }
    }
    return true;
  }

  // Checked before the session opens, so a misspelt command does not create a data folder. A new
  // command needs both a name here and a branch below: without the name it is refused, without the
  // branch it does nothing and succeeds.
  static const char* const kKnown[] = {"mode",  "index", "progress", "gold",   "items",  "start",   "tap",
                                       "touch", "press", "key",      "frames", "settle", "dump",    "expect",
                                       "auto",  "info",  "boot",     "menu",   "scroll", "message", "opponent",
                                       "await", "times", "pace",     "best",   "point",  "reward"};
  bool known = false;
  for (const char* k : kKnown) known |= cmd == k;
  if (!known) return fail("unknown command '" + cmd + "'");
  if (!ensure_session()) return false;

  if (cmd == "mode") {
    if (args != 1) return usage("stage, challenge or versus");
    if (w[1] == "stage")
      ex_cPlaytype = play_type::stage;
    else if (w[1] == "challenge")
      ex_cPlaytype = play_type::challenge;
    else if (w[1] == "versus")
      ex_cPlaytype = play_type::versus;
    else
      return fail("unknown mode '" + w[1] + "' (stage, challenge or versus)");
  } else if (cmd == "index") {
    if (args != 1) return usage("a stage index");
    if (!number(1, 0, kStageCount - 1, a)) return false;
    ex_nProbIdx = static_cast<int16_t>(a);
  } else if (cmd == "progress") {
    if (args < 1 || args > kStageCount) return usage("one progress code (0..5) per stage from index 0");
    // Codes are stored as they are read: "progress 1 2" sets stages 0 and 1 and leaves the others
    // alone, and a bad code leaves those before it stored.
    for (size_t i = 1; i <= args; ++i) {
      if (!number(i, 0, kProbLocked, a)) return false;
      ex_cProb[i - 1] = static_cast<int8_t>(a);
    }
  } else if (cmd == "gold") {
    if (args != 1) return usage("an amount of gold");
    if (!number(1, 0, INT32_MAX, a)) return false;
    ex_nGold = static_cast<int32_t>(a);
  } else if (cmd == "best") {
    // The challenge's kept best score (0: never played).
    if (args != 1) return usage("a challenge score");
    if (!number(1, 0, INT32_MAX, a)) return false;
    ex_nArcdScore = static_cast<int32_t>(a);
  } else if (cmd == "info") {
    if (args != 5) return usage("the five settings bytes");
    for (size_t i = 1; i <= args; ++i) {
      if (!number(i, 0, INT8_MAX, a)) return false;
      ex_cInfo[i - 1] = static_cast<int8_t>(a);
    }
  } else if (cmd == "times") {
    // The time file's fields: free-spin time, chest time, chest stage, chest stars.
    if (args != 4) return usage("SPIN_TIME TREASURE_TIME TREASURE_INDEX TREASURE_STARS");
    // All four are checked before the first is stored, so a bad number changes none of them.
    if (!number(1, 0, engine::clock::kLatestSecond, a) || !number(2, 0, engine::clock::kLatestSecond, b) ||
        !number(3, 0, kStageCount - 1, c) || !number(4, INT8_MIN, INT8_MAX, d))
      return false;
    ex_lSpinTime = a;
    ex_lTreasureTime = b;
    ex_nTreasureIdx = static_cast<int16_t>(c);
    ex_cTreasureStar = static_cast<int8_t>(d);
  } else if (cmd == "items") {
    if (args != kItemCount) return usage("five booster counts");
    for (size_t i = 1; i <= args; ++i) {
      if (!number(i, 0, INT16_MAX, a)) return false;
      ex_nItem[i - 1] = static_cast<int16_t>(a);
    }
  } else if (cmd == "start") {
    if (args != 0) return usage("nothing");
    return start();
  } else if (cmd == "boot") {
    if (args != 0) return usage("nothing");
    return boot();
  } else if (cmd == "tap" || cmd == "touch") {
    if (args != (cmd == "tap" ? 2u : 4u)) return usage(cmd == "tap" ? "X Y" : "X1 Y1 X2 Y2");
    // Columns run from 0 to 8 and rows from 1 to 9, so the first and last of the 11 rows in the
    // dump cannot be touched.
    if (!number(1, 0, 8, a) || !number(2, 1, 9, b)) return false;
    // A tap ends where it began. "touch 3 4 4 4" begins at column 3, row 4, then moves to and ends
    // at column 4. No frame runs in between, so the result shows only after 'frames' or 'settle'.
    c = a, d = b;
    if (cmd == "touch" && (!number(3, 0, 8, c) || !number(4, 1, 9, d))) return false;
    auto& events = engine::Director::instance().event_dispatcher();
    events.dispatch_touch_began(cell_centre(static_cast<int>(a), static_cast<int>(b)));
    if (cmd == "touch") events.dispatch_touch_moved(cell_centre(static_cast<int>(c), static_cast<int>(d)));
    events.dispatch_touch_ended(cell_centre(static_cast<int>(c), static_cast<int>(d)));
  } else if (cmd == "point") {
    // A finger down and up at a point of the design screen, on whatever is there.
    if (args != 2) return usage("X Y (design pixels)");
    // The highest coordinate is one less than the size, which keeps the point on the design
    // screen.
    if (!number(1, 0, static_cast<int64_t>(kDesignWidth) - 1, a) ||
        !number(2, 0, static_cast<int64_t>(kDesignHeight) - 1, b))
      return false;
    auto& events = engine::Director::instance().event_dispatcher();
    const engine::Vec2 at{static_cast<float>(a), static_cast<float>(b)};
    events.dispatch_touch_began(at);
    events.dispatch_touch_ended(at);
  } else if (cmd == "reward") {
    // The host reports a rewarded advert of N gold, as its entry point does.
    if (args != 1) return usage("an amount of gold");
    if (!number(1, 1, 99999, a)) return false;
    setRewardGold(static_cast<int32_t>(a));
  } else if (cmd == "menu") {
    if (args != 0) return usage("nothing");
    return start_menu();
  } else if (cmd == "scroll") {
    if (args != 1) return usage("a content position of the map");
    MenuLayer* menu = menu_layer();
    if (!menu || !menu->map_view) return fail("no menu to scroll");
    if (!number(1, -200000, 200000, a)) return false;
    menu->map_view->set_content_offset({0, static_cast<float>(a)});
    // One frame passes, so the next command meets a menu already stepped at its new position.
    run_frames(1);
  } else if (cmd == "press" && args == 2 && w[1] == "stage") {
    // This branch has to stand before the plain press, which would refuse the two arguments.
    MenuLayer* menu = menu_layer();
    if (!menu) return fail("no menu to press a stage on");
    if (!number(2, 0, kStageCount - 1, a)) return false;
    return press_on_menu(*menu, static_cast<int>(a), true);
  } else if (cmd == "press") {
    if (args != 1) return usage("a menu item tag (or 'stage' and a stage index on the menu)");
    if (!number(1, INT32_MIN, INT32_MAX, a)) return false;
    return press(static_cast<int>(a));
  } else if (cmd == "auto") {
    // The HUD's automatic-play switch: its off picture turns it on, its on picture off.
    if (args != 1 || (w[1] != "on" && w[1] != "off")) return usage("'on' or 'off'");
    return press(w[1] == "on" ? game_tag::auto_play_on : game_tag::auto_play_off);
  } else if (cmd == "key") {
    static const std::pair<const char*, engine::KeyCode> kKeys[] = {
        {"back", engine::KeyCode::back},   {"up", engine::KeyCode::up},       {"down", engine::KeyCode::down},
        {"left", engine::KeyCode::left},   {"right", engine::KeyCode::right}, {"enter", engine::KeyCode::enter},
        {"space", engine::KeyCode::space}, {"1", engine::KeyCode::digit1},    {"2", engine::KeyCode::digit2},
        {"3", engine::KeyCode::digit3},    {"4", engine::KeyCode::digit4},    {"5", engine::KeyCode::digit5},
        {"p", engine::KeyCode::letter_p},  {"a", engine::KeyCode::letter_a},  {"v", engine::KeyCode::letter_v}};
    const engine::KeyCode* key = nullptr;
    // The pair is bound by reference, so key points into the static table and stays valid after
    // the loop. A wrong number of arguments matches nothing and ends in the usage message below.
    for (const auto& [name, code] : kKeys)
      if (args == 1 && w[1] == name) key = &code;
    if (!key) return usage("one of back, up, down, left, right, enter, space, 1..5, p, a, v");
    auto& events = engine::Director::instance().event_dispatcher();
    // Down and up arrive without a frame between them, so a held key cannot be played this way.
    events.dispatch_key(*key, true);
    events.dispatch_key(*key, false);
  } else if (cmd == "frames") {
    if (args != 1) return usage("a number of frames");
    if (!number(1, 0, 100000000, a)) return false;
    run_frames(a);
  } else if (cmd == "settle") {
    if (args > 1) return usage("at most a number of frames");
    // Without an argument the limit is 1200 frames, which is 20 s of play at 60 frames per second.
    a = 1200;
    if (args == 1 && !number(1, 1, 100000000, a)) return false;
    settle(a);
    // The board is checked even if the limit ran out before it came to rest.
    if (GameLayer* layer = game_layer()) {
      const std::string faults = check_board_invariants(*layer);
      if (!faults.empty()) return fail("the board is not consistent after settle: " + faults);
    }
  } else if (cmd == "message") {
    if (args < 1 || args > 2) return usage("CODE [TEXT]");
    if (!number(1, 0, 255, a)) return false;
    // The code is the first byte and the text follows without a separator: "message 65 hi" sends
    // the three bytes A, h and i. The length is passed along, so code 0 does not cut the message
    // short.
    std::string bytes(1, static_cast<char>(a));
    if (args == 2) bytes += w[2];
    setMultiPlayMessage(bytes.data(), static_cast<int>(bytes.size()));
  } else if (cmd == "pace") {
    if (args != 1) return usage("FPS (0: as fast as it can)");
    if (!number(1, 0, 1000, a)) return false;
    pace_fps_ = static_cast<int>(a);
    // The plan starts now, so the first paced frame is not held up by an older one.
    next_frame_ = std::chrono::steady_clock::now();
  } else if (cmd == "opponent") {
    if (args != 1 || (w[1] != "bot" && w[1] != "leave" && w[1] != "match")) return usage("'bot', 'leave' or 'match'");
    if (w[1] == "match") {
      doMultiPlayStart();  // whichever host runs the game finds the match
      return true;
    }
    if (w[1] == "leave") {
      if (opponent_) opponent_->leave();
      return true;
    }
    // The same object serves again after 'leave', so a script can bring the opponent back.
    if (!opponent_) opponent_ = std::make_unique<ComputerOpponent>();
    opponent_->set_patient(true);
    // The opponent is started from the running program's own file. It gets the assets root that
    // start_up() set to the overlay, along with the clock and index of this game.
    if (!opponent_->start("/proc/self/exe", engine::FileUtils::instance().assets_root(), clock_seconds_,
                          ex_cEtcProbIdx))
      return fail("the computer opponent cannot be started");
  } else if (cmd == "await") {
    // Frames until a key of the dump takes one of the values, for at most 20 s of real time: what another
    // process sends takes real time to arrive.
    if (args < 2) return usage("KEY VALUE [VALUE...]");
    // Each word is a JSON value of its own, so a text needs its quotes, as in await scene "game",
    // and cannot hold spaces. All are parsed before the waiting starts, so a mistyped one fails at
    // once.
    std::vector<nlohmann::ordered_json> wanted;
    for (size_t i = 2; i < w.size(); ++i) {
      wanted.push_back(nlohmann::ordered_json::parse(w[i], nullptr, false));
      if (wanted.back().is_discarded()) return fail("'" + w[i] + "' is not a JSON value");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      nlohmann::ordered_json actual;
      if (!lookup(dump(w[1] == "untranslated"), w[1], actual)) return fail("the dump has no '" + w[1] + "'");
      // Tested before the time limit, so a value that arrives in the last round still counts. A
      // key the dump lacks fails at once instead of waiting.
      if (std::find(wanted.begin(), wanted.end(), actual) != wanted.end()) break;
      if (std::chrono::steady_clock::now() > until)
        return fail("waited 20 s for " + w[1] + " to change from " + actual.dump());
      // Building a dump is the costly part, so ten frames pass per look; the short sleep leaves
      // the other process time to run.
      run_frames(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  } else if (cmd == "dump") {
    if (args != 0) return usage("nothing");
    out_ << dump().dump() << std::endl;  // flushed: a driving program may wait for it
  } else if (cmd == "expect") {
    if (args < 2) return usage("KEY VALUE");
    std::string text;
    // The words are joined with one space each, so a JSON array or text may contain spaces here,
    // but a run of several becomes one.
    for (size_t i = 2; i < w.size(); ++i) text += (i > 2 ? " " : "") + w[i];
    // Tested on the text before a value is built from it, because writing out a nested value
    // recurses once per level.
    if (engine::json_depth(text) > engine::kJsonDepthLimit)
      return fail("'" + text.substr(0, 40) + "...' is nested deeper than " + std::to_string(engine::kJsonDepthLimit) +
                  " levels");
    const auto expected = nlohmann::ordered_json::parse(text, nullptr, false);
    if (expected.is_discarded()) return fail("'" + text + "' is not a JSON value");
    nlohmann::ordered_json actual;
    if (!lookup(dump(w[1] == "untranslated"), w[1], actual)) return fail("the dump has no '" + w[1] + "'");
    // The comparison is by JSON value and not by spelling: 1 equals 1.0, and spaces between array
    // elements do not matter.
    if (actual != expected) return fail("expected " + w[1] + " = " + expected.dump() + ", got " + actual.dump());
  }
  return true;
}

int run_scenario(std::istream& script, const std::string& name, engine::Backend* backend,
                 const std::string& screenshot_path, std::function<void()> on_start_up, const std::string& data_dir,
                 const std::string& language, const std::string& country) {
  // The assets folder is left empty, so ensure_session() takes the one already set or searches for
  // it.
  ScenarioOptions options;
  options.data_dir = data_dir;
  options.language = language;
  options.country = country;
  options.backend = backend;
  options.screenshot_path = screenshot_path;
  options.on_start_up = std::move(on_start_up);
  // The name "-" has no folder, so relative stage paths then count from the working directory.
  if (name != "-") options.script_dir = fs::path(name).parent_path().string();
  ScenarioRunner runner(options, std::cout, std::cerr);
  // The runner is destroyed on return, so the session and a temporary data folder are gone when
  // the caller gets the result.
  return runner.run(script, name);
}
