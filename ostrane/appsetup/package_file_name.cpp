/*
 * Turns the path of a download address into a name to store the file under and keeps the names of
 * one run apart. PackageNames::Take does not check the form of a name, so PackageFileName has to
 * come first and its "" be handled in between.
 */
#include "ostrane/appsetup/package_file_name.h"

#include <algorithm>

#include "rtl/strings.h"

namespace ostrane::appsetup {

namespace {

constexpr size_t kLongestName = 255;

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kLongestName) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // As a signed char, a byte above 0x7F would be negative and count as a control character.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == ':' || c == '\\' || c == '/';
  });
}

}  // namespace

std::string PackageFileName(const std::string& urlPath) {
  std::string path = urlPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  const size_t last = path.rfind('\\');
  const std::string name = last == std::string::npos ? path : path.substr(last + 1);
  return IsPlainName(name) ? name : std::string();
}

// With "a.zip" taken, the stem "a" and extension ".zip" give "a_2.zip". A leading dot starts no
// extension, so ".cfg" becomes ".cfg_2".
std::string PackageNames::Take(const std::string& name) {
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = name.substr(stem.size());
  std::string candidate = name;
  // The insert tests and reserves the name in one step.
  for (int number = 2; !taken_.insert(rtl::UpperCase(candidate)).second; ++number) {
    candidate = stem + "_" + std::to_string(number) + extension;
  }
  return candidate;
}

}  // namespace ostrane::appsetup
