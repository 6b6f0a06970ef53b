// The host a scenario plays against: it reports the country and language the
// script set, keeps the calls that would leave the process or open a page
// (exit, links) to itself, and passes every other call on to the host that
// was installed before it (the desktop host inside the game binary).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/host_bridge.h"

class ScenarioHost : public HostTransport {
 public:
  ScenarioHost();
  ~ScenarioHost() override;
  ScenarioHost(const ScenarioHost&) = delete;
  ScenarioHost& operator=(const ScenarioHost&) = delete;

  bool call_static(const char* class_name, const char* method, const char* descriptor,
                   const std::vector<HostArg>& args) override;
  std::optional<std::string> call_static_string(const char* class_name, const char* method, const char* descriptor,
                                                const std::vector<HostArg>& args) override;

  // nullopt: the question goes to the host underneath (none: no answer).
  std::optional<std::string> country;
  std::optional<std::string> language;
  int exit_calls = 0;
  std::vector<std::string> opened_urls;
  std::vector<std::string> toasts;  // the texts the game asked the host to show (and passed on)

 private:
  HostTransport* previous_;
};
