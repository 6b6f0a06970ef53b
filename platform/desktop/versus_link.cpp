#include "platform/desktop/versus_link.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <deque>
#include <optional>
#include <thread>

#include "state/host_native.h"

namespace {

constexpr int kHeartbeatMs = 1000;
constexpr int kRetryMs = 200;
constexpr int kConnectTries = 25;  // five seconds of a host that is not listening yet
// Counts the line being written as well as those waiting; send drops a new line when this many are
// held.
constexpr size_t kMaxOutgoing = 64;
constexpr int kLeaveMs = 1000;

void queue_code(char code) { setMultiPlayMessage(&code, 1); }

}  // namespace

// The io_context is the first member so that it is built before, and destroyed after, the sockets
// and timers that refer to it.
struct VersusLink::Impl {
  asio::io_context io;
  // Keeps io.run() from returning while nothing is pending, as between run() and open(); the
  // destructor releases it.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  asio::ip::tcp::acceptor acceptor{io};
  asio::ip::tcp::socket socket{io};
  asio::steady_timer heartbeat{io}, silence{io}, pace{io}, retry{io};
  std::thread thread;
  std::atomic<bool> is_connected{false};
  std::atomic<uint16_t> bound_port{0};

  // Everything below is touched on the network thread only.
  bool hosting = false, opened = false;
  // Set by join before the thread starts, as `hosting` and silence_ms are by their makers, so the
  // thread sees finished values.
  asio::ip::tcp::endpoint target;
  int tries = 0;
  std::array<char, 512> in{};
  std::string line;
  bool discarding = false;  // the rest of an over-long line
  // async_write holds a pointer into the front string. A deque leaves its elements in place when
  // more are pushed at the back, so lines can be queued during a write.
  std::deque<std::string> out;
  bool writing = false;
  bool want_start = false, peer_wants = false;
  bool over = false;  // the peer left, vanished or never came; or we are closing
  std::optional<int> pending_score;
  bool pacing = false;
  bool leaving = false;  // "L" is on its way; closed once it is written
  int silence_ms = VersusLink::kSilenceMs;

  void run() {
    thread = std::thread([this] { io.run(); });
  }

  void accept() {
    acceptor.async_accept(socket, [this](const asio::error_code& ec) {
      if (ec || over) return;
      asio::error_code ignored;
      // One opponent is enough: closing the acceptor turns later callers away.
      acceptor.close(ignored);
      connected();
    });
  }

  void connect() {
    socket.async_connect(target, [this](const asio::error_code& ec) {
      // An aborted attempt means close() shut the socket, so it must not count as a failed try.
      if (over || ec == asio::error::operation_aborted) return;
      if (!ec) return connected();
      asio::error_code ignored;
      socket.close(ignored);
      // The 25th failure gives up, after 24 pauses of 200 ms: 4.8 s plus the time the attempts
      // take. The socket was closed above so that the next async_connect opens a fresh one.
      if (++tries >= kConnectTries) {
        over = true;
        queue_code('d');  // nobody to play with: the match ends without a result
        return;
      }
      retry.expires_after(std::chrono::milliseconds(kRetryMs));
      retry.async_wait([this](const asio::error_code& e) {
        if (!e && !over) connect();
      });
    });
  }

  void connected() {
    // Must come before send, which drops lines while the flag is false. The 'c' code is queued
    // before reading starts, so it reaches the game ahead of any 's' or score.
    is_connected = true;
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    queue_code('c');  // an opponent is there
    want_start = true;
    send("S");
    read();
    arm_silence();
    beat();
  }

  void read() {
    socket.async_read_some(asio::buffer(in), [this](const asio::error_code& ec, size_t n) {
      if (over) return;
      if (ec) return gone();
      // Arriving bytes prove the peer alive even if feed then drops them, so the silence timer
      // restarts before they are parsed.
      arm_silence();
      feed(n);
      if (!over) read();
    });
  }

