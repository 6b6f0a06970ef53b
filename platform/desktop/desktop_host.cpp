/*
 * Answers the game's static host calls on the desktop: a table built once maps class and method
 * name to a handler, and call_static runs the one whose descriptor and arguments fit. Handlers
 * that have a reply post it to a locked queue, and the per-frame step empties that queue, then
 * advances the computer opponent, turns match service events into host messages and watches the
 * world map. Versus play takes one of two routes, the service when a connection is set and
 * otherwise a computer opponent in its own process. Settings and one fixed-size snapshot file
 * carry sign-in and progress from run to run.
 */
#include "platform/desktop/desktop_host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "board/game_layer.h"
#include "engine/actions.h"
#include "engine/atomic_file.h"
#include "engine/bounded_read.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/user_default.h"
#include "menu/menu_layer.h"
#include "platform/desktop/leaderboard_popup.h"
#include "state/finish_texts.h"
#include "state/globals.h"
#include "state/host_entry.h"
#include "state/host_native.h"
#include "state/number_format.h"
#include "state/text_boxes.h"
#include "state/text_tables.h"
#include "state/texts.h"

extern char** environ;

const int32_t kSandboxProductAmounts[8] = {100, 300, 600, 1300, 3000, 8000, 5001, 30001};

namespace {

// Descriptors in JNI form. call_static compares them as text, so a handler is reached only when
// the game's call spells its descriptor exactly like this.
constexpr const char* kVoid = "()V";
constexpr const char* kInt = "(I)V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kSnapshot = "([I[B)V";
constexpr const char* kTextResult = "()Ljava/lang/String;";

constexpr const char* kStoreUrl = "https://play.google.com/store/apps/details?id=";
constexpr const char* kHomepageUrl = "https://www.quorvan.com/";
constexpr const char* kFacebookUrl = "https://www.facebook.com/quorvan";
constexpr const char* kYoutubeUrl = "https://www.youtube.com/@quorvan";
constexpr const char* kShareUrl = "https://www.quorvan.com/tessolvane";
constexpr const char* kHelpUrl = "https://www.quorvan.com/tessolvane/help";
// Rating the game opens the project's own page (the README's home page), or
// the address of the setting "HOMEPAGE" when it holds one, never a phone store.
constexpr const char* kOwnPackage = "com.quorvan.pelarind";
constexpr const char* kProjectPageKey = "HOMEPAGE";
constexpr const char* kProjectPageUrl = "https://www.quorvan.com/tessolvane";
constexpr const char* kSandboxPrices = "SANDBOX|SANDBOX|SANDBOX|SANDBOX|SANDBOX|SANDBOX|SANDBOX|SANDBOX";

constexpr const char* kSignedInKey = "DESKTOP_SIGNED_IN";
constexpr const char* kTreasureKey = "DESKTOP_FIRST_TREASURE";
constexpr const char* kVersusUsedKey = "DESKTOP_VERSUS_USED";
constexpr const char* kServiceFile = "desktop_service.dat";
// Together 7 * 4 + 5003 = 5031 bytes. The reader accepts a file of exactly this size, so changing
// either count makes the records already on disk unreadable.
constexpr size_t kSnapshotNumbers = 7, kSnapshotBytes = 5003;
constexpr size_t kServiceFileSize = kSnapshotNumbers * 4 + kSnapshotBytes;

constexpr float kToastSeconds = 2.0f;
constexpr int kToastZ = 100000;

constexpr int kVersusBoards = 20;        // "data/multi01.dat" .. "data/multi20.dat"
constexpr int kMatchRepeatFrames = 120;  // a second V this soon after the first asks nothing more
constexpr int kVersusKeyPriority = -2;   // before the focus navigator; both see every key

// The versus screen is the running scene and is not on its way out.
bool versus_screen_shown() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene || ex_cPlaytype != play_type::versus) return false;
  // The first GameLayer among the scene's direct children decides; one nested deeper is not found.
  for (engine::Node* child : scene->children())
    if (auto* game = dynamic_cast<GameLayer*>(child)) return !game->leaving;
  return false;
}

// A message that is only its code: the character's value is the number the game sees, so 'd' is
// 100, 'n' is 110 and 'o' is 111.
void queue_code(char code) { setMultiPlayMessage(&code, 1); }

void queue_score(int32_t score) {
  char message[8];
  // The clamp keeps the text at exactly the six characters sent below, 'm' (109) and five digits:
  // 2500 becomes "m02500", and 120000 is sent as "m99999".
  std::snprintf(message, sizeof message, "m%05d", static_cast<int>(std::clamp(score, 0, 99999)));
  setMultiPlayMessage(message, 6);
}

// The world map is the running scene and is not on its way out.
bool world_map_shown() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return false;
  for (engine::Node* child : scene->children())
    if (auto* menu = dynamic_cast<MenuLayer*>(child)) return !menu->leaving;
  return false;
}

