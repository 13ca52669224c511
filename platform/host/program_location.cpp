/*
 * Finds the running program through the link /proc/self/exe and cuts its folder and bare name out
 * of that path; if the link cannot be read, all three are empty.
 */
#include "host/program_location.h"

#include <filesystem>

namespace host {

std::string ProgramFile() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string ProgramFolder() {
  std::string file = ProgramFile();
  if (file.empty()) return "";
  return std::filesystem::path(file).parent_path().string() + "/";
}

std::string ProgramName() { return std::filesystem::path(ProgramFile()).stem().string(); }

}  // namespace host
