/*
 * Hands calls, named by class, method and JNI descriptor, to the HostTransport set last. Without
 * one, a call does nothing and host_call_string gives an empty string. Separate from the calls,
 * args_fit_descriptor parses a descriptor into kind letters and compares them with the arguments.
 */
#include "state/host_bridge.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<HostTransport*> g_transport{nullptr};

char arg_kind(const HostArg& arg) {
  switch (arg.index()) {
    case 0:
      return 'I';
    case 1:
      return 'S';
    case 2:
      return 'i';
    default:
      return 'b';
  }
}

// Reads one type at `p`; returns the kind letter and moves `p` past it, or 0.
char read_type(const char*& p) {
  static constexpr const char* kString = "Ljava/lang/String;";
  // The comma moves p on first and then yields the letter; on an unknown type p stays where it
  // was.
  if (*p == 'I') return ++p, 'I';
  if (*p == 'V') return ++p, 'V';
  if (std::strncmp(p, kString, std::strlen(kString)) == 0) return p += std::strlen(kString), 'S';
  if (p[0] == '[' && p[1] == 'I') return p += 2, 'i';
  if (p[0] == '[' && p[1] == 'B') return p += 2, 'b';
  return 0;
}
}  // namespace

std::optional<std::string> HostTransport::call_static_string(const char*, const char*, const char*,
                                                             const std::vector<HostArg>&) {
  return std::nullopt;
}

void set_host_transport(HostTransport* transport) { g_transport = transport; }

HostTransport* host_transport() { return g_transport; }

void host_call(const char* method, const char* descriptor, const std::vector<HostArg>& args) {
  host_call_class(kHostClass, method, descriptor, args);
}

void host_call_class(const char* class_name, const char* method, const char* descriptor,
                     const std::vector<HostArg>& args) {
  // The pointer is loaded once, so the test and the call use the same transport even if another
  // thread swaps it between them.
  if (HostTransport* t = g_transport) t->call_static(class_name, method, descriptor, args);
}

std::string host_call_string(const char* class_name, const char* method, const char* descriptor,
                             const std::vector<HostArg>& args) {
  HostTransport* t = g_transport;
  if (!t) return {};
  return t->call_static_string(class_name, method, descriptor, args).value_or(std::string());
}

// For "([ILjava/lang/String;)V" the parameters become i and S and the result V; a V among the
// parameters is refused.
std::optional<DescriptorShape> parse_descriptor(const char* descriptor) {
  if (!descriptor || *descriptor != '(') return std::nullopt;
  DescriptorShape shape;
  const char* p = descriptor + 1;
  while (*p && *p != ')') {
    char kind = read_type(p);
    if (kind == 0 || kind == 'V') return std::nullopt;
    shape.params.push_back(kind);
  }
  if (*p != ')') return std::nullopt;
  ++p;
  shape.result = read_type(p);
  if ((shape.result != 'V' && shape.result != 'S') || *p != 0) return std::nullopt;
  return shape;
}

bool args_fit_descriptor(const char* descriptor, const std::vector<HostArg>& args, char result) {
  auto shape = parse_descriptor(descriptor);
  if (!shape || shape->result != result || shape->params.size() != args.size()) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (shape->params[i] != arg_kind(args[i])) return false;
  return true;
}