// Hands over pointer and length rather than a C string, so a zero byte inside the text, as in the
// sign-out message, still counts.
host_entry::Bytes bytes_of(const std::string& text) {
  return {reinterpret_cast<const int8_t*>(text.data()), text.size()};
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A store page is only opened for a package name; anything else could turn
// the address into another one.
bool is_package_name(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  for (char c : name)
    if (!is_letter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_') return false;
  return true;
}

bool is_web_address(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  // Bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 text, are not mistaken for
  // negative values below the space. Spaces, control characters and DEL refuse the whole address.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// The last snapshot the game sent: 7 little-endian numbers, then the bytes.
struct ServiceRecord {
  std::vector<int32_t> numbers;
  std::vector<int8_t> bytes;
};

std::string service_path() { return engine::FileUtils::instance().writable_path() + kServiceFile; }

// Gives a complete record or none: a missing, shorter or longer file counts as no record, so
// callers can index the numbers and bytes without checking sizes again.
std::optional<ServiceRecord> read_service_record() {
  const engine::BoundedRead read = engine::read_bounded(service_path(), kServiceFileSize);
  if (!read.ok || read.too_large || read.data.size() != kServiceFileSize) return std::nullopt;
  const std::vector<uint8_t> raw(read.data.begin(), read.data.end());
  ServiceRecord record;
  for (size_t i = 0; i < kSnapshotNumbers; ++i) {
    uint32_t v = 0;
    // Built byte by byte, so the file reads the same whatever the machine's byte order: 2C 01 00
    // 00 gives 0x012C, which is 300.
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(raw[i * 4 + b]) << (8 * b);
    record.numbers.push_back(static_cast<int32_t>(v));
  }
  record.bytes.assign(raw.begin() + kSnapshotNumbers * 4, raw.begin() + kServiceFileSize);
  return record;
}

// Writes whatever counts it is given. record_snapshot checks them first; other counts would make a
// file that read_service_record refuses.
void write_service_record(const std::vector<int32_t>& numbers, const std::vector<int8_t>& bytes) {
  std::vector<uint8_t> raw;
  raw.reserve(kServiceFileSize);
  for (int32_t n : numbers)
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * b)));
  for (int8_t c : bytes) raw.push_back(static_cast<uint8_t>(c));
  // The file is replaced as a whole, so an interrupted write does not leave a half-written record
  // in place of the last good one.
  write_file_atomically(service_path(), raw.data(), raw.size());
}

struct Progress {
  int cleared = 0, stars = 0;
  int32_t challenge = 0;
};

// Sums up a snapshot for the records and achievements toasts. It relies on read_service_record
// having filled in every number and byte.
Progress progress_of(const ServiceRecord& record) {
  Progress p;
  p.challenge = record.numbers[0];
  // The stage codes start at byte 3. A code of 0 to 3 is a cleared stage with that many stars and
  // any other value is skipped: codes 3, 0, -1, 2 give 3 cleared and 5 stars.
  for (size_t i = 3; i < record.bytes.size(); ++i) {
    int8_t code = record.bytes[i];
    if (code >= 0 && code <= 3) ++p.cleared, p.stars += code;
  }
  return p;
}

}  // namespace

