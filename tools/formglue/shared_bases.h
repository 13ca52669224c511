#pragma once
// The table of shared bases: form classes (or mix-ins) that several forms derive from and that have no
// layout of their own. A row names the base's glue and the layouts of the forms that derive from it
// ("ChoiceDialog: frmSelectCompany frmSelectDwlx"); the base's members and handlers are those every one of
// these layouts names alike, and each of these layouts' own glue leaves them out. "#" starts a comment line.

#include <istream>
#include <string>
#include <vector>

#include "tools/formglue/layout_glue.h"

namespace formglue {

struct SharedBase {
  std::string name;                  // the glue's name: forms::<name>Members, forms::Bind<name>
  std::vector<std::string> layouts;  // the derived forms' layout names, without ".lay"
  int line = 0;
};

// Raises std::runtime_error naming the line of a malformed row or a name listed twice.
std::vector<SharedBase> ReadSharedBases(std::istream& table, const std::string& fileName);

// The members (of one class in all) and handlers that every one of the glues names, in the first one's
// order. Raises std::runtime_error naming the table's line when they share nothing.
LayoutGlue CommonGlue(const SharedBase& base, const std::vector<const LayoutGlue*>& derived,
                      const std::string& fileName);

// The glue without the members and handlers the base's glue binds.
void LeaveOutBase(LayoutGlue& glue, const LayoutGlue& base);

}  // namespace formglue
