#include "ostrane/core/plugin_logger.h"

#include <exception>
#include <string>

#include "common/log.h"
#include "common/log_file/logger.h"

namespace ostrane {

namespace {

// An exception cannot leave the plug-in's load without ending the host, so a folder that cannot be made
// goes to the host's log and the plug-in loads without its own.
common::TLogger* MakePluginLogger() noexcept {
  try {
    return new common::TLogger();
  } catch (const std::exception& e) {
    try {
      common::LogError(std::string("[Ostrane]") + e.what());
    } catch (...) {
    }
  }
  return nullptr;
}

// Built when the plug-in loads, freed when it unloads (its static destructors run then).
struct PluginLoggerLifetime {
  common::TLogger* logger = MakePluginLogger();
  PluginLoggerLifetime() = default;
  PluginLoggerLifetime(const PluginLoggerLifetime&) = delete;
  PluginLoggerLifetime& operator=(const PluginLoggerLifetime&) = delete;
  ~PluginLoggerLifetime() {
    delete logger;
    logger = nullptr;
  }
} pluginLogger;

}  // namespace

common::TLogger* PluginLogger() { return pluginLogger.logger; }

}  // namespace ostrane
