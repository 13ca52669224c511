#pragma once
// The layouts of the kit dialogs this plug-in shows (the count-down question): read with the standard
// classes and the control kit's (this plug-in's own copies), which the host's layout binding does not
// know. Kept by the plug-in, so that nothing of it outlives an unload in a process-wide registry.

#include "vcl/controls/form.h"

namespace carravel {

// While it lives, forms made get their layouts read with this plug-in's classes; the loader before it
// comes back after.
class DialogLayoutScope {
public:
  DialogLayoutScope();
  ~DialogLayoutScope();
  DialogLayoutScope(const DialogLayoutScope&) = delete;
  DialogLayoutScope& operator=(const DialogLayoutScope&) = delete;

private:
  vcl::TLayoutLoader previous_;
};

}  // namespace carravel