DesktopLocale parse_posix_locale(const std::string& locale) {
  // Drops the encoding and the modifier, whichever comes first. With neither present the search
  // gives npos and the whole name stays.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {"en", ""};
  for (char& c : name) c = c == '-' ? '_' : c;
  std::string language = name.substr(0, name.find('_'));
  std::string country = name.find('_') == std::string::npos ? "" : name.substr(name.find('_') + 1);
  // A language that is not two or three characters long is not trusted as a code, and the whole
  // locale falls back to English, country included.
  if (language.size() < 2 || language.size() > 3) return {"en", ""};
  // Lower-cased before the comparison below, so "ID" is recognised as Indonesian as well as "id".
  for (char& c : language) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (language == "id") language = "in";
  // Only one to three letters count as a country; otherwise the language goes out alone. "es_419"
  // gives {"es", ""}, and "zh_Hant_TW" gives {"zh", ""} because everything after the first
  // underscore is taken as the country.
  bool country_ok = !country.empty() && country.size() <= 3;
  for (char c : country) country_ok = country_ok && is_letter(c);
  if (!country_ok) return {language, ""};
  return {language + "_" + country, country};
}

DesktopLocale locale_from_environment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first one with a value settles it even if it names no
    // usable language: LC_ALL=C gives English although LANG says ko_KR.
    if (value && *value) return parse_posix_locale(value);
  }
  return {"en", ""};
}

// The whole of `browser` is one program name, looked up on the PATH, so a setting with options in
// it would not be split into arguments. When the program cannot be started, nothing happens.
void launch_browser(const std::string& browser, const std::string& url) {
  // The spawn call wants a null-terminated array of non-const pointers but does not change the
  // strings, hence the casts.
  std::vector<char*> argv{const_cast<char*>(browser.c_str()), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, browser.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
  // Reap the browser launcher whenever it ends, without holding up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

// Does nothing without a running scene or with an empty text; DesktopHost::toast holds a text back
// until there is a scene.
void show_desktop_toast(const std::string& text) {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene || text.empty()) return;
  TextBox box = text_box(TextTable::host, kHostLeaderboard);
  engine::Label* label =
      create_text_label(text, box.font_size, engine::Size(box.line_width(), 0), engine::TextAlign::center);
  engine::Size size = label->content_size();
  auto* panel = engine::LayerColor::create(engine::Color4B{20, 20, 20, 200}, size.width + 40, size.height + 24);
  // Centres the panel on x = 360: a label 200 wide makes a panel 240 wide that runs from 240 to
  // 480.
  panel->set_position(360 - (size.width + 40) / 2, 160);
  label->set_anchor_point(engine::Vec2(0.5f, 0.5f));
  label->set_position((size.width + 40) / 2, (size.height + 24) / 2);
  panel->add_child(label);
  // The fade runs on the panel, so the panel's opacity has to carry over to the label or the text
  // would stay solid while its background fades.
  panel->set_cascade_opacity_enabled(true);
  scene->add_child(panel, kToastZ);
  // The steps run in order, so the panel is removed only after its fade, about 2.4 seconds after
  // it appeared.
  panel->run_action(engine::Sequence::create(
      {engine::DelayTime::create(kToastSeconds), engine::FadeOut::create(0.4f), engine::RemoveSelf::create()}));
}

DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)), open_link_(launch_browser), show_toast_(show_desktop_toast) {
  // Only remembered here; report_start tells the game about it once the host is installed.
  signed_in_ = engine::UserDefault::instance().get_bool_for_key(kSignedInKey, false);
  add_methods();
}

// The scheduled step, the key listener and the transport all point at this object, so they have to
// be withdrawn before it goes.
DesktopHost::~DesktopHost() { uninstall(); }

// One entry per class and method name: adding the same name again replaces the first, so a method
// cannot have two descriptors side by side.
void DesktopHost::add(const char* class_name, const char* name, const char* descriptor, Handler handler) {
  methods_[{class_name, name}] = Method{descriptor, std::move(handler)};
}

