/*
 * Installs itself over the current host transport when built and puts the old one back when
 * destroyed. In between, a call is matched by exact class and method name; a match is counted,
 * listed or answered from the script's values, and what is not settled here goes down to the
 * previous transport.
 */
#include "cli/scenario_host.h"

#include <cstring>

ScenarioHost::ScenarioHost() : previous_(host_transport()) { set_host_transport(this); }

ScenarioHost::~ScenarioHost() {
  // Only the transport on top may step back; if another was installed since, it stays in place.
  if (host_transport() == this) set_host_transport(previous_);
}

bool ScenarioHost::call_static(const char* class_name, const char* method, const char* descriptor,
                               const std::vector<HostArg>& args) {
  if (std::strcmp(method, "doExit") == 0 && std::strcmp(class_name, kHostClass) == 0) {
    ++exit_calls;
    return true;
  }
  if (std::strcmp(method, "gdpr_openUrl") == 0 && std::strcmp(class_name, kGdprHostClass) == 0) {
    if (!args.empty())
      if (const auto* url = std::get_if<std::string>(&args[0])) opened_urls.push_back(*url);
    return true;
  }
  // No return here: the text is noted and the call still goes on below, whose result counts.
  if (std::strcmp(method, "doToastMessage") == 0 && std::strcmp(class_name, kHostClass) == 0 && !args.empty())
    if (const auto* text = std::get_if<std::string>(&args[0])) toasts.push_back(*text);
  return previous_ && previous_->call_static(class_name, method, descriptor, args);
}

std::optional<std::string> ScenarioHost::call_static_string(const char* class_name, const char* method,
                                                            const char* descriptor, const std::vector<HostArg>& args) {
  if (std::strcmp(class_name, kGdprHostClass) == 0) {
    if (country && std::strcmp(method, "gdpr_getCountry") == 0) return country;
    if (language && std::strcmp(method, "gdpr_getLanguage") == 0) return language;
  }
  if (!previous_) return std::nullopt;
  return previous_->call_static_string(class_name, method, descriptor, args);
}
