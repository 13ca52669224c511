#pragma once
// Runs a staged-registration dialog of the class modally in the mode (on the staged record) and frees
// it; the dialog's saved flag.

#include <nlohmann/json.hpp>

#include "vcl/kernel/component.h"

namespace velquor {

template <class Dialog, class Mode>
bool RunStagedDialog(Mode mode, const nlohmann::json& record) {
  auto* dialog = vcl::Create<Dialog>(nullptr);
  bool saved = false;
  try {
    dialog->SetMode(mode, record);
    dialog->ShowModal();
    saved = dialog->Saved();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
  return saved;
}

}  // namespace velquor