// Fills the table that call_static looks in. The handlers take their arguments by type without
// checks of their own, because call_static has matched them to the descriptor first. Most capture
// this host, so the table must not outlive it.
void DesktopHost::add_methods() {
  auto nothing = [](const std::vector<HostArg>&) {};
  // The returned handler keeps the pointer, not a copy of the text, so it may only be given
  // addresses that last as long as the host, such as the constants above.
  auto link = [this](const char* url) { return [this, url](const std::vector<HostArg>&) { open(url); }; };
  add(kHostClass, "doGameCall", kText, [this](const std::vector<HostArg>& a) {
    const std::string& package = std::get<std::string>(a[0]);
    if (package == kOwnPackage)
      open(project_page());
    else if (is_package_name(package))
      open(kStoreUrl + package);
  });
  add(kHostClass, "doHomepageCall", kVoid, link(kHomepageUrl));
  add(kHostClass, "doFacebookQuorvan", kVoid, link(kFacebookUrl));
  add(kHostClass, "doYoutubeQuorvan", kVoid, link(kYoutubeUrl));
  add(kHostClass, "doEtcLink", kVoid, link(kShareUrl));
  add(kHostClass, "doHelp", kVoid, link(kHelpUrl));
  add(kHostClass, "doCharge", kInt, [this](const std::vector<HostArg>& a) { charge(std::get<int32_t>(a[0])); });
  add(kHostClass, "doReward", kText, [this](const std::vector<HostArg>&) {
    // The reward is posted rather than credited here, so the game gets it between frames and not
    // in the middle of its own call.
    if (settings_.sandbox_store)
      post([] { host_entry::setReward(kSandboxRewardGold); });
    else
      toast(finish_text(kFinishNotAvailable));  // no advert to watch here
  });
  add(kHostClass, "doMultiPlayLogin", kVoid, [this](const std::vector<HostArg>&) { sign_in(true); });
  add(kHostClass, "doMultiPlayLogout", kVoid, [this](const std::vector<HostArg>&) { sign_in(false); });
  // Versus: the computer opponent plays its own board in a process of its own.
  add(kHostClass, "doMultiPlayStart", kVoid, [this](const std::vector<HostArg>&) {
    // Both scores belong to one match. A leftover score of 2500 would make the next match's result
    // look as if the player had already reached it.
    own_score_ = opp_score_ = 0;
    if (versus_) {
      // Retry on the versus screen: the next match.
      versus_from_map_ = false;
      versus_->want();
      return;
    }
    // /proc/self/exe is the running program itself, so the opponent is another process of the same
    // executable. It gets the clock as its seed and the board the player is on.
    opponent_.start("/proc/self/exe", engine::FileUtils::instance().assets_root(), engine::clock::wall_seconds(),
                    ex_cEtcProbIdx);
  });
  add(kHostClass, "doMultiPlayEnd", kVoid, [this](const std::vector<HostArg>&) {
    if (versus_) versus_->leave();  // at once: the opponent wins now, not after a time-out
    versus_from_map_ = false;
    opponent_.stop();
  });
  // The service referees the player's score; against the computer the host does: once the player has
  // 2500 the computer's later taps are not relayed, so one side wins.
  add(kHostClass, "doMultiPlayScore", kInt, [this](const std::vector<HostArg>& a) {
    // Kept as well as sent on: when the service later names this side the winner, versus_events
    // needs it to tell whether the game has already won by its own score.
    own_score_ = std::get<int32_t>(a[0]);
    if (versus_) versus_->report(own_score_);
    if (own_score_ >= versus::kWinScore) opponent_.stop();
  });
  add(kHostClass, "doInfoChange", kSnapshot, [this](const std::vector<HostArg>& a) { record_snapshot(a); });
  add(kHostClass, "doMultiPlayResult", kSnapshot, [this](const std::vector<HostArg>& a) { record_snapshot(a); });
  // The challenge's best score goes to the service's leaderboard too (it keeps the best per player).
  add(kHostClass, "doArcdPlayResult", kSnapshot, [this](const std::vector<HostArg>& a) {
    record_snapshot(a);
    if (versus_) versus_->record(ex_nArcdScore);
  });
  add(kHostClass, "doFirstTreasureGet", kVoid, [](const std::vector<HostArg>&) {
    engine::UserDefault::instance().set_bool_for_key(kTreasureKey, true);
    engine::UserDefault::instance().flush();
  });
  add(kHostClass, "doLeaderboards", kVoid, [this](const std::vector<HostArg>&) { show_leaderboard(); });
  add(kHostClass, "doAchievement", kVoid, [this](const std::vector<HostArg>&) { show_achievements(); });
  add(kHostClass, "doToastMessage", kText,
      [this](const std::vector<HostArg>& a) { toast(std::get<std::string>(a[0])); });
  // Registered although they do nothing, so that call_static reports these calls as handled.
  for (const char* advert : {"doBannerAdOn", "doBannerAdOff", "doMiddleAdOn", "doMiddleAdOff", "doFullAdOn"})
    add(kHostClass, advert, kVoid, nothing);
  add(kHostClass, "doExit", kVoid, [](const std::vector<HostArg>&) { engine::Director::instance().end(); });
  add(kGdprHostClass, "gdpr_openUrl", kText, [this](const std::vector<HostArg>& a) {
    const std::string& url = std::get<std::string>(a[0]);
    if (is_web_address(url)) open(url);
  });
}

