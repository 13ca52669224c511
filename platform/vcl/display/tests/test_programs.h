#pragma once
// What the window tests need to start the other programs of a desktop (the X server, a window manager,
// the host): where a program is on $PATH, and the environment that points a child at a display.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace vcl::display::testing {

// Where the program is on $PATH; empty when it is not installed.
inline std::string ProgramOnPath(const std::string& name) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
  for (std::string folder; std::getline(path, folder, ':');) {
    std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// The process's variables: environ, or what the process started with where a very large sanitizer build's
// copy of environ was never set (seen as null in main).
inline std::vector<std::string> ProcessVariables() {
  std::vector<std::string> variables;
  if (environ != nullptr) {
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    return variables;
  }
  std::ifstream start("/proc/self/environ", std::ios::binary);
  for (std::string variable; std::getline(start, variable, '\0');) variables.push_back(variable);
  return variables;
}

// This process's environment with DISPLAY naming display.
inline std::vector<std::string> EnvironmentOnDisplay(const std::string& display) {
  std::vector<std::string> environment = {"DISPLAY=" + display};
  for (std::string& variable : ProcessVariables()) {
    if (variable.rfind("DISPLAY=", 0) != 0) environment.push_back(std::move(variable));
  }
  return environment;
}

// The pointers execve takes, into strings that outlive them.
inline std::vector<char*> ArgumentPointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace vcl::display::testing
