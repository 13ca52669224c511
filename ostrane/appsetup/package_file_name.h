#pragma once
// The name a package is stored under, taken from the last segment of its URL's path: only a plain name
// that stays in the download folder is accepted, and no two packages of one run share a name.

#include <set>
#include <string>

namespace ostrane::appsetup {

// The last part of the path with "/" read as "\"; "" when that part is not a plain file name (empty,
// "." or "..", holding ":" or a control character, longer than 255 bytes).
std::string PackageFileName(const std::string& urlPath);

// The names the packages of one run are stored under. Names that differ only in case are one name, as
// on the system the lists are written for.
class PackageNames {
public:
  // The name itself when no package of the run has it yet, else the first free of "<stem>_2<ext>",
  // "<stem>_3<ext>" ...; the name returned is taken.
  std::string Take(const std::string& name);
  void Clear() { taken_.clear(); }

private:
  std::set<std::string> taken_;  // upper case
};

}  // namespace ostrane::appsetup