// True means a handler ran, not that it achieved anything. An unknown name, a different descriptor
// or arguments that do not fit it give false, and then nothing has run.
bool DesktopHost::call_static(const char* class_name, const char* method, const char* descriptor,
                              const std::vector<HostArg>& args) {
  auto it = methods_.find({class_name, method});
  if (it == methods_.end() || it->second.descriptor != descriptor || !args_fit_descriptor(descriptor, args, 'V'))
    return false;
  it->second.handler(args);
  return true;
}

std::optional<std::string> DesktopHost::call_static_string(const char* class_name, const char* method,
                                                           const char* descriptor, const std::vector<HostArg>& args) {
  // The only calls that return text are two on the GDPR class, so they are compared directly
  // instead of going through the table.
  if (std::strcmp(class_name, kGdprHostClass) != 0 || !args_fit_descriptor(descriptor, args, 'S') ||
      std::strcmp(descriptor, kTextResult) != 0)
    return std::nullopt;
  if (std::strcmp(method, "gdpr_getCountry") == 0) return settings_.locale.country;
  // Only the part before the underscore is given: "ko_KR" answers "ko", and "en", which has none,
  // is returned whole.
  if (std::strcmp(method, "gdpr_getLanguage") == 0)
    return settings_.locale.language.substr(0, settings_.locale.language.find('_'));
  return std::nullopt;
}

void DesktopHost::install() {
  installed_ = true;
  set_host_transport(this);
  report_start();
  attach();
}

// May be called repeatedly: the step is unscheduled before it is scheduled, so it runs once per
// frame and not twice, and the key listener is added only when it is not registered.
void DesktopHost::attach() {
  auto& director = engine::Director::instance();
  director.scheduler().unschedule(nullptr, "desktop_host");
  director.scheduler().schedule(
      nullptr, "desktop_host", [this](float) { deliver_answers(); }, 0);
  if (!versus_key_) {
    versus_key_ = engine::EventListenerKeyboard::create();
    // The host's own reference keeps the listener alive when a Director reset drops it, so the
    // next attach can register the same one again.
    versus_key_->retain();
    versus_key_->on_key_pressed = [this](engine::KeyCode key, engine::Event*) {
      if (key == engine::KeyCode::letter_v) find_match();
    };
  }
  if (!versus_key_->is_registered())
    director.event_dispatcher().add_event_listener_with_fixed_priority(versus_key_, kVersusKeyPriority);
}

void DesktopHost::uninstall() {
  // Makes a second call harmless, such as the destructor's after an explicit uninstall.
  if (!installed_) return;
  installed_ = false;
  auto& director = engine::Director::instance();
  director.scheduler().unschedule(nullptr, "desktop_host");
  if (versus_key_) {
    if (versus_key_->is_registered()) director.event_dispatcher().remove_event_listener(versus_key_);
    versus_key_->release();
    versus_key_ = nullptr;
  }
  // Cleared only while it is still this host; one installed since then keeps its place.
  if (host_transport() == this) set_host_transport(nullptr);
}

