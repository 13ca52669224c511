/*
 * Walks argv once from left to right and fills a CommandLine, stopping at the first word it cannot
 * use. Options with one value are looked up in a table from option text to member, while flags and
 * the two options with their own shape are handled before the lookup. A repeated option keeps its
 * last value.
 */
#include "command_line.h"

#include <map>

namespace m7host {

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine line;
  const std::map<std::string, std::string CommandLine::*> valued = {
      {"--app-dir", &CommandLine::appDir},      {"--scenario", &CommandLine::scenario},
      {"--open", &CommandLine::openMenuCode},   {"--render", &CommandLine::renderPng},
      {"--script", &CommandLine::script},       {"--embed", &CommandLine::embedExport},
      {"--call", &CommandLine::callExport},     {"--consult", &CommandLine::consultNavigation},
      {"--internet-roots", &CommandLine::internetRoots},
      {"--open-params", &CommandLine::openParams},
      {"--area", &CommandLine::areaCode},
      {"--all-views", &CommandLine::allViewsFolder},
  };
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--self-check") {
      line.selfCheck = true;
      continue;
    }
    if (option == "--virtual-clock") {
      line.virtualClock = true;
      continue;
    }
    if (option == "--window") {
      line.window = true;
      continue;
    }
    if (option == "--bootstrap") {
      // The next word is taken only when it does not begin with "--": in "--bootstrap --window"
      // the text is "" and --window is still read as an option.
      const bool hasText = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
      line.bootstrap = hasText ? argv[++i] : "";
      continue;
    }
    if (option == "--wrapped-start-param") {
      // Both words must exist: with the option at index 1, argc must be at least 4. The first word
      // is stepped over and only the second is kept.
      if (i + 2 >= argc) {
        error = option + " needs a sub-application and a text";
        return std::nullopt;
      }
      i += 2;
      line.wrappedStartParam = argv[i];
      continue;
    }
    auto field = valued.find(option);
    if (field == valued.end()) {
      error = "unknown option " + option;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = option + " needs a value";
      return std::nullopt;
    }
    line.*(field->second) = argv[++i];
  }
  return line;
}

}  // namespace m7host
