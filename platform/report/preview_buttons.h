#pragma once
// The buttons a report's preview offers; a report may leave any of them out.

#include <set>

namespace report {

enum class TfrxPreviewButton {
  pbPrint,
  pbLoad,
  pbSave,
  pbExport,
  pbZoom,
  pbFind,
  pbOutline,
  pbPageSetup,
  pbTools,
  pbEdit,
  pbNavigator,
  pbNoClose,       // present: the close button is hidden
  pbNoFullScreen,  // present: the full-screen button is hidden
  pbNoEmail,       // present: the e-mail button is hidden
};

using TfrxPreviewButtons = std::set<TfrxPreviewButton>;

// Every working button shown, as a new report has it.
TfrxPreviewButtons DefaultPreviewButtons();

}  // namespace report