  // A line may be split over several reads, so `line` and `discarding` carry over from call to
  // call. The loop stops as soon as handle ends the match, and the bytes after an "L" are ignored.
  void feed(size_t n) {
    for (size_t i = 0; i < n && !over; ++i) {
      const char c = in[i];
      if (c == '\n') {
        if (!discarding) handle(line);
        line.clear();
        discarding = false;
      } else if (!discarding) {
        // Fifteen characters and the newline make the 16 bytes allowed; a sixteenth character
        // starts the discarding.
        if (line.size() + 1 >= kMaxLine) {
          discarding = true;  // too long to be a message: dropped up to its newline
          line.clear();
        } else {
          line += c;
        }
      }
    }
  }

  void handle(const std::string& l) {
    if (l == "S") {
      peer_wants = true;
      check_start();
    } else if (l == "L") {
      gone();
    } else if (l.size() == 7 && l[0] == 'P' && l[1] == ' ') {
      // The length test leaves exactly five places, so "P 00420" gives 420 and the largest value
      // is 99999, with no overflow.
      int v = 0;
      for (size_t i = 2; i < 7; ++i) {
        if (l[i] < '0' || l[i] > '9') return;  // not five digits: not a score
        v = v * 10 + (l[i] - '0');
      }
      pending_score = v;
      pace_scores();
    }
    // "H" and anything else: nothing to do.
  }

  void pace_scores() {
    // A timer already running will deliver whatever score is the latest when it fires. Scores at
    // 0, 30 and 60 ms thus become one message at 100 ms, carrying the third.
    if (pacing) return;
    pacing = true;
    pace.expires_after(std::chrono::milliseconds(kScorePaceMs));
    pace.async_wait([this](const asio::error_code& ec) {
      pacing = false;
      if (!ec && !over) flush_score();
    });
  }

  void flush_score() {
    if (!pending_score) return;
    char message[8];
    std::snprintf(message, sizeof message, "m%05d", *pending_score);
    pending_score.reset();
    setMultiPlayMessage(message, 6);
  }

  void check_start() {
    if (!want_start || !peer_wants) return;
    // Both wishes are used up together, so another match needs a new "S" from each side. Either
    // side may be first.
    want_start = peer_wants = false;
    queue_code('s');  // both ready: the match starts
  }

  void arm_silence() {
    // Setting a new expiry cancels the earlier wait, whose handler then gets an error and does
    // nothing.
    silence.expires_after(std::chrono::milliseconds(silence_ms));
    silence.async_wait([this](const asio::error_code& ec) {
      if (!ec && !over) gone();  // silent for too long: the peer has left
    });
  }

  void beat() {
    heartbeat.expires_after(std::chrono::milliseconds(kHeartbeatMs));
    heartbeat.async_wait([this](const asio::error_code& ec) {
      if (ec || over) return;
      send("H");
      beat();
    });
  }

  void send(std::string text) {
    if (over || leaving || !is_connected || out.size() >= kMaxOutgoing) return;
    out.push_back(std::move(text) + "\n");
    // Two async_write calls at once on a socket could mix their bytes, so a running write picks up
    // the new line when it finishes.
    if (!writing) write_next();
  }

  void write_next() {
    writing = true;
    asio::async_write(socket, asio::buffer(out.front()), [this](const asio::error_code& ec, size_t) {
      // The string had to stay in the queue until now because the write was reading from it.
      out.pop_front();
      if (ec || over) {
        writing = false;
        if (ec && !over) gone();
        return;
      }
      if (out.empty()) {
        writing = false;
        if (leaving) close();
      } else
        write_next();
    });
  }

  void gone() {
    if (over) return;
    if (leaving) return close();  // we are the ones leaving
    flush_score();                // the last score it sent still counts (it may have won)
    queue_code('o');              // the opponent left the room
    close();
  }

  void close() {
    // Set first: closing and cancelling make the pending handlers run later, and they find `over`
    // set and start nothing new.
    over = true;
    is_connected = false;
    asio::error_code ignored;
    acceptor.close(ignored);
    socket.close(ignored);
    heartbeat.cancel();
    silence.cancel();
    pace.cancel();
    retry.cancel();
  }