void DesktopHost::report_start() {
  host_entry::setCountryLangVername(bytes_of(settings_.locale.country), bytes_of(settings_.locale.language),
                                    bytes_of(settings_.version));
  // Prices are reported only with the sandbox store on, the same setting that lets charge() credit
  // a purchase.
  if (settings_.sandbox_store) host_entry::setChargePrices(bytes_of(kSandboxPrices));
  // The language call empties the queue, so a remembered sign-in is reported after it.
  if (signed_in_) post([] { host_entry::setGooPlayMessage(bytes_of(std::string("g\x01", 2))); });
}

void DesktopHost::post(std::function<void()> answer) {
  std::lock_guard<std::mutex> lock(answers_lock_);
  answers_.push_back(std::move(answer));
}

// The frame's single entry point. A request made by watch_map at the end has its events looked at
// no earlier than the next frame's versus_events.
void DesktopHost::deliver_answers() {
  std::vector<std::function<void()>> due;
  {
    // The queue is swapped out under the lock and run after it is released. An answer may post
    // another, as a toast without a scene does; with the lock still held that would block on
    // itself. What it posts runs on the next frame.
    std::lock_guard<std::mutex> lock(answers_lock_);
    due.swap(answers_);
  }
  for (auto& answer : due) answer();
  // A fixed step, not the measured frame time, so the opponent plays slower when frames are slow,
  // as everything counted in frames does.
  opponent_.tick(1.0f / 60);  // one frame of the opponent's pace
  versus_events();
  watch_map();
}

void DesktopHost::watch_map() {
  // Counted before the map check, so the wait runs out on other screens too: 120 frames is two
  // seconds at 60 frames a second.
  if (match_cooldown_ > 0) --match_cooldown_;
  if (!world_map_shown()) return;
  if (match_on_map_) {
    // Cleared before asking, so the request is made once even when find_match fails.
    match_on_map_ = false;
    find_match();
    return;
  }
  // Until the player has asked for a match once, each run tells them how on the first map.
  if (settings_.versus_hint && !hinted_ && !engine::UserDefault::instance().get_bool_for_key(kVersusUsedKey, false))
    toast(host_text(kHostVersusKey));
  // Set on the first map frame that gets this far, whether or not the hint was shown, so the
  // setting is looked up once per run.
  hinted_ = true;
}

void DesktopHost::versus_events() {
  // Events come only from the match service; the computer opponent does not pass through here.
  if (!versus_) return;
  for (VersusEvent& e : versus_->take()) {
    switch (e.kind) {
      case VersusEvent::Kind::found: {
        if (settings_.versus_log)
          std::fprintf(stderr, "tessolvane: versus match %s found: side %d, board %d\n", e.match.match.c_str(),
                       e.match.side, e.match.board);
        // A match is for whoever asked for it: a map request needs the map still showing, and a
        // retry needs the versus screen. If the player has gone from one to the other in between,
        // neither holds and the match is given up.
        const bool for_map = versus_from_map_ && world_map_shown();
        const bool for_screen = !versus_from_map_ && versus_screen_shown();
        if (!for_map && !for_screen) {
          versus_->leave();  // nobody to play it: the opponent need not wait for the time-out
          versus_from_map_ = false;
          break;
        }
        versus_board_ = e.match.board;
        // Kept because the result names the winner by side, and this is what it is compared with.
        versus_side_ = e.match.side;
        own_score_ = opp_score_ = 0;
        // The service counts boards from 1 and the game from 0: board 1 becomes 0 and board 20
        // becomes 19.
        const auto board = static_cast<int8_t>(e.match.board - 1);
        // "c": the map opens the versus screen (the versus screen ignores it); "s": the match starts on it.
        setMultiPlayOppInfo(e.match.opp_flag.c_str(), board);
        setMultiPlaySelectId(board);
        // The map's request is now used up, so the next match found counts as a retry from the
        // versus screen.
        versus_from_map_ = false;
        if (!e.match.opp_name.empty()) {
          std::string text = host_text(kHostOpponent);
          const size_t at = text.find("{1}");
          // Replaces the three characters of the placeholder with the name. A text without the
          // placeholder is shown as it is.
          if (at != std::string::npos) text.replace(at, 3, e.match.opp_name);
          toast(text);
        }
        break;
      }
      case VersusEvent::Kind::score:
        if (!versus_screen_shown()) break;
        // Remembered so that a lost result does not send a score lower than one already shown.
        opp_score_ = e.score;
        queue_score(e.score);
        break;
      case VersusEvent::Kind::result:
        if (settings_.versus_log)
          std::fprintf(stderr, "tessolvane: versus match %s decided: side %d, winner %d (%s)\n", e.match.match.c_str(),
                       e.match.side, e.result.winner, versus::end_name(e.result.end));
        if (!versus_screen_shown()) break;
        // The screen shows the service's result and nothing else: a win the game did not reach by its
        // own score is the opponent leaving (111); a loss is the opponent's winning score (109); no
        // winner ends the match without a result (100).
        if (e.result.winner < 0)
          queue_code('d');
        else if (e.result.winner == versus_side_) {
          if (own_score_ < versus::kWinScore) queue_code('o');
        } else {
          // The score must reach the winning one for the game to see a loss: a last relayed score
          // of 2450 is sent as 2500, while 2600 stays 2600.
          queue_score(std::max(opp_score_, versus::kWinScore));
        }
        queue_code('n');  // 110, which the game ignores: the service's result has come (scripts wait for it)
        break;
      case VersusEvent::Kind::top:
        show_top(e);
        break;
    }
  }
}

