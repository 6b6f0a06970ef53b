// A nats-server of our own, as a child process: the versus server a desktop
// hosts on a LAN (--versus-host), and the servers the tests start. Its
// configuration and JetStream store sit in a private folder (mode 0700) that
// is removed when it stops; the token is in that file, never on a command
// line another user could read.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace versus {

struct ChildServerOptions {
  std::string address = "127.0.0.1";  // where it listens; loopback unless a LAN address is asked for
  int port = 0;                       // 0: a free port
  bool token = true;                  // clients must log in with a random token
  std::string program = "nats-server";
  // A node of a cluster: its name, its route port (0: none) and the other nodes' route ports.
  std::string server_name, cluster_name;
  int cluster_port = 0;
  std::vector<int> routes;
};

class ChildServer {
 public:
  // Starts it and waits (up to 10 s) until it takes connections; null with `error` set otherwise.
  static std::unique_ptr<ChildServer> start(const ChildServerOptions& options, std::string* error);
  ~ChildServer();  // stop()
  ChildServer(const ChildServer&) = delete;
  ChildServer& operator=(const ChildServer&) = delete;

  void stop();                         // SIGTERM, then SIGKILL after 5 s; the folder removed
  std::string url() const;             // nats://ADDRESS:PORT, without the token
  std::string url_with_login() const;  // nats://TOKEN@ADDRESS:PORT: for the other player only
  const std::string& token() const { return token_; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& folder() const { return folder_; }

 private:
  ChildServer() = default;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string address_, token_, folder_;
};

// A TCP port nobody listens on at `address` now (0 when none can be had).
int free_port(const std::string& address = "127.0.0.1");

}  // namespace versus