  void leave() {
    if (over || leaving) return;
    if (!is_connected) return close();
    // What is on its way goes first, then "L"; a peer that reads nothing holds it up for one second at most.
    send("L");
    // Set after send("L"), because send refuses lines once it is true. From here write_next closes
    // the link when the queue is empty.
    leaving = true;
    // The retry timer is free for this, since a connected link has no connection attempts left.
    retry.expires_after(std::chrono::milliseconds(kLeaveMs));
    retry.async_wait([this](const asio::error_code& ec) {
      if (!ec) close();
    });
  }
};

VersusLink::VersusLink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

VersusLink::~VersusLink() {
  Impl* impl = impl_.get();
  // The handlers hold a plain pointer to Impl, so the thread must finish before impl_ is
  // destroyed. leave() ends the pending operations, releasing the guard lets io.run() return, and
  // join waits for that, about a second at most while "L" is being sent.
  asio::post(impl->io, [impl] { impl->leave(); });
  impl->work.reset();
  if (impl->thread.joinable()) impl->thread.join();
}

std::unique_ptr<VersusLink> VersusLink::host(uint16_t port, bool loopback_only, std::string* error, int silence_ms) {
  auto impl = std::make_unique<Impl>();
  impl->silence_ms = silence_ms;
  asio::error_code ec;
  const asio::ip::tcp::endpoint at(loopback_only ? asio::ip::address(asio::ip::address_v4::loopback())
                                                 : asio::ip::address(asio::ip::address_v4::any()),
                                   port);
  // Each step runs only if those before it worked, so `ec` keeps the first error for the message.
  impl->acceptor.open(at.protocol(), ec);
  if (!ec) impl->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl->acceptor.bind(at, ec);
  if (!ec) impl->acceptor.listen(1, ec);
  if (ec) {
    if (error) *error = "cannot listen on port " + std::to_string(port) + ": " + ec.message();
    return nullptr;
  }
  // Asks the system for the port, as 0 lets it choose one. This happens before the link is
  // returned, so port() is right at once.
  impl->bound_port = impl->acceptor.local_endpoint(ec).port();
  impl->hosting = true;
  impl->run();
  return std::unique_ptr<VersusLink>(new VersusLink(std::move(impl)));
}

std::unique_ptr<VersusLink> VersusLink::join(const std::string& host, uint16_t port, std::string* error) {
  auto impl = std::make_unique<Impl>();
  asio::error_code ec;
  asio::ip::tcp::resolver resolver(impl->io);
  // Looks the name up on the caller's thread and blocks it until the answer comes.
  const auto found = resolver.resolve(host, std::to_string(port), ec);
  if (ec || found.empty()) {
    if (error) *error = "cannot find " + host + ": " + (ec ? ec.message() : "no address");
    return nullptr;
  }
  impl->target = *found.begin();
  impl->run();
  return std::unique_ptr<VersusLink>(new VersusLink(std::move(impl)));
}

void VersusLink::open() {
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl] {
    // Tested on the network thread, so two quick calls to open() cannot both pass.
    if (impl->opened || impl->over) return;
    impl->opened = true;
    impl->hosting ? impl->accept() : impl->connect();
  });
}

void VersusLink::request_start() {
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl] {
    impl->want_start = true;
    impl->send("S");
    impl->check_start();
  });
}

void VersusLink::send_score(int score) {
  // Keeps the number within five digits: -3 becomes 0, 123456 becomes 99999, and 420 is sent as "P
  // 00420".
  const int v = score < 0 ? 0 : score > kMaxScore ? kMaxScore : score;
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl, v] {
    char text[8];
    std::snprintf(text, sizeof text, "P %05d", v);
    impl->send(text);
  });
}

void VersusLink::send_leave() {
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl] { impl->leave(); });
}

uint16_t VersusLink::port() const { return impl_->bound_port; }
bool VersusLink::connected() const { return impl_->is_connected; }

bool parse_host_port(const std::string& text, std::string& host, uint16_t& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  unsigned value = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || value < 1 || value > 65535) return false;
  host = text.substr(0, colon);
  // An IPv6 address in brackets, as in "[::1]:7460"; the brackets are not the host's.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || host.find_first_of("[]") != std::string::npos) return false;
  port = static_cast<uint16_t>(value);
  return true;
}
