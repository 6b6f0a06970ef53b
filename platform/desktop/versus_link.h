// A versus match between two desktops over TCP: one game waits for a peer
// (--versus-host PORT), the other connects to it (--versus-join HOST:PORT).
// The two exchange only three things, one short text line each:
//
//   "S"          ready for a match (both ready: message 115, the match starts)
//   "P nnnnn"    own score, exactly five digits
//   "L"          leaving the room (message 111 for the other side)
//   "H"          still here (sent every second)
//
// Everything the peer sends is untrusted: a line longer than kMaxLine bytes
// is dropped whole, a line that is not one of the above is dropped, scores
// are five digits or nothing. Scores are handed to the game at most once per
// kScorePace (the latest one wins), so a flood cannot fill the message
// queue. A peer that sends nothing for kSilence, or whose connection breaks,
// has left. The network runs on a thread of its own; the game only sees
// host messages in the queue, like those of a phone host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class VersusLink {
 public:
  static constexpr size_t kMaxLine = 16;  // bytes, the newline included
  static constexpr int kSilenceMs = 5000;
  static constexpr int kScorePaceMs = 100;
  static constexpr int32_t kMaxScore = 99999;

  // Listens for one peer on `port` (0: any free port, see port()) of every local address, or only of the
  // loopback address when `loopback_only`; null with `error` set when the port cannot be had.
  static std::unique_ptr<VersusLink> host(uint16_t port, bool loopback_only, std::string* error,
                                          int silence_ms = kSilenceMs);
  // Finds `host`:`port`; null with `error` set when it cannot be found.
  static std::unique_ptr<VersusLink> join(const std::string& host, uint16_t port, std::string* error);
  ~VersusLink();

  // Takes the peer (host) or connects to it, trying again for a few seconds while nobody listens (join).
  // Until then nothing reaches the message queue, so the game can first empty it for its start; a second
  // call does nothing.
  void open();

  void request_start();        // doMultiPlayStart
  void send_score(int score);  // doMultiPlayScore
  void send_leave();           // doMultiPlayEnd
  uint16_t port() const;       // the port listened on (host side)
  bool connected() const;

  struct Impl;

 private:
  explicit VersusLink(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// "HOST:PORT" -> host and port; false when it is not that form or the port is not 1..65535.
bool parse_host_port(const std::string& text, std::string& host, uint16_t& port);