bool DesktopHost::find_match() {
  if (!world_map_shown() || match_cooldown_ > 0) return false;
  auto& settings = engine::UserDefault::instance();
  // Saved before an opponent is found, so the hint stops once the player has asked, even if that
  // request fails.
  settings.set_bool_for_key(kVersusUsedKey, true);
  settings.flush();
  if (versus_) {
    // The service pairs the player with the next one who asks; the map opens the versus screen then.
    match_cooldown_ = kMatchRepeatFrames;
    // Set before asking, because versus_events uses it to decide which screen the match is for.
    versus_from_map_ = true;
    versus_->want();
    toast(host_text(kHostVersusWaiting));
    return true;
  }
  const int64_t seed = engine::clock::wall_seconds();
  // The remainder of a negative number is negative in C++, so 20 is added and the remainder taken
  // again: -3 gives 17 and 43 gives 3. The board is always 0 to 19.
  const auto board = static_cast<int8_t>(((seed % kVersusBoards) + kVersusBoards) % kVersusBoards);
  if (!opponent_.start("/proc/self/exe", engine::FileUtils::instance().assets_root(), seed, board)) {
    toast(host_text(kHostNoOpponent));
    return false;
  }
  // Set only after a successful start; after a failure V may be pressed again at once.
  match_cooldown_ = kMatchRepeatFrames;
  return true;
}

void DesktopHost::open(const std::string& url) {
  if (!settings_.browser.empty() && open_link_)
    open_link_(settings_.browser, url);
  else
    toast(finish_text(kFinishNotAvailable));  // a button that leads nowhere says so
}

std::string DesktopHost::project_page() const {
  const std::string page = engine::UserDefault::instance().get_string_for_key(kProjectPageKey, "");
  return is_web_address(page) ? page : kProjectPageUrl;
}

void DesktopHost::toast(const std::string& text) {
  // Before the first scene (a save that fails as the files are first read)
  // the toast waits for the first frame that has one to show it on.
  if (default_toast_view_ && !engine::Director::instance().running_scene()) {
    // Captures the text by value, since the caller's string is gone by then. It posts itself again
    // each frame until a scene runs. A view set from outside skips this, as it may not need a
    // scene.
    post([this, text] { toast(text); });
    return;
  }
  if (show_toast_) show_toast_(text);
}

// Keeps only the latest snapshot: a good one replaces the file, and one with other counts is
// dropped, leaving the last record as it was. The same file feeds the restore at sign-in, the own
// records and the achievements.
void DesktopHost::record_snapshot(const std::vector<HostArg>& args) {
  const auto& numbers = std::get<std::vector<int32_t>>(args[0]);
  const auto& bytes = std::get<std::vector<int8_t>>(args[1]);
  if (numbers.size() == kSnapshotNumbers && bytes.size() == kSnapshotBytes) write_service_record(numbers, bytes);
}

