// The network link of a match between two desktops, against a peer that
// misbehaves: what reaches the game is only ever a start, a five-digit score
// or a leave, at a pace the game can take.
#include "platform/desktop/versus_link.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "state/globals.h"
#include "state/host_queue.h"

namespace {

using namespace std::chrono_literals;

// Messages that reached the queue within `wait`, as text ("c", "m00042").
std::vector<std::string> taken(std::chrono::milliseconds wait) {
  std::this_thread::sleep_for(wait);
  std::vector<std::string> out;
  while (getMessageCount() > 0) {
    getMessage();
    std::string m(ex_cMultiPlayMsg, ex_cMultiPlayMsg + 8);
    m.erase(m.find('\0') == std::string::npos ? m.size() : m.find('\0'));
    out.push_back(m);
  }
  return out;
}

class VersusLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_host_messages();
    std::string error;
    link = VersusLink::host(0, true, &error, 1000);
    ASSERT_NE(link, nullptr) << error;
    link->open();
    peer.connect({asio::ip::address_v4::loopback(), link->port()});
    peer.set_option(asio::ip::tcp::no_delay(true));
    // The link says it is ready first.
    char hello[2];
    asio::read(peer, asio::buffer(hello));
    EXPECT_EQ(std::string(hello, 2), "S\n");
  }
  void TearDown() override { clear_host_messages(); }

  void send(const std::string& bytes) { asio::write(peer, asio::buffer(bytes)); }

  asio::io_context io;
  asio::ip::tcp::socket peer{io};
  std::unique_ptr<VersusLink> link;
};

TEST_F(VersusLinkTest, OnlyWellFormedMessagesGetThrough) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  send(std::string(5000, 'P') + "\n");                  // over-long line
  send(std::string(20, 'x') + "P 00001\n");             // over-long, ending like a score
  send(garbage + "\n");                                 // binary garbage, newlines and zeros inside
  send("P -0300\nP 99999999\nP 1234\nP 12x45\nX\n\n");  // negative, huge, short, not digits, unknown
  send("P 00042\n");
  EXPECT_EQ(taken(400ms), (std::vector<std::string>{"c", "m00042"}));
  send("S\n");
  send("P 99999\n");
  EXPECT_EQ(taken(400ms), (std::vector<std::string>{"s", "m99999"}));
}

TEST_F(VersusLinkTest, AFloodOfScoresArrivesAsTheLatestAtAPace) {
  std::string flood;
  for (int i = 0; i < 20000; ++i) flood += "P 00001\n";
  send(flood + "P 02222\n");
  const auto got = taken(500ms);
  ASSERT_GE(got.size(), 2u);
  EXPECT_LE(got.size(), 8u) << "one score per tenth of a second at most";
  EXPECT_EQ(got.back(), "m02222");
}

TEST_F(VersusLinkTest, APeerStoppingMidMessageHasLeftAfterTheSilence) {
  send("P 000");
  auto got = taken(500ms);
  EXPECT_EQ(got, (std::vector<std::string>{"c"}));
  got = taken(800ms);
  EXPECT_EQ(got, (std::vector<std::string>{"o"}));
  EXPECT_FALSE(link->connected());
}

TEST_F(VersusLinkTest, AVanishedPeerHasLeftAndALeavingOneSaysSo) {
  taken(100ms);
  peer.close();
  EXPECT_EQ(taken(300ms), (std::vector<std::string>{"o"}));

  // Our own leaving reaches the other side as "L".
  std::string error;
  auto other = VersusLink::host(0, true, &error);
  ASSERT_NE(other, nullptr);
  other->open();
  asio::ip::tcp::socket second(io);
  second.connect({asio::ip::address_v4::loopback(), other->port()});
  for (int i = 0; i < 100 && !other->connected(); ++i) std::this_thread::sleep_for(10ms);
  other->send_score(-5);
  other->send_score(123456);
  other->send_leave();
  std::string got;
  asio::error_code ec;
  char c;
  while (asio::read(second, asio::buffer(&c, 1), ec) == 1) got += c;
  EXPECT_EQ(got, "S\nP 00000\nP 99999\nL\n");
}

// A game empties the queue as it starts, so nothing of the peer reaches it before the game opens the link;
// what the peer sent meanwhile waits and comes through in order. A port another program holds is an error
// naming it, never a wait.
TEST(VersusLinkStart, NothingArrivesBeforeOpenAndATakenPortIsAnError) {
  clear_host_messages();
  std::string error;
  auto link = VersusLink::host(0, true, &error);
  ASSERT_NE(link, nullptr) << error;
  EXPECT_EQ(VersusLink::host(link->port(), true, &error), nullptr);
  EXPECT_NE(error.find("cannot listen on port " + std::to_string(link->port())), std::string::npos) << error;

  asio::io_context io;
  asio::ip::tcp::socket peer(io);
  peer.connect({asio::ip::address_v4::loopback(), link->port()});
  asio::write(peer, asio::buffer(std::string("S\nP 01000\n")));
  EXPECT_EQ(taken(300ms), std::vector<std::string>{});
  EXPECT_FALSE(link->connected());
  link->open();
  EXPECT_EQ(taken(400ms), (std::vector<std::string>{"c", "s", "m01000"}));
  EXPECT_TRUE(link->connected());
  clear_host_messages();
}

TEST(HostPort, Parsed) {
  std::string host;
  uint16_t port = 0;
  EXPECT_TRUE(parse_host_port("127.0.0.1:7460", host, port));
  EXPECT_EQ(host, "127.0.0.1");
  EXPECT_EQ(port, 7460);
  for (const char* bad : {"127.0.0.1", ":7460", "h:", "h:0", "h:65536", "h:12x", "h:-1"})
    EXPECT_FALSE(parse_host_port(bad, host, port)) << bad;
}

}  // namespace
