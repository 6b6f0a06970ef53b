/*
 * Passes messages to one program-wide sink, or to standard error while it is empty; the sink is
 * built on first use, so early messages work too.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {

LogSink& current_sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void log_message(const std::string& message) {
  if (const LogSink& sink = current_sink()) {
    sink(message);
    return;
  }
  std::fprintf(stderr, "engine: %s\n", message.c_str());
}

LogSink set_log_sink(LogSink sink) {
  LogSink previous = std::move(current_sink());
  current_sink() = std::move(sink);
  return previous;
}

}  // namespace engine
