#pragma once
// The table of component classes a layout may name for a member: the class name, the C++ type and the
// header that declares it, one class a line ("TBrelPanel controls::TBrelPanel controls/brel_panel.h");
// "#" starts a comment line.

#include <istream>
#include <map>
#include <string>

namespace formglue {

struct ComponentClass {
  std::string type;    // "controls::TBrelPanel"
  std::string header;  // "controls/brel_panel.h", as the sources include it
};

class ComponentClasses {
public:
  // Raises std::runtime_error naming the line of a malformed row or a class listed twice.
  static ComponentClasses Read(std::istream& table, const std::string& fileName);

  // Null for a class the table does not list.
  const ComponentClass* Find(const std::string& className) const;

private:
  std::map<std::string, ComponentClass> classes_;  // by AsciiNameKey(class name)
};

}  // namespace formglue
