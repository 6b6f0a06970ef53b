// The engine's messages to whoever runs the program: refused files, assets
// drawn differently from how they were made. They go to standard error,
// each line starting "engine: ", unless a sink takes them (tests, tools).
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& message)>;

void log_message(const std::string& message);
// Sends every later message to `sink` (an empty one restores standard error)
// and returns the sink in use before.
LogSink set_log_sink(LogSink sink);

}  // namespace engine