void DesktopHost::sign_in(bool on) {
  signed_in_ = on;
  engine::UserDefault::instance().set_bool_for_key(kSignedInKey, on);
  engine::UserDefault::instance().flush();
  post([on] {
    // The length of 2 is given explicitly because a string made from "g\x00" alone would end at
    // the zero and lose the second byte.
    host_entry::setGooPlayMessage(bytes_of(std::string(on ? "g\x01" : "g\x00", 2)));
    // Signing in brings back what the service keeps, like a cloud save after a reinstall.
    if (!on) return;
    // Read when the answer is delivered, not when it was posted, so a snapshot written in between
    // is the one restored. Without a usable record the game hears only that it is signed in.
    if (auto record = read_service_record()) host_entry::setSavedData(record->numbers, record->bytes);
  });
}

void DesktopHost::charge(int32_t product) {
  // The product number indexes the table of eight amounts, so anything outside 0 to 7 is ignored
  // before the lookup.
  if (product < 0 || product > 7) return;
  if (!settings_.sandbox_store) {
    toast(finish_text(kFinishNotAvailable));  // no store on this computer unless the sandbox is on
    return;
  }
  // Looked up now and copied into the answer: product 2, for instance, credits 600 on a later
  // frame.
  int32_t amount = kSandboxProductAmounts[product];
  post([amount] { host_entry::setCharge(amount); });
}

void DesktopHost::show_leaderboard() {
  // With the service the answer comes as an event (show_top); without it, the player's own records.
  if (versus_) return versus_->ask_top();
  show_own_bests(host_text(kHostLeaderboard));
}

void DesktopHost::show_own_bests(const std::string& title) {
  // Without a record, as before the first snapshot, the toast shows zeros rather than nothing.
  auto record = read_service_record();
  Progress p = record ? progress_of(*record) : Progress{};
  toast(title + "\n" + fill_in(host_text(kHostBestChallengeScore), {p.challenge}) + "\n" +
        fill_in(host_text(kHostStagesCleared), {p.cleared}) + "\n" + fill_in(host_text(kHostStars), {p.stars}));
}

void DesktopHost::show_top(const VersusEvent& e) {
  // When the service gave no list, the player's own records appear under the offline title, so the
  // button still answers.
  if (!e.top_ok) return show_own_bests(host_text(kHostOffline));
  std::vector<LeaderboardLine> lines;
  for (const versus::TopEntry& entry : e.top.top) lines.push_back({entry.name, entry.score});
  // A rank above 0 means the player is on the list, and the best score follows in brackets;
  // otherwise the footer says there is no rank.
  const std::string footer =
      e.top.rank > 0 ? fill_in(host_text(kHostYourRank), {e.top.rank}) + "  (" + grouped_number(e.top.best) + ")"
                     : std::string(host_text(kHostNoRank));
  show_leaderboard_popup(host_text(kHostLeaderboard), lines, footer);
}

// Worked out afresh from the last snapshot on each call, with nothing stored as unlocked. The
// first treasure is the exception: it has its own setting, written by doFirstTreasureGet.
void DesktopHost::show_achievements() {
  auto record = read_service_record();
  Progress p = record ? progress_of(*record) : Progress{};
  bool treasure = engine::UserDefault::instance().get_bool_for_key(kTreasureKey, false);
  const std::pair<HostText, bool> achievements[] = {
      {kHostFirstStage, p.cleared >= 1},      {kHostTenStages, p.cleared >= 10},
      {kHostHundredStages, p.cleared >= 100}, {kHostThirtyStars, p.stars >= 30},
      {kHostFirstTreasure, treasure},         {kHostChallengePoints, p.challenge >= 50000},
  };
  std::string text;
  long long unlocked = 0;
  // The heading gives the unlocked count out of the table's size, and only unlocked names are
  // listed. With 12 stages, 20 stars, no treasure and a low challenge score, that is 2 of 6 and
  // two names.
  for (const auto& [name, done] : achievements)
    if (done) ++unlocked, text += std::string("\n") + host_text(name);
  toast(fill_in(host_text(kHostAchievements), {unlocked, static_cast<long long>(std::size(achievements))}) + text);
}
