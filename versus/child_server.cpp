#include "versus/child_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "versus/protocol.h"

namespace versus {

namespace {

bool is_v6(const std::string& address) { return address.find(':') != std::string::npos; }

std::string host_part(const std::string& address) { return is_v6(address) ? "[" + address + "]" : address; }

// A socket of the address's family bound to `address`:`port`; -1 when that fails.
int bound_socket(const std::string& address, int port) {
  if (is_v6(address)) {
    sockaddr_in6 sa{};
    sa.sin6_family = AF_INET6;
    sa.sin6_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET6, address.c_str(), &sa.sin6_addr) != 1) return -1;
    const int fd = socket(AF_INET6, SOCK_STREAM, 0);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) return -1;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

bool takes_connections(const std::string& address, int port) {
  const int fd = socket(is_v6(address) ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  bool ok = false;
  if (is_v6(address)) {
    sockaddr_in6 sa{};
    sa.sin6_family = AF_INET6;
    sa.sin6_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET6, address.c_str(), &sa.sin6_addr);
    ok = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  } else {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
    ok = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  }
  close(fd);
  return ok;
}

}  // namespace

int free_port(const std::string& address) {
  const int fd = bound_socket(address, 0);
  if (fd < 0) return 0;
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  int port = 0;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) == 0)
    port = ntohs(ss.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port
                                          : reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
  close(fd);
  return port;
}

std::unique_ptr<ChildServer> ChildServer::start(const ChildServerOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<ChildServer> {
    if (error) *error = why;
    return nullptr;
  };
  std::unique_ptr<ChildServer> server(new ChildServer());
  server->address_ = options.address;
  server->port_ = options.port ? options.port : free_port(options.address);
  if (server->port_ == 0) return fail("cannot listen on " + options.address + " (not an address of this machine?)");
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "tessolvane-nats-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return fail("cannot make a folder for the server");
  server->folder_ = pattern;  // mkdtemp makes it 0700
  if (options.token) server->token_ = random_token();
  const std::string config = server->folder_ + "/server.conf";
  {
    std::ofstream out(config);
    if (!options.server_name.empty()) out << "server_name: \"" << options.server_name << "\"\n";
    out << "host: \"" << options.address << "\"\nport: " << server->port_ << "\n";
    out << "max_payload: 65536\nmax_pending: 8MB\n";
    if (options.token) out << "authorization { token: \"" << server->token_ << "\" }\n";
    out << "jetstream { store_dir: \"" << server->folder_ << "/js\"\n  max_memory_store: 64MB\n"
        << "  max_file_store: 256MB }\n";
    if (options.cluster_port) {
      out << "cluster {\n  name: \"" << options.cluster_name
          << "\"\n  host: \"127.0.0.1\"\n  port: " << options.cluster_port << "\n  routes: [";
      for (size_t i = 0; i < options.routes.size(); ++i)
        out << (i ? ", " : "") << "\"nats-route://127.0.0.1:" << options.routes[i] << "\"";
      out << "]\n}\n";
    }
    if (!out) {
      std::filesystem::remove_all(server->folder_, ec);
      return fail("cannot write the server's configuration");
    }
  }
  chmod(config.c_str(), 0600);
  const std::string log = server->folder_ + "/server.log";
  const char* argv[] = {options.program.c_str(), "-c", config.c_str(), nullptr};
  // Everything the child needs is made before fork: after it only calls that are safe in a threaded parent.
  const int log_fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    // The server goes with the game, even when the game is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
    if (log_fd >= 0) dup2(log_fd, STDERR_FILENO);
    execvp(argv[0], const_cast<char**>(argv));
    _exit(127);
  }
  if (log_fd >= 0) close(log_fd);
  if (null_fd >= 0) close(null_fd);
  if (pid < 0) {
    std::filesystem::remove_all(server->folder_, ec);
    return fail("cannot start " + options.program);
  }
  server->pid_ = pid;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!takes_connections(options.address, server->port_)) {
    int status = 0;
    if (waitpid(server->pid_, &status, WNOHANG) == server->pid_) {
      server->pid_ = -1;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return fail("cannot start " + options.program + " (install the nats-server package)");
      std::string why;
      std::ifstream in(log);
      std::getline(in, why);
      return fail("the server stopped at once: " + why);
    }
    if (std::chrono::steady_clock::now() > until) return fail("the server does not take connections");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return server;
}

ChildServer::~ChildServer() { stop(); }

void ChildServer::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
  }
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
  }
}

std::string ChildServer::url() const { return "nats://" + host_part(address_) + ":" + std::to_string(port_); }

std::string ChildServer::url_with_login() const {
  if (token_.empty()) return url();
  return "nats://" + token_ + "@" + host_part(address_) + ":" + std::to_string(port_);
}

}  // namespace versus
