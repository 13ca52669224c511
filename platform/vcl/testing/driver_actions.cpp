/*
 * Holds the shared action tables of the test driver and the depth measure by which a lookup
 * prefers the nearest class.
 */
#include "vcl/testing/driver_actions.h"

namespace vcl::driver {

int ClassDepth(const rtl::ClassRef& cls) {
  int depth = 0;
  // TListBox counts one step more than TCustomListBox, so its own action wins.
  for (const rtl::ClassRef* parent = cls.ClassParent(); parent; parent = parent->ClassParent()) ++depth;
  return depth;
}

ControlActions<const std::string&>& PickActions() {
  // Created on the first call, so registrations during static initialisation find it ready.
  static ControlActions<const std::string&> actions;
  return actions;
}

ControlActions<bool>& CheckActions() {
  static ControlActions<bool> actions;
  return actions;
}

ControlActions<std::pair<int, int>>& CellClickActions() {
  static ControlActions<std::pair<int, int>> actions;
  return actions;
}

ControlActions<const CellText&>& CellEditActions() {
  static ControlActions<const CellText&> actions;
  return actions;
}

}  // namespace vcl::driver
