/*
 * Parses the class table into a map once and then answers lookups from it. Read and Find pass
 * names through the same key function, so a name matches here under the same rule that decides
 * what a duplicate is.
 */
#include "tools/formglue/component_classes.h"

#include <sstream>
#include <stdexcept>

#include "rtl/ascii_name.h"

namespace formglue {

ComponentClasses ComponentClasses::Read(std::istream& table, const std::string& fileName) {
  ComponentClasses result;
  std::string line;
  for (int number = 1; std::getline(table, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, extra;
    ComponentClass cls;
    const std::string where = fileName + "(" + std::to_string(number) + "): ";
    // The fourth extraction has to fail: "TFoo ns::TFoo foo.h" passes, while a missing or an extra
    // word rejects the row.
    if (!(fields >> name >> cls.type >> cls.header) || (fields >> extra)) {
      throw std::runtime_error(where + "a row holds a class name, its C++ type and its header");
    }
    if (!result.classes_.emplace(rtl::AsciiNameKey(name), std::move(cls)).second) {
      throw std::runtime_error(where + "the class " + name + " is listed twice");
    }
  }
  return result;
}

const ComponentClass* ComponentClasses::Find(const std::string& className) const {
  auto it = classes_.find(rtl::AsciiNameKey(className));
  return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace formglue
