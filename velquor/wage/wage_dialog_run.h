#pragma once
// Shows a wage dialog modally and frees it: true when it closed with OK. An exception of the dialog is
// logged under the routine's name and counts as a cancel.

#include <exception>
#include <string>

#include "common/log.h"
#include "vcl/controls/form.h"

namespace velquor {

template <class Dialog>
bool RunWageDialog(const char* routine) {
  Dialog* dialog = nullptr;
  bool ok = false;
  try {
    dialog = vcl::Create<Dialog>(nullptr);
    ok = dialog->ShowModal() == vcl::mrOk;
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routine + "]" + e.what());
  }
  if (dialog != nullptr) dialog->Free();
  return ok;
}

}  // namespace velquor
