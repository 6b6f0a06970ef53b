// The host application of the desktop game: it answers the same static
// methods, by the same names and descriptors, as a phone host does, and
// replies through the same entry points (state/host_entry.h).
//
// - Start: country, language and version are reported through
//   setCountryLangVername, from the options or the system locale.
// - Toasts are drawn over the running scene.
// - Links and store pages open in the configured browser; without one (and for
//   purchases and adverts without the sandbox store) a toast says the service is
//   not available on this computer. Rating the game opens the project's page.
// - Adverts do nothing; "doExit" ends the application.
// - Purchases and rewarded adverts go to a sandbox store, off unless turned on:
//   a purchase is then credited through setCharge, as a store would.
// - Sign-in, leaderboards and achievements are kept locally; sign-in answers
//   with message "g".
// - Versus: the computer opponent (autoplay/versus_opponent.h), or players anywhere
//   through a match service on a NATS server (versus_client.h). The host's
//   own matchmaking, which a phone offers on screens outside the game, is the
//   key V on the world map (or the --versus option): it finds the opponent and
//   reports it with setMultiPlayOppInfo, and the map opens the versus screen.
//   What the service says becomes host messages only while the screen it is
//   for runs: the opponent found for the map while the map shows, the match's
//   start, scores and result while the versus screen shows. Anything else is
//   dropped, never kept for later.
//
// Replies never arrive inside the call that caused them: like a phone host's
// thread they land between frames (deliver_answers, run once per frame).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/versus_opponent.h"
#include "platform/desktop/versus_client.h"
#include "state/host_bridge.h"

namespace engine {
class EventListenerKeyboard;
}
struct DesktopLocale {
  std::string language;  // as a phone host reports it: "ko_KR", "zh_TW", "in_ID", "en"
  std::string country;   // "KR"; empty when unknown
};

// The locale of LC_ALL, LC_MESSAGES or LANG (the first one set), in the
// phone's form. "C" and "POSIX" are English with no country.
DesktopLocale locale_from_environment();
// "ko_KR.UTF-8" -> {"ko_KR", "KR"}; "zh-TW" -> {"zh_TW", "TW"}; "id_ID" -> {"in_ID", "ID"} (the phone's
// code for Indonesian); "de" -> {"de", ""}.
DesktopLocale parse_posix_locale(const std::string& locale);

struct DesktopHostSettings {
  DesktopLocale locale;
  std::string version;
  std::string browser;  // command that opens an address; empty: links do nothing
  bool sandbox_store = false;
  bool versus_hint = false;  // tells the player on the world map how to ask for a versus match
  bool versus_log = false;   // each versus match found and decided, one line on the terminal (scripted runs)
};

// The sandbox store's gold for products 0..5; 6 and 7 are the packages.
extern const int32_t kSandboxProductAmounts[8];
constexpr int32_t kSandboxRewardGold = 30;

class DesktopHost : public HostTransport {
 public:
  explicit DesktopHost(DesktopHostSettings settings);
  ~DesktopHost() override;

  bool call_static(const char* class_name, const char* method, const char* descriptor,
                   const std::vector<HostArg>& args) override;
  std::optional<std::string> call_static_string(const char* class_name, const char* method, const char* descriptor,
                                                const std::vector<HostArg>& args) override;

  // Becomes the host transport, reports the start through the language entry
  // point and delivers its replies once per frame from now on.
  void install();
  void uninstall();
  // Schedules the per-frame step and listens for the versus key (install does it); again after a reset of
  // the Director, which drops both.
  void attach();
  // What install() reports first (and the sandbox prices when the store is on).
  void report_start();
  // Runs the replies posted since the last frame, oldest first.
  void deliver_answers();

  // How an address is opened; the default starts the browser command with
  // the address as its one argument (no shell in between).
  using LinkOpener = std::function<void(const std::string& browser, const std::string& url)>;
  void set_link_opener(LinkOpener opener) { open_link_ = std::move(opener); }
  // How a toast is shown; the default draws it over the running scene.
  void set_toast_view(std::function<void(const std::string&)> view) {
    show_toast_ = std::move(view);
    default_toast_view_ = false;
  }

  bool signed_in() const { return signed_in_; }
  const DesktopHostSettings& settings() const { return settings_; }
  ComputerOpponent& opponent() { return opponent_; }
  // Versus games go to the match service instead of the computer opponent.
  void set_versus_connection(std::unique_ptr<VersusConnection> connection) { versus_ = std::move(connection); }
  VersusConnection* versus_connection() { return versus_.get(); }
  // The matchmaking of the world map: a computer opponent on a board drawn from the clock, or the match
  // service. False (nothing asked) away from the map, or when no opponent can be had now.
  bool find_match();
  // Asks for a match as soon as the world map shows.
  void find_match_on_map() { match_on_map_ = true; }

 private:
  using Handler = std::function<void(const std::vector<HostArg>&)>;
  struct Method {
    std::string descriptor;
    Handler handler;
  };
  void add(const char* class_name, const char* name, const char* descriptor, Handler handler);
  void add_methods();
  void post(std::function<void()> answer);
  void open(const std::string& url);
  std::string project_page() const;
  void toast(const std::string& text);
  void record_snapshot(const std::vector<HostArg>& args);
  void sign_in(bool on);
  void charge(int32_t product);
  void show_leaderboard();
  void show_own_bests(const std::string& title);
  void show_top(const VersusEvent& e);
  void show_achievements();
  void watch_map();
  void versus_events();

  DesktopHostSettings settings_;
  std::map<std::pair<std::string, std::string>, Method> methods_;
  std::mutex answers_lock_;
  std::vector<std::function<void()>> answers_;
  LinkOpener open_link_;
  std::function<void(const std::string&)> show_toast_;
  bool default_toast_view_ = true;
  bool signed_in_ = false;
  bool installed_ = false;
  ComputerOpponent opponent_;
  std::unique_ptr<VersusConnection> versus_;
  bool versus_from_map_ = false;  // the request was the map's: its match opens the versus screen
  int versus_board_ = 0;          // 1..20
  int versus_side_ = 0;
  int32_t own_score_ = 0, opp_score_ = 0;
  engine::EventListenerKeyboard* versus_key_ = nullptr;  // retained
  bool match_on_map_ = false;
  bool hinted_ = false;
  int match_cooldown_ = 0;  // frames until V asks again
};

// Shows `text` for two seconds at the bottom of the running scene.
void show_desktop_toast(const std::string& text);
// Starts `browser` with `url` as its only argument, without waiting.
void launch_browser(const std::string& browser, const std::string& url);
