/*
 * Writes each debug text to the sink if one is set, otherwise to standard error with a line break
 * added.
 */
#include "win/debug_output.h"

#include <cstdio>
#include <mutex>

namespace win {

namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

void OutputDebugString(const std::string& text) {
  // The lock is held while the sink runs, so lines do not mix; a sink must not call either
  // function here, as the mutex is not recursive.
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    Sink()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

void SetDebugOutputSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace win
