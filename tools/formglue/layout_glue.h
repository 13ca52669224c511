#pragma once
// What a form's code needs of its layout file: a member for every component the layout creates and a
// handler for every event it names. Components of a base form's layout ("inherited" objects) and those
// inside a frame ("inline") belong to the base form or the frame, which bind them themselves.

#include <string>
#include <vector>

#include "vcl/layout/layout_object.h"

namespace formglue {

struct GlueMember {
  std::string name;
  std::string className;  // as the layout names it ("TBrelPanel")
  int line = 0;
};

struct LayoutGlue {
  std::string layoutName;  // the file's name without ".lay"
  std::string source;      // what the glue comes from, for the generated headers' first line
  std::vector<GlueMember> members;    // in file order
  std::vector<std::string> handlers;  // in file order, each once
};

// Raises vcl::ELayoutError (naming fileName and the line) for a name used twice.
LayoutGlue CollectGlue(const vcl::LayoutObject& root, const std::string& layoutName, const std::string& fileName);

}  // namespace formglue
