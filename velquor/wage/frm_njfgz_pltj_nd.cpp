/*
 * Shows a modal dialog for a query condition and gives back its result as an int, turning a
 * standard exception into a log entry and 0.
 */
#include "velquor/wage/frm_njfgz_pltj_nd.h"

#include <exception>

#include "common/log.h"
#include "controls/nuv_radio_button.h"
#include "velquor/core/form_classes.h"

namespace velquor {

const vcl::TComponentClass& TfrmNjfgz_pltj_nd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgz_pltj_nd>("TfrmNjfgz_pltj_nd", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgz_pltj_nd::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgz_pltj_nd::FormCreate(vcl::TObject* sender) {
  TfrmNjfgz_pltj_rc::FormCreate(sender);
  // Set after the inherited FormCreate, so this choice is the last one applied.
  rbStopAll->SetChecked(true);
}

int ShowNjfgz_pltj_nd(host::Injfgz_qc* condition) {
  // Declared outside the try so the handler can free a dialog that already exists; it is still
  // null when creation itself threw.
  TfrmNjfgz_pltj_nd* dialog = nullptr;
  try {
    dialog = vcl::Create<TfrmNjfgz_pltj_nd>(nullptr);
    dialog->SetCondition(condition);
    dialog->ShowModal();
    // Read before Free, as the dialog is gone afterwards.
    const int result = dialog->Result();
    dialog->Free();
    return result;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowNjfgz_pltj_nd]") + e.what());
    if (dialog != nullptr) dialog->Free();
    return 0;
  }
}

}  // namespace velquor
