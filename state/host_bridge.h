// Calls from native code to the host application: a static method of a host
// class found by name and type descriptor. The transport (a JVM on a phone,
// the desktop host here) is installed at start-up; with none installed, or
// when the method is unknown to it, a call does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

constexpr const char* kHostClass = "com/quorvan/pelarind/TessolvaneActivity";
constexpr const char* kGdprHostClass = "com/quorvan/util/GdprManager";

// One argument: int ("I"), text ("Ljava/lang/String;", UTF-8 here), int array
// ("[I") or byte array ("[B").
using HostArg = std::variant<int32_t, std::string, std::vector<int32_t>, std::vector<int8_t>>;

class HostTransport {
 public:
  virtual ~HostTransport() = default;
  // A static method returning nothing. Returns false when the class has no
  // method of that name and descriptor.
  virtual bool call_static(const char* class_name, const char* method, const char* descriptor,
                           const std::vector<HostArg>& args) = 0;
  // A static method returning a text; nullopt when it does not exist. A null
  // answer from the host reads as an empty text.
  virtual std::optional<std::string> call_static_string(const char* class_name, const char* method,
                                                        const char* descriptor, const std::vector<HostArg>& args);
};

void set_host_transport(HostTransport* transport);  // not owned; null = none
HostTransport* host_transport();

// Calls a static void method of the host class; skipped when nothing answers.
void host_call(const char* method, const char* descriptor, const std::vector<HostArg>& args = {});
// The same on another host class.
void host_call_class(const char* class_name, const char* method, const char* descriptor,
                     const std::vector<HostArg>& args = {});
// A static text-returning method; empty when nothing answers.
std::string host_call_string(const char* class_name, const char* method, const char* descriptor,
                             const std::vector<HostArg>& args = {});

// What a descriptor says about a call, so a transport never passes arguments
// that the method does not take (a JVM would read garbage).
struct DescriptorShape {
  std::vector<char> params;  // 'I', 'S' (text), 'i' (int array), 'b' (byte array)
  char result = 0;           // 'V' or 'S'
};
// nullopt for any descriptor outside the four argument kinds and two results.
std::optional<DescriptorShape> parse_descriptor(const char* descriptor);
// True when the descriptor parses and the arguments have exactly its kinds.
bool args_fit_descriptor(const char* descriptor, const std::vector<HostArg>& args, char result);
