#pragma once
// Makes a dialog of the class without an owner, lets use prepare, show and read it, and frees it on
// every way out; use's result.

#include "vcl/kernel/component.h"

namespace velquor {

template <class Dialog, class Use>
auto RunOwnedDialog(Use use) {
  auto* dialog = vcl::Create<Dialog>(nullptr);
  try {
    auto result = use(*dialog);
    dialog->Free();
    return result;
  } catch (...) {
    dialog->Free();
    throw;
  }
}

}  // namespace velquor
