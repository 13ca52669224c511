#pragma once
// The kit's own dialogs (the count-down question) make their forms without a plug-in loader of their own:
// the host's layout binding knows none of the kit's classes. While a scope lives, forms made get their
// layouts read with Velquor's classes; the loader before it comes back after.

#include "vcl/controls/form.h"

namespace velquor {

class KitDialogLayoutScope {
public:
  KitDialogLayoutScope();
  ~KitDialogLayoutScope();
  KitDialogLayoutScope(const KitDialogLayoutScope&) = delete;
  KitDialogLayoutScope& operator=(const KitDialogLayoutScope&) = delete;

private:
  vcl::TLayoutLoader previous_;
};

}  // namespace velquor
