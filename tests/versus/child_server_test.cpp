// The NATS server a desktop hosts for a LAN: where it listens, who it lets in,
// and that it goes with its folder.
#include "versus/child_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "versus/nats_link.h"

namespace {

// The local addresses listening on `port`, from the kernel's socket tables ("0100007F" is 127.0.0.1).
std::vector<std::string> listeners(int port) {
  std::vector<std::string> out;
  char hex[8];
  // The kernel's tables write a port as four upper-case hex digits, so 4222 is looked for as
  // "107E".
  std::snprintf(hex, sizeof hex, "%04X", port);
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    // The first line of each table holds column titles, not a socket.
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // State 0A is a listening socket. The local field reads like "0100007F:107E": the last four
      // characters are the port, and cutting five, the colon included, leaves the address. The
      // size test keeps both subtractions from wrapping below zero.
      if (state == "0A" && local.size() > 5 && local.substr(local.size() - 4) == hex)
        out.push_back(local.substr(0, local.size() - 5));
    }
  }
  return out;
}

TEST(ChildServer, ListensOnLoopbackUnlessAskedAndLetsInOnlyWithTheToken) {
  std::string error;
  auto server = versus::ChildServer::start({}, &error);
  ASSERT_NE(server, nullptr) << error;
  // The whole list is compared, so a second listener on the port, or one on all interfaces
  // ("00000000"), fails too.
  EXPECT_EQ(listeners(server->port()), std::vector<std::string>{"0100007F"}) << "loopback only, not every interface";
  EXPECT_EQ(server->url().find(server->token()), std::string::npos) << "the plain address carries no token";
  EXPECT_NE(versus::NatsLink::connect(server->url_with_login(), "t", &error), nullptr) << error;
  EXPECT_EQ(versus::NatsLink::connect(server->url(), "t", &error), nullptr) << "no token, no entry";
  EXPECT_EQ(error.find(server->token()), std::string::npos);
  EXPECT_EQ(versus::NatsLink::connect("nats://wrong" + server->url().substr(7), "t", &error), nullptr);
  // Copied now, because the server is gone after the reset while its folder still has to be looked
  // up.
  const std::string folder = server->folder();
  EXPECT_TRUE(std::filesystem::exists(folder));
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::others_all,
            std::filesystem::perms::none);
  server.reset();
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder goes with the server";
}

TEST(ChildServer, ListensOnAnIPv6Address) {
  std::string error;
  versus::ChildServerOptions options;
  options.address = "::1";
  auto server = versus::ChildServer::start(options, &error);
  // Only a failure to listen counts as a machine without IPv6 loopback; any other error goes on to
  // fail at the assertion below.
  if (!server && error.find("cannot listen") != std::string::npos) GTEST_SKIP() << "no IPv6 loopback here";
  ASSERT_NE(server, nullptr) << error;
  // The brackets keep the address's own colons apart from the one before the port.
  EXPECT_EQ(server->url_with_login().find("@[::1]:"), server->url_with_login().find('@'));
  auto link = versus::NatsLink::connect(server->url_with_login(), "t", &error);
  ASSERT_NE(link, nullptr) << error;
  EXPECT_TRUE(link->connected());
}

TEST(ChildServer, AnAddressOfAnotherMachineIsAnError) {
  std::string error;
  versus::ChildServerOptions options;
  options.address = "192.0.2.1";  // a documentation address: never one of ours
  EXPECT_EQ(versus::ChildServer::start(options, &error), nullptr);
  EXPECT_NE(error.find("cannot listen on 192.0.2.1"), std::string::npos) << error;
}

TEST(RedactUrl, NoLoginIsShown) {
  EXPECT_EQ(versus::redact_url("nats://s3cret@10.0.0.2:4222"), "nats://***@10.0.0.2:4222");
  // Each entry of the list is redacted on its own: the blank after a comma goes, and an entry
  // without a login stays as it is.
  EXPECT_EQ(versus::redact_url("nats://u:pw@a:1, tls://b:2,nats://t@[::1]:3"),
            "nats://***@a:1,tls://b:2,nats://***@[::1]:3");
  // An @ after the first slash belongs to the path and marks no login.
  EXPECT_EQ(versus::redact_url("nats://host:4222/path@x"), "nats://host:4222/path@x");
}

}  // namespace
